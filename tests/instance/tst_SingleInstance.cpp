// The single-instance guard between real processes: this test is the first copy, and
// instance_copy, started with QProcess, is the second.

#include <QtTest>

#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QScopeGuard>
#include <QSysInfo>
#include <QTemporaryDir>
#include <memory>

#include "InstanceCopy.h"
#include "platform/LocalSingleInstance.h"

#ifdef Q_OS_UNIX
#include <pwd.h>
#include <unistd.h>
#endif

using platform::LocalSingleInstance;

namespace {

// ProcessDeadlineMs bounds starting and ending child processes. ServerDeadlineMs bounds waits for
// the server in this process to connect, raise or drop a client.
constexpr int ProcessDeadlineMs = 60000;
constexpr int ServerDeadlineMs = 30000;
// Time for a request that should not raise the window to do so anyway, were it taken.
constexpr int SettleMs = 300;

// What a second copy reported through its exit code.
struct SecondCopyResult {
    // If ended stays false, the copy did not start, timed out, crashed or rejected its arguments,
    // and then claimed and delivered mean nothing.
    bool ended = false;
    bool claimed = false;
    bool delivered = false;
};

// A name no other test, and no real copy of the program, uses.
QString UniqueName() {
    // The counter is static and bumped on each call, so every test and every data row gets a fresh
    // name. For example, pid 4242 gives orvalen-test-4242-1, then orvalen-test-4242-2.
    static int count = 0;
    return QStringLiteral("orvalen-test-%1-%2")
        .arg(QCoreApplication::applicationPid())
        .arg(++count);
}

// Runs instance_copy as a second copy. Events go on being handled meanwhile, so that a
// server in this process answers it.
SecondCopyResult RunSecondCopy(const QString& name) {
    QProcess copy;
    // The child's stderr goes to this test's log. Its stdout, holding the claimed=/delivered=
    // line, is captured and never read, because the exit code carries the answer.
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy.start(QStringLiteral(INSTANCE_COPY_PATH),
               {name, QString::fromLatin1(instance_copy::SecondMode)});
    SecondCopyResult result;
    if (!copy.waitForStarted(ProcessDeadlineMs))
        return result;
    // qWaitFor keeps processing events between polls. A blocking waitForFinished would leave a
    // listening server in this process unable to answer, so the copy would report that nothing was
    // delivered.
    const bool ended = QTest::qWaitFor([&copy] { return copy.state() == QProcess::NotRunning; },
                                       ProcessDeadlineMs);
    // Codes 0 to 3 are bit sets; 64 and up mean the copy refused its arguments. For example, exit
    // code 2 gives claimed false and delivered true.
    if (!ended || copy.exitStatus() != QProcess::NormalExit ||
        copy.exitCode() >= instance_copy::UsageError)
        return result;
    result.ended = true;
    result.claimed = (copy.exitCode() & instance_copy::ClaimedBit) != 0;
    result.delivered = (copy.exitCode() & instance_copy::DeliveredBit) != 0;
    return result;
}

// Starts instance_copy so that it claims and keeps the claim; true once it has claimed.
bool StartHoldingCopy(QProcess& copy, const QString& name, QByteArray& output) {
    // readAllStandardOutput drains what it returns, so the output is accumulated in the caller's
    // buffer. Later checks, such as for the raised line, search that same buffer. If the copy
    // prints refused or nothing, the loop runs until the deadline and returns false.
    copy.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    copy.start(QStringLiteral(INSTANCE_COPY_PATH),
               {name, QString::fromLatin1(instance_copy::HoldMode)});
    return QTest::qWaitFor(
        [&] {
            output += copy.readAllStandardOutput();
            return output.contains(instance_copy::ClaimedLine);
        },
        ProcessDeadlineMs);
}

// Truncate lets shorter contents fully replace an older file. The result is false if the open
// fails or the write is short.
bool WriteFile(const QString& path, const QByteArray& contents) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) &&
           file.write(contents) == contents.size();
}

