// The screen saver held off through the freedesktop service, on a private session bus of
// the test's own with a stand-in for the desktop's service. Nothing may be printed: a
// desktop without the service is an ordinary desktop.
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusContext>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QProcess>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "platform/DBusScreenSaver.h"

using platform::DBusScreenSaver;

namespace {

const QString Reason = QStringLiteral("Oración en curso");

// The desktop's service as the test plays it: records the calls and hands out cookies
// from 42 on. When answerLate is set, Inhibit is answered only when the test says so.
class StandInScreenSaver : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.ScreenSaver")
  public:
    QStringList calls;
    bool answerLate = false;

    void AnswerLate(QDBusConnection& bus) { bus.send(late_.createReply(nextCookie_++)); }

  public slots:
    quint32 Inhibit(const QString& application, const QString& reason) {
        calls.append(QStringLiteral("Inhibit %1, %2").arg(application, reason));
        if (answerLate) {
            setDelayedReply(true);
            late_ = message();
            return 0;
        }
        return nextCookie_++;
    }
    void UnInhibit(quint32 cookie) { calls.append(QStringLiteral("UnInhibit %1").arg(cookie)); }
    // Not the desktop's: the test's way to know that the calls before have been answered.
    void Ping() {}

  private:
    quint32 nextCookie_ = 42;
    QDBusMessage late_;
};

}  // namespace

class tst_DBusScreenSaver : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();
    void HoldsAndReleases_data();
    void HoldsAndReleases();
    void ADesktopThatAnswersLateIsNotWaitedFor();
    void NoSessionBusIsNoFailure();

  private:
    // A connection of its own to the private bus, under a name no other test uses.
    QDBusConnection Connect();
    void Register(const QString& path);
    // Returns once every call the client has sent so far has been answered and the
    // answer handled: a call of the test's own follows them through the service and its
    // answer comes back after theirs.
    void Settle();

    QProcess daemon_;
    QString address_;
    int connections_ = 0;
    std::unique_ptr<StandInScreenSaver> standIn_;
    std::unique_ptr<QDBusConnection> service_, client_;
    QString servedPath_;
};

void tst_DBusScreenSaver::initTestCase() {
    daemon_.start(QStringLiteral("dbus-daemon"),
                  {"--session", "--print-address=1", "--nofork", "--nopidfile"});
    if (!daemon_.waitForStarted()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("dbus-daemon is missing (package dbus)");
        QSKIP("dbus-daemon is missing here (package dbus): no private bus to test on");
    }
    while (!daemon_.canReadLine())
        QVERIFY(daemon_.waitForReadyRead(10000));
    address_ = QString::fromLocal8Bit(daemon_.readLine()).trimmed();
    QVERIFY(!address_.isEmpty());
}

void tst_DBusScreenSaver::cleanupTestCase() {
    daemon_.terminate();
    daemon_.waitForFinished();
}

void tst_DBusScreenSaver::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".*")));
    service_ = std::make_unique<QDBusConnection>(Connect());
    client_ = std::make_unique<QDBusConnection>(Connect());
    QVERIFY(service_->isConnected() && client_->isConnected());
    standIn_ = std::make_unique<StandInScreenSaver>();
    servedPath_ = DBusScreenSaver::Paths.first();
}

void tst_DBusScreenSaver::cleanup() {
    for (QDBusConnection* bus : {service_.get(), client_.get()}) {
        if (bus)
            QDBusConnection::disconnectFromBus(bus->name());
    }
    service_.reset();
    client_.reset();
    standIn_.reset();
}

QDBusConnection tst_DBusScreenSaver::Connect() {
    return QDBusConnection::connectToBus(address_,
                                         QStringLiteral("orvalen-test-%1").arg(++connections_));
}

void tst_DBusScreenSaver::Register(const QString& path) {
    servedPath_ = path;
    QVERIFY(service_->registerObject(path, standIn_.get(), QDBusConnection::ExportAllSlots));
    QVERIFY(service_->registerService(DBusScreenSaver::Service));
}

void tst_DBusScreenSaver::Settle() {
    QDBusPendingCallWatcher ping(client_->asyncCall(QDBusMessage::createMethodCall(
        DBusScreenSaver::Service, servedPath_, DBusScreenSaver::Interface, "Ping")));
    QSignalSpy answered(&ping, &QDBusPendingCallWatcher::finished);
    QVERIFY(answered.wait(10000));
}