// A lock file as the copy app, running as pid, would have written it.
QByteArray LockContents(qint64 pid, const QString& app) {
    // Writes three lines, each ending in a line feed: pid, app file name, host name. For example,
    // pid 1234 and instance_copy give "1234\ninstance_copy\n" followed by the host name and a line
    // feed.
    return QByteArray::number(pid) + '\n' + app.toUtf8() + '\n' +
           QSysInfo::machineHostName().toUtf8() + '\n';
}

}  // namespace

// Each test builds its own LocalSingleInstance objects under a fresh UniqueName, so claims and
// sockets never carry over from one test to the next.
class tst_SingleInstance : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void SecondCopyFindsTheFirst_data();
    void SecondCopyFindsTheFirst();
    void EachSecondCopyRaisesOnce();
    void ReleasedClaimGoesToTheNextCopy();
    void ReleaseEndsOpenConversationsUnheard();
    void KilledCopyDoesNotKeepTheClaim();
    void LeftoverLockFile_data();
    void LeftoverLockFile();
    void IgnoresAnyOtherTalk_data();
    void IgnoresAnyOtherTalk();
    void SilentClientDoesNotHoldUpARequest();
    void SecondCopyNeverRaisesItself();
    void FallsBackToTheTemporaryFolder();

  private:
    // The folder lives for the whole run. QTemporaryDir removes it on destruction by default,
    // taking any leftover locks and sockets with it.
    QTemporaryDir runtimeDir_;
};

void tst_SingleInstance::initTestCase() {
    QVERIFY(runtimeDir_.isValid());
    // The tests' locks and sockets live apart from any real copy's; the copies that the
    // tests start inherit the folder.
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir_.path()));
    // Without the helper binary, every RunSecondCopy would end with ended false.
    QVERIFY(QFileInfo::exists(QStringLiteral(INSTANCE_COPY_PATH)));
}

void tst_SingleInstance::SecondCopyFindsTheFirst_data() {
    QTest::addColumn<bool>("firstClaims");
    QTest::addColumn<bool>("firstListens");
    QTest::addColumn<bool>("secondClaims");
    QTest::addColumn<bool>("delivered");
    QTest::addColumn<int>("raises");
    // A claiming, listening first copy makes the second refuse, deliver, and cause one raise. A
    // claim without Listen has nothing to answer, so nothing is delivered. With no claim, the
    // second copy claims and never asks.
    QTest::newRow("first copy listens") << true << true << false << true << 1;
    QTest::newRow("first copy holds the claim, not yet listening")
        << true << false << false << false << 0;
    QTest::newRow("no first copy") << false << false << true << false << 0;
}

void tst_SingleInstance::SecondCopyFindsTheFirst() {
    QFETCH(bool, firstClaims);
    QFETCH(bool, firstListens);
    QFETCH(bool, secondClaims);
    QFETCH(bool, delivered);
    QFETCH(int, raises);

    const QString name = UniqueName();
    // The first object is built even in the row where it never claims. Constructing it alone
    // leaves the claim free for the second copy.
    LocalSingleInstance first(name);
    int raised = 0;
    if (firstClaims)
        QVERIFY(first.Claim());
    if (firstListens)
        first.Listen([&raised] { ++raised; });

    const SecondCopyResult second = RunSecondCopy(name);
    QVERIFY(second.ended);
    QCOMPARE(second.claimed, secondClaims);
    QCOMPARE(second.delivered, delivered);
    // The wait runs only when a raise is expected. The extra SettleMs then gives a late duplicate
    // raise time to show, so the count must be exactly 1, not 2.
    if (raises > 0)
        QVERIFY(QTest::qWaitFor([&raised] { return raised > 0; }, ServerDeadlineMs));
    QTest::qWait(SettleMs);
    QCOMPARE(raised, raises);
}

void tst_SingleInstance::EachSecondCopyRaisesOnce() {
    const QString name = UniqueName();
    LocalSingleInstance first(name);
    QVERIFY(first.Claim());
    int raised = 0;
    first.Listen([&raised] { ++raised; });

    // Each copy runs only after the previous one has ended and been counted, so raised reaching
    // copy ties each raise to its own copy. The final 3 after settling shows that none raised
    // twice.
    for (int copy = 1; copy <= 3; ++copy) {
        const SecondCopyResult second = RunSecondCopy(name);
        QVERIFY(second.ended);
        QVERIFY(!second.claimed);
        QVERIFY(second.delivered);
        QVERIFY(QTest::qWaitFor([&] { return raised >= copy; }, ServerDeadlineMs));
    }
    QTest::qWait(SettleMs);
    QCOMPARE(raised, 3);
}

void tst_SingleInstance::ReleasedClaimGoesToTheNextCopy() {
    const QString name = UniqueName();
    auto first = std::make_unique<LocalSingleInstance>(name);
    QVERIFY(first->Claim());
    // An empty callback still makes the first copy listen, so the refused copy has a server to
    // talk to.
    first->Listen([] {});
    const QString lockFile = first->LockFilePath();
    QVERIFY(QFileInfo::exists(lockFile));
    const SecondCopyResult refused = RunSecondCopy(name);
    QVERIFY(refused.ended);
    QVERIFY(!refused.claimed);

    // Destroying the object releases the claim, and the next line checks that its lock file is
    // removed too.
    first.reset();
    QVERIFY(!QFileInfo::exists(lockFile));
    const SecondCopyResult next = RunSecondCopy(name);
    QVERIFY(next.ended);
    QVERIFY(next.claimed);
    QVERIFY(!next.delivered);
    // The copy that claimed has ended in turn: this process may claim again.
    LocalSingleInstance again(name);
    // This succeeds only if the instance_copy that claimed let go of the claim when it exited.
    QVERIFY(again.Claim());
}

void tst_SingleInstance::ReleaseEndsOpenConversationsUnheard() {
    const QString name = UniqueName();
    auto first = std::make_unique<LocalSingleInstance>(name);
    QVERIFY(first->Claim());
    // The callback holds its own share of the counter, so the counter stays valid as long as any
    // copy of the callback does.
    auto raised = std::make_shared<int>(0);
    first->Listen([raised] { ++*raised; });

    // A client has sent the whole request but not yet closed when the first copy ends.
    QLocalSocket client;
    client.connectToServer(first->ServerName());
    QVERIFY(QTest::qWaitFor([&client] { return client.state() == QLocalSocket::ConnectedState; },
                            ServerDeadlineMs));
    client.write(LocalSingleInstance::RaiseRequest);
    // The whole request has left the client, yet no raise follows while the connection stays open.
    // A request counts only once the client closes.
    QVERIFY(QTest::qWaitFor([&client] { return client.bytesToWrite() == 0; }, ServerDeadlineMs));
    QTest::qWait(SettleMs);
    QCOMPARE(*raised, 0);

    // Releasing the claim closes the open conversation from the server side. The buffered request
    // is then dropped without a raise.
    first.reset();
    QVERIFY(QTest::qWaitFor([&client] { return client.state() == QLocalSocket::UnconnectedState; },
                            ServerDeadlineMs));
    QTest::qWait(SettleMs);
    QCOMPARE(*raised, 0);
}