// Each row runs a list of actions and then compares the calls the service saw.
// Actions: hold, release, settle (every answer is in), appear (the service comes onto
// the bus, at the standard path).
void tst_DBusScreenSaver::HoldsAndReleases_data() {
    QTest::addColumn<QString>("path");  // where the service is at the start; none when empty
    QTest::addColumn<QString>("actions");
    QTest::addColumn<QStringList>("calls");

    const QString standard = DBusScreenSaver::Paths.at(0);
    const QString inhibit = QStringLiteral("Inhibit Orvalen, ") + Reason;
    QTest::newRow("hold") << standard << "hold" << QStringList{inhibit};
    QTest::newRow("hold, release")
        << standard << "hold settle release" << QStringList{inhibit, "UnInhibit 42"};
    QTest::newRow("released before the answer came")
        << standard << "hold release" << QStringList{inhibit, "UnInhibit 42"};
    QTest::newRow("hold twice") << standard << "hold settle hold" << QStringList{inhibit};
    QTest::newRow("hold twice before the answer")
        << standard << "hold hold" << QStringList{inhibit};
    QTest::newRow("release without a hold") << standard << "release" << QStringList{};
    QTest::newRow("release twice")
        << standard << "hold settle release settle release" << QStringList{inhibit, "UnInhibit 42"};
    QTest::newRow("hold again after a release")
        << standard << "hold settle release hold settle release"
        << QStringList{inhibit, "UnInhibit 42", inhibit, "UnInhibit 43"};
    QTest::newRow("held again before the answer came")
        << standard << "hold release hold" << QStringList{inhibit};
    QTest::newRow("only at the short path")
        << QStringLiteral("/ScreenSaver") << "hold settle release"
        << QStringList{inhibit, "UnInhibit 42"};
    QTest::newRow("no service") << QString() << "hold settle release hold settle release"
                                << QStringList{};
    // A hold asked for before the service came is not asked again; the next one is.
    QTest::newRow("the service comes later")
        << QString() << "hold settle appear release hold settle release"
        << QStringList{inhibit, "UnInhibit 42"};
}

void tst_DBusScreenSaver::HoldsAndReleases() {
    QFETCH(QString, path);
    QFETCH(QString, actions);
    QFETCH(QStringList, calls);
    if (!path.isEmpty())
        Register(path);

    {
        DBusScreenSaver screenSaver(*client_);
        for (const QString& action : actions.split(QLatin1Char(' '))) {
            if (action == QLatin1String("hold"))
                screenSaver.HoldOff(Reason);
            if (action == QLatin1String("release"))
                screenSaver.Release();
            if (action == QLatin1String("settle"))
                Settle();
            if (action == QLatin1String("appear"))
                Register(DBusScreenSaver::Paths.at(0));
        }
        QTRY_COMPARE(standIn_->calls, calls);
        Settle();
        Settle();
        QCOMPARE(standIn_->calls, calls);
    }
}

// The hold returns at once; the desktop's answer, whenever it comes, is kept and handed
// back at the release.
void tst_DBusScreenSaver::ADesktopThatAnswersLateIsNotWaitedFor() {
    Register(DBusScreenSaver::Paths.at(0));
    standIn_->answerLate = true;
    DBusScreenSaver screenSaver(*client_);
    screenSaver.HoldOff(Reason);
    // Only now, after the hold has returned, does the service see the call and answer.
    QTRY_COMPARE(standIn_->calls.size(), 1);
    standIn_->AnswerLate(*service_);
    Settle();
    screenSaver.Release();
    Settle();
    QCOMPARE(standIn_->calls,
             (QStringList{QStringLiteral("Inhibit Orvalen, ") + Reason, "UnInhibit 42"}));
}

void tst_DBusScreenSaver::NoSessionBusIsNoFailure() {
    const QString name = QStringLiteral("orvalen-test-nowhere");
    {
        const QDBusConnection nowhere = QDBusConnection::connectToBus(
            QStringLiteral("unix:path=/nonexistent/orvalen-bus"), name);
        QVERIFY(!nowhere.isConnected());
        DBusScreenSaver screenSaver(nowhere);
        screenSaver.HoldOff(Reason);
        screenSaver.Release();
        screenSaver.HoldOff(Reason);
    }
    QDBusConnection::disconnectFromBus(name);
}

QTEST_GUILESS_MAIN(tst_DBusScreenSaver)
#include "tst_DBusScreenSaver.moc"