void tst_SingleInstance::KilledCopyDoesNotKeepTheClaim() {
    const QString name = UniqueName();
    QProcess holder;
    QByteArray holderOutput;
    // The holder prints its claimed line only after Listen, so it can already be asked to raise
    // here.
    QVERIFY(StartHoldingCopy(holder, name, holderOutput));

    {
        // While the holder lives, this process is the second copy, and reaches it.
        LocalSingleInstance second(name);
        // A failed claim followed by a successful ask shows that another process holds the claim.
        // The raised line in the holder's output then shows the request crossed processes.
        QVERIFY(!second.Claim());
        QVERIFY(second.AskOtherCopyToRaise());
        QVERIFY(QTest::qWaitFor(
            [&] {
                holderOutput += holder.readAllStandardOutput();
                return holderOutput.contains(instance_copy::RaisedLine);
            },
            ProcessDeadlineMs));
    }

    // On Unix, kill sends SIGKILL, so the holder runs no cleanup, and CrashExit confirms it died
    // that way.
    holder.kill();
    QVERIFY(holder.waitForFinished(ProcessDeadlineMs));
    QCOMPARE(holder.exitStatus(), QProcess::CrashExit);
    LocalSingleInstance next(name);
    // The killed copy left its lock file and its socket behind.
    QVERIFY(QFileInfo::exists(next.LockFilePath()));
#ifdef Q_OS_UNIX
    // On Unix the server name is a socket file path, so its presence on disk can be checked.
    // Elsewhere this check is skipped.
    QVERIFY(QFileInfo::exists(next.ServerName()));
#endif
    // The claim succeeds despite the leftover lock and socket. The second copy's delivery below
    // shows that Listen still serves at the same name.
    QVERIFY(next.Claim());
    int raised = 0;
    next.Listen([&raised] { ++raised; });
    const SecondCopyResult second = RunSecondCopy(name);
    QVERIFY(second.ended);
    QVERIFY(!second.claimed);
    QVERIFY(second.delivered);
    QVERIFY(QTest::qWaitFor([&raised] { return raised > 0; }, ServerDeadlineMs));
    QTest::qWait(SettleMs);
    QCOMPARE(raised, 1);
}

void tst_SingleInstance::LeftoverLockFile_data() {
    QTest::addColumn<QByteArray>("contents");
    QTest::addColumn<bool>("claims");

    // A process that has ended: its pid is free, its name is ours.
    QProcess ended;
    ended.setStandardErrorFile(QProcess::nullDevice());
    // With no arguments, instance_copy prints its usage and exits at once with UsageError. Its
    // stderr is sent to the null device to keep the log quiet.
    ended.start(QStringLiteral(INSTANCE_COPY_PATH), {});
    QVERIFY(ended.waitForStarted(ProcessDeadlineMs));
    const qint64 endedPid = ended.processId();
    QVERIFY(ended.waitForFinished(ProcessDeadlineMs));
    // Only file names are kept, which is the form LockContents writes into the second line.
    const QString copyApp = QFileInfo(QStringLiteral(INSTANCE_COPY_PATH)).fileName();
    const QString thisApp = QFileInfo(QCoreApplication::applicationFilePath()).fileName();

    // Empty, malformed or garbled contents, and a lock naming an ended process, are all taken as
    // stale, so the claim succeeds. A lock naming this live process under its own name is
    // honoured, so the claim is refused.
    QTest::newRow("empty") << QByteArray() << true;
    QTest::newRow("no pid line") << QByteArray("\n\n\n") << true;
    QTest::newRow("text that is no lock") << QByteArray("orvalen\x01\xff garbage") << true;
    QTest::newRow("a process that has ended") << LockContents(endedPid, copyApp) << true;
    QTest::newRow("this running process")
        << LockContents(QCoreApplication::applicationPid(), thisApp) << false;
}

void tst_SingleInstance::LeftoverLockFile() {
    QFETCH(QByteArray, contents);
    QFETCH(bool, claims);

    const QString name = UniqueName();
    LocalSingleInstance instance(name);
    QVERIFY(WriteFile(instance.LockFilePath(), contents));
    QCOMPARE(instance.Claim(), claims);
    // A refused claim leaves the written lock file in place, so it is removed here; this also
    // checks that the removal works.
    if (!claims)
        QVERIFY(QFile::remove(instance.LockFilePath()));
}

void tst_SingleInstance::IgnoresAnyOtherTalk_data() {
    // Every row is built from the class's own request bytes, so the variants follow it if it
    // changes. chopped(1) drops the final byte, which the row names call its line end.
    const QByteArray request = LocalSingleInstance::RaiseRequest;
    QTest::addColumn<QByteArray>("bytes");
    // Whether the client closes the connection itself after writing, or leaves it to the
    // server.
    QTest::addColumn<bool>("clientCloses");

    // Each row sends bytes other than exactly one request followed by a close, or leaves the
    // connection open, and must raise nothing. The megabyte rows stay open, so the server itself
    // must end a conversation that keeps sending.
    QTest::newRow("other bytes") << QByteArray("hello\n") << true;
    QTest::newRow("other bytes, left open") << QByteArray("hello\n") << false;
    QTest::newRow("the request in capitals") << request.toUpper() << true;
    QTest::newRow("the request without its line end") << request.chopped(1) << true;
    QTest::newRow("the request without its line end, left open") << request.chopped(1) << false;
    QTest::newRow("half the request") << request.left(request.size() / 2) << true;
    QTest::newRow("a NUL before the request") << QByteArray(1, '\0') + request << true;
    QTest::newRow("the request and one byte more") << request + 'x' << true;
    QTest::newRow("the request twice") << request + request << true;
    QTest::newRow("the request twice, left open") << request + request << false;
    QTest::newRow("a megabyte") << QByteArray(1 << 20, 'x') << false;
    QTest::newRow("the request and a megabyte") << request + QByteArray(1 << 20, '\n') << false;
    QTest::newRow("nothing") << QByteArray() << true;
    QTest::newRow("nothing, left open") << QByteArray() << false;
    QTest::newRow("the whole request, left open") << request << false;
}

void tst_SingleInstance::IgnoresAnyOtherTalk() {
    QFETCH(QByteArray, bytes);
    QFETCH(bool, clientCloses);

    const QString name = UniqueName();
    LocalSingleInstance first(name);
    QVERIFY(first.Claim());
    int raised = 0;
    first.Listen([&raised] { ++raised; });

    QLocalSocket client;
    client.connectToServer(first.ServerName());
    QVERIFY(QTest::qWaitFor([&client] { return client.state() == QLocalSocket::ConnectedState; },
                            ServerDeadlineMs));
    client.write(bytes);
    // The client waits until every byte has left before disconnecting, so the server sees all the
    // bytes and then the close.
    if (clientCloses) {
        QVERIFY(
            QTest::qWaitFor([&client] { return client.bytesToWrite() == 0; }, ServerDeadlineMs));
        client.disconnectFromServer();
    }
    // The server ends every such conversation, at the latest at its deadline.
    QVERIFY(QTest::qWaitFor([&client] { return client.state() == QLocalSocket::UnconnectedState; },
                            ServerDeadlineMs));
    QTest::qWait(SettleMs);
    QCOMPARE(raised, 0);

    // The server still answers a proper request.
    const SecondCopyResult second = RunSecondCopy(name);
    // A proper request afterwards raises exactly once. That shows the bad conversation neither
    // blocked the server nor counted as a raise.
    QVERIFY(second.ended);
    QVERIFY(second.delivered);
    QVERIFY(QTest::qWaitFor([&raised] { return raised > 0; }, ServerDeadlineMs));
    QTest::qWait(SettleMs);
    QCOMPARE(raised, 1);
}

void tst_SingleInstance::SilentClientDoesNotHoldUpARequest() {
    const QString name = UniqueName();
    LocalSingleInstance first(name);
    QVERIFY(first.Claim());
    int raised = 0;
    first.Listen([&raised] { ++raised; });

    QLocalSocket silent;
    silent.connectToServer(first.ServerName());
    QVERIFY(QTest::qWaitFor([&silent] { return silent.state() == QLocalSocket::ConnectedState; },
                            ServerDeadlineMs));
    // The silent connection is still open when the second copy connects, yet the copy's request is
    // delivered and raises.
    const SecondCopyResult second = RunSecondCopy(name);
    QVERIFY(second.delivered);
    QVERIFY(QTest::qWaitFor([&raised] { return raised > 0; }, ServerDeadlineMs));
    // The silent client is dropped in its turn, without raising anything.
    QVERIFY(QTest::qWaitFor([&silent] { return silent.state() == QLocalSocket::UnconnectedState; },
                            ServerDeadlineMs));
    QTest::qWait(SettleMs);
    QCOMPARE(raised, 1);
}

void tst_SingleInstance::SecondCopyNeverRaisesItself() {
    const QString name = UniqueName();
    LocalSingleInstance first(name);
    QVERIFY(first.Claim());
    int raised = 0;
    first.Listen([&raised] { ++raised; });
    // The copy that holds the claim has nobody to ask.
    QVERIFY(!first.AskOtherCopyToRaise());
    // After settling, the count stays at zero, so the failed ask did not reach this process's own
    // server.
    QTest::qWait(SettleMs);
    QCOMPARE(raised, 0);
}

void tst_SingleInstance::FallsBackToTheTemporaryFolder() {
#ifdef Q_OS_UNIX
    // No runtime folder can be had: the one named is a file, and so is the one Qt would
    // make in the temporary folder instead.
    QTemporaryDir scratch;
    QVERIFY(scratch.isValid());
    // Qt's fallback runtime folder in the temporary folder is named runtime-<user name>. A file
    // with that name blocks the fallback as well.
    const passwd* user = ::getpwuid(::getuid());
    QVERIFY(user != nullptr);
    const QString namedRuntime = scratch.filePath(QStringLiteral("runtime"));
    QVERIFY(WriteFile(namedRuntime, "x"));
    QVERIFY(WriteFile(
        scratch.filePath(QStringLiteral("runtime-") + QFile::decodeName(user->pw_name)), "x"));
    // The saved values are restored by the scope guard on every exit, including an early return
    // from a failed QVERIFY. XDG_RUNTIME_DIR goes back to the folder set in initTestCase.
    const QByteArray savedRuntime = qgetenv("XDG_RUNTIME_DIR");
    const QByteArray savedTemp = qgetenv("TMPDIR");
    qputenv("XDG_RUNTIME_DIR", QFile::encodeName(namedRuntime));
    qputenv("TMPDIR", QFile::encodeName(scratch.path()));
    const auto restore = qScopeGuard([&] {
        qputenv("XDG_RUNTIME_DIR", savedRuntime);
        if (savedTemp.isNull())
            qunsetenv("TMPDIR");
        else
            qputenv("TMPDIR", savedTemp);
    });
    // Each call expects one QStandardPaths warning, and the test fails if fewer than two arrive.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QStandardPaths: ")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^QStandardPaths: ")));

    const QString name = UniqueName();
    LocalSingleInstance first(name);
    // For example, name orvalen-test-4242-7 and uid 1000 give
    // <scratch>/orvalen-test-4242-7-1000.lock and .socket. The uid in the file name separates
    // users who share the temporary folder.
    const QString expectedStart =
        QDir(scratch.path()).filePath(name + QLatin1Char('-') + QString::number(::getuid()));
    QCOMPARE(first.LockFilePath(), expectedStart + QStringLiteral(".lock"));
    QCOMPARE(first.ServerName(), expectedStart + QStringLiteral(".socket"));

    // The copies still find each other there.
    QVERIFY(first.Claim());
    int raised = 0;
    first.Listen([&raised] { ++raised; });
    // The child inherits the changed environment, so it works out the same fallback paths and
    // finds the first copy.
    const SecondCopyResult second = RunSecondCopy(name);
    QVERIFY(second.ended);
    QVERIFY(!second.claimed);
    QVERIFY(second.delivered);
    QVERIFY(QTest::qWaitFor([&raised] { return raised > 0; }, ServerDeadlineMs));
#else
    // Outside Unix the test is reported as skipped rather than passed.
    QSKIP("The runtime folder can be made unusable only on Unix here.");
#endif
}

// A QCoreApplication without a GUI is enough, and it provides the event loop that qWaitFor,
// QProcess and the local sockets rely on.
QTEST_GUILESS_MAIN(tst_SingleInstance)
#include "tst_SingleInstance.moc"
