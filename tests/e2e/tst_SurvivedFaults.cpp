// Faults of the machine, survived by the built program end to end on an X server of the
// test's own and a sound server: the Files folder taken away while a prayer plays, the disk
// full while the first start unpacks the data package, and the program killed (SIGKILL) at
// each step of the first start. For each fault: no crash and no hang (the window is there
// and answers), exactly the messages a person must read (the "Orvalen: " lines of the
// program's standard error, which every message box also writes), no data file changed that
// the program is not meant to write (SHA-256 and permissions of every entry of the
// application folder, before and after), and a next start that works.
//
// The sound server lost in the middle of a prayer is tst_SoundServerLoss's.
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

#include <poll.h>
#include <sched.h>
#include <signal.h>
#include <sys/inotify.h>
#include <sys/resource.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include "tests/e2e/DamagedFiles.h"
#include "tests/e2e/EndToEnd.h"
#include "tests/fixtures/Files.h"
#include "tests/fixtures/Shard.h"
#include "tests/fixtures/WavFixtures.h"

using e2e::ReactTimeoutMs;
using e2e::StartTimeoutMs;
using e2e::WaitTimeoutMs;

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);
const QString BuildFolder = QStringLiteral(ORVALEN_BUILD_DIR);
const QRegularExpression MainTitle(QStringLiteral("^(El )?Santo (Dorozav|Zidedivev)"));

// The first sound of Monday's Rosary lasts long enough for the Files folder to be taken
// away while it plays; every other sound is short, so that the prayer goes on at once.
constexpr int FirstSoundMs = 5000;
constexpr int OtherSoundMs = 200;
// No new message for this long, after a first one, and the program counts as settled.
constexpr int QuietMs = 7000;
// More messages than this in one run: the program is caught in a loop of them.
constexpr int MostMessages = 20;

const QString TextMessage = QStringLiteral(
    "Se ha producido un error al leer el texto de seguimiento del Santo Dorozav. Este error no "
    "impedirá que el programa siga funcionando, pero falta algún archivo de texto o está "
    "corrupto.");
const QString SoundMessage = QStringLiteral(
    "Se ha producido un error al leer un archivo de sonido para el seguimiento del Santo "
    "Dorozav. Este error no impedirá que el programa siga funcionando, pero un archivo de "
    "sonido falta o está corrupto.");

QString PictureMessage(const QString& picture) {
    return QStringLiteral(
               "Se ha producido un error al leer la imagen \"%1\". Este error no impedirá que el "
               "programa siga funcionando, pero el archivo de imagen falta o está corrupto.")
        .arg(picture);
}

QString SetUpMessage(const QString& error) {
    return QStringLiteral("No se ha podido completar la preparación de la aplicación.\n") + error;
}

// What the prayer says when it walks on through these steps with none of their files there:
// a message for each picture and text step, up to the first sound step, where it waits.
QStringList MessagesOfMissingSteps(const QByteArray& steps) {
    QStringList messages;
    for (qsizetype at = 0; at + 4 <= steps.size(); at += 4) {
        const QString code = QString::fromLatin1(steps.mid(at, 4));
        if (steps.at(at) == '0')
            messages.append(PictureMessage(code + ".i"));
        if (steps.at(at) == '1')
            messages.append(TextMessage);
        if (steps.at(at) == '2') {
            messages.append(SoundMessage);
            break;
        }
    }
    return messages;
}

// The offset of the first sound step of a script, or -1.
qsizetype FirstSoundStep(const QByteArray& script) {
    for (qsizetype at = 0; at + 4 <= script.size(); at += 4)
        if (script.at(at) == '2')
            return at;
    return -1;
}

// The installer's log once the first start has rewritten it for the files the package
// unpacks (the build's Files, less the codec the set-up moves away, and Help), listed as
// NTFS lists them: the package's lines gone, each folder recorded once.
QStringList RewrittenLog(const QString& folder) {
    QStringList log = fixtures::InstalledLog(folder);
    log.remove(5, 2);
    for (const QString& name : {QStringLiteral("Files"), QStringLiteral("Help")}) {
        QStringList files = QDir(BuildFolder + "/" + name).entryList(QDir::Files);
        files.removeAll(QStringLiteral("nsnmm.snc"));
        std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
            const int upper = a.toUpper().compare(b.toUpper());
            return upper != 0 ? upper < 0 : a < b;
        });
        log.append(QStringLiteral("ACTION: CreateDir: \"%1/%2\"").arg(folder, name));
        for (const QString& file : files)
            log.append(QStringLiteral("ACTION: PrivateFile: \"%1/%2/%3\"").arg(folder, name, file));
    }
    return log;
}

// The ACTION lines of a log that are there more than once.
QStringList Duplicated(const QStringList& log) {
    QStringList duplicated;
    for (const QString& line : log)
        if (line.startsWith(QLatin1String("ACTION:")) && log.count(line) > 1 &&
            !duplicated.contains(line))
            duplicated.append(line);
    return duplicated;
}

QStringList LogLines(const QString& folder) {
    QStringList lines = QString::fromUtf8(fixtures::ReadBytes(folder + "/ST6UNST.LOG"))
                            .split(QStringLiteral("\r\n"));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

qint64 FolderBytes(const QString& folder) {
    qint64 bytes = 0;
    QDirIterator files(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        bytes += files.fileInfo().size();
    }
    return bytes;
}

bool RunAsRoot(const QString& program, const QStringList& arguments, QString* error) {
    QProcess tool;
    tool.setProcessChannelMode(QProcess::MergedChannels);
    tool.start(program, arguments);
    if (tool.waitForFinished(30000) && tool.exitStatus() == QProcess::NormalExit &&
        tool.exitCode() == 0)
        return true;
    *error = program + " " + arguments.join(' ') + ": " + QString::fromLocal8Bit(tool.readAll());
    return false;
}

// A tmpfs mounted over a folder for as long as it lives.
class SmallDisk {
  public:
    explicit SmallDisk(const QString& folder) : folder_(folder) {}
    ~SmallDisk() {
        QString error;
        if (mounted_)
            RunAsRoot("umount", {"-l", folder_}, &error);
    }
    SmallDisk(const SmallDisk&) = delete;
    SmallDisk& operator=(const SmallDisk&) = delete;

    bool Mount(qint64 bytes, QString* error) {
        const QString size = QStringLiteral("size=%1k").arg((bytes + 1023) / 1024);
        if (mounted_)
            return RunAsRoot("mount", {"-o", "remount," + size, folder_}, error);
        mounted_ = RunAsRoot(
            "mount", {"-t", "tmpfs", "-o", size + ",mode=0700", "orvalen-test", folder_}, error);
        return mounted_;
    }

  private:
    QString folder_;
    bool mounted_ = false;
};

// The names created in or moved into the watched folders within the time, or none; a
// name in a second watched folder is given as "system32/<name>".
QStringList WrittenWithin(int watch, int timeoutMs, int secondFolder = -1) {
    QStringList names;
    pollfd ready{watch, POLLIN, 0};
    if (::poll(&ready, 1, timeoutMs) <= 0)
        return names;
    alignas(inotify_event) char buffer[4096];
    const ssize_t length = ::read(watch, buffer, sizeof buffer);
    for (ssize_t at = 0; at < length;) {
        const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
        if (event->len > 0)
            names.append((event->wd == secondFolder ? "system32/" : "") +
                         QString::fromLocal8Bit(event->name));
        at += ssize_t(sizeof(inotify_event) + event->len);
    }
    return names;
}

// The step of the first start at which the program is killed, named by what the set-up
// writes when it reaches it.
enum KillPoint {
    WhileUnpacking,      // the package has made the Files folder
    DuringTheWait,       // ten seconds into the wait, the package long done
    AfterTheCodecCopy,   // the codec has appeared in the system folder
    DuringTheLogWrite,   // the new log UNST.DAT has appeared
    AfterTheLogRewrite,  // UNST.DAT has been renamed over ST6UNST.LOG
};

}  // namespace

class tst_SurvivedFaults : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void FilesFolderTakenAwayWhilePraying_data();
    void FilesFolderTakenAwayWhilePraying();
    void DiskFullWhileUnpacking_data();
    void DiskFullWhileUnpacking();
    void KilledDuringTheFirstStart_data();
    void KilledDuringTheFirstStart();

  private:
    // Empties the application folder but for the program; then, for a first start, adds
    // the build's package and the installer's log, or else copies the prayer files.
    bool PrepareFolder(bool firstStart);
    // Says OK to a message box when one is open; whether there was one.
    bool DismissMessage();
    // Says OK to every message until none has come for quietMs, or the program ended.
    void SettleForMs(e2e::Program& program, int quietMs);
    // The test function and row, as a screenshot's name.
    static QString RowName();
    // The program started, its main window found; empty when it did not come.
    QString StartToMainWindow(std::unique_ptr<e2e::Program>* program);
    // Start pressed in an idle main window: the prayer reaches a sound, with no message.
    void PraysWithSound(e2e::Program& program, const QString& window);
    void ExitsCleanly(e2e::Program& program, const QString& window);

    e2e::Desktop desktop_{QStringLiteral("tst_SurvivedFaults")};
    e2e::MessageAnswerer messages_{desktop_};
    QString folder_;
    // The build's Files folder with every sound a tone.
    QTemporaryDir tonedFiles_;
    // Monday's Rosary, from its first sound step on.
    QByteArray afterFirstSound_;
};

void tst_SurvivedFaults::initTestCase() {
    QVERIFY(QFile::exists(Program));
    QVERIFY2(QFile::exists(BuildFolder + "/Files/ros1.gui"), "the build has no Files folder");
    QVERIFY2(QFile::exists(BuildFolder + "/tembal.exe"), "the build has no data package");
    QVERIFY(tonedFiles_.isValid());
    REQUIRE_TOOL("xdotool", "xdotool");
    REQUIRE_TOOL("pactl", "pulseaudio-utils");
    REQUIRE_TOOL("lame", "lame");
    E2E_START_DESKTOP(desktop_, QSize(1024, 768), false);
    QVERIFY2(desktop_.MakeApplicationFolder(Program), qPrintable(desktop_.Error()));
    folder_ = desktop_.ApplicationFolder();
    // The codec is registered already, so that no first start asks for a restart.
    QVERIFY(fixtures::WriteBytes(QDir(desktop_.Windows()).filePath("system.ini"),
                                 "[drivers32]\r\nmsacm.l3acm=l3codecx.acm\r\n"));
    QVERIFY(QDir(desktop_.Windows()).mkpath("system32"));

    const QDir built(BuildFolder + "/Files");
    const QByteArray monday = fixtures::ReadBytes(built.filePath("ros1.gui"));
    const qsizetype firstSound = FirstSoundStep(monday);
    QVERIFY2(firstSound >= 0, "Monday's Rosary has no sound");
    const QString firstSoundFile = QString::fromLatin1(monday.mid(firstSound, 4)) + ".wav";
    afterFirstSound_ = monday.mid(firstSound + 4);
    for (const QString& file : built.entryList(QDir::Files)) {
        QVERIFY(QFile::copy(built.filePath(file), tonedFiles_.filePath(file)));
        if (!file.endsWith(QLatin1String(".wav")))
            continue;
        QString error;
        QVERIFY2(
            fixtures::ReplaceByTone(tonedFiles_.filePath(file),
                                    file == firstSoundFile ? FirstSoundMs : OtherSoundMs, &error),
            qPrintable(file + ": " + error));
    }
}

bool tst_SurvivedFaults::PrepareFolder(bool firstStart) {
    const QDir folder(folder_);
    for (const QFileInfo& entry :
         folder.entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot)) {
        if (entry.fileName() == QLatin1String("orvalen"))
            continue;
        const bool removed = entry.isDir() ? QDir(entry.filePath()).removeRecursively()
                                           : QFile::remove(entry.filePath());
        if (!removed)
            return false;
    }
    if (firstStart)
        return desktop_.AddPackage(fixtures::ReadBytes(BuildFolder + "/tembal.exe"));
    return desktop_.CopyFolder(tonedFiles_.path(), "Files") &&
           desktop_.CopyFolder(BuildFolder + "/Help", "Help");
}

QString tst_SurvivedFaults::RowName() {
    return QString::fromLatin1(QTest::currentTestFunction()) + "-" +
           QString::fromLatin1(QTest::currentDataTag())
               .replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
}

bool tst_SurvivedFaults::DismissMessage() {
    return messages_.AnswerOne(RowName());
}

void tst_SurvivedFaults::SettleForMs(e2e::Program& program, int quietMs) {
    messages_.Settle(program, quietMs, MostMessages, RowName());
}

QString tst_SurvivedFaults::StartToMainWindow(std::unique_ptr<e2e::Program>* program) {
    *program = desktop_.StartProgram();
    if (!(*program)->waitForStarted(10000))
        return QString();
    QString window;
    e2e::WaitFor(
        [&] {
            DismissMessage();
            window = desktop_.WaitForWindow(MainTitle, 0);
            return !window.isEmpty() || (*program)->state() == QProcess::NotRunning;
        },
        WaitTimeoutMs);
    return window;
}

void tst_SurvivedFaults::PraysWithSound(e2e::Program& program, const QString& window) {
    const qsizetype before = e2e::MessagesIn(program.Output()).size();
    // A key that comes before the window's load has finished is lost.
    QVERIFY2(!desktop_.WaitUntilStill(window, 1000, StartTimeoutMs).isNull(),
             "the main window did not settle");
    desktop_.Key(window, "space");
    QVERIFY2(
        e2e::WaitFor([&] { return desktop_.SinkInputsOf(program.processId()) > 0; }, WaitTimeoutMs),
        qPrintable("Start reached no sound; messages: " +
                   e2e::MessagesIn(program.Output()).join(" / ")));
    QCOMPARE(e2e::MessagesIn(program.Output()).mid(before), QStringList());
}

void tst_SurvivedFaults::ExitsCleanly(e2e::Program& program, const QString& window) {
    QVERIFY2(program.state() == QProcess::Running,
             qPrintable("the program ended by itself: " + program.Output()));
    QVERIFY2(desktop_.IsVisible(window), "the main window is gone");
    desktop_.Key(window, "ctrl+q");
    QVERIFY2(e2e::WaitFor(
                 [&] {
                     DismissMessage();
                     return program.state() == QProcess::NotRunning;
                 },
                 ReactTimeoutMs),
             "Exit did not end the program");
    QCOMPARE(program.exitStatus(), QProcess::NormalExit);
    QCOMPARE(program.exitCode(), 0);
}

// What the person does next, once the Files folder has gone while the first sound of
// Monday's Rosary plays.
enum NextAction {
    NothingNext,           // the tick goes on to the next steps
    PauseThenContinue,     // Pause at once, Continue a second later
    FinishNext,            // Finish at once
    FinishThenStartAgain,  // Finish, then Start
};

void tst_SurvivedFaults::FilesFolderTakenAwayWhilePraying_data() {
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("messages");
    // Walking on from the first sound, each picture and text step says that its file is
    // missing, and the next sound says so too and the prayer waits there.
    const QStringList walkedOn = MessagesOfMissingSteps(afterFirstSound_);
    QVERIFY2(walkedOn.endsWith(SoundMessage), qPrintable(walkedOn.join(" / ")));
    QTest::newRow("the tick's next steps") << int(NothingNext) << walkedOn;
    // Continue plays the paused sound again, from its file: it says so and waits there.
    QTest::newRow("Pause, then Continue") << int(PauseThenContinue) << QStringList{SoundMessage};
    // Finish shows Monday's opening picture again, from the Files folder.
    QTest::newRow("Finish") << int(FinishNext) << QStringList{PictureMessage("0026.i")};
    // Start plays the script loaded before: its first picture and text steps, then its
    // first sound, where it waits.
    const QByteArray monday = fixtures::ReadBytes(BuildFolder + "/Files/ros1.gui");
    QTest::newRow("Finish, then Start")
        << int(FinishThenStartAgain)
        << QStringList{PictureMessage("0026.i")} + MessagesOfMissingSteps(monday);
}

void tst_SurvivedFaults::FilesFolderTakenAwayWhilePraying() {
    SKIP_ROWS_OF_OTHER_SHARDS();
    QFETCH(int, action);
    QFETCH(QStringList, messages);
    QVERIFY(PrepareFolder(false));
    const damaged::Fingerprint before = damaged::Take(folder_);
    messages_.Reset();

    std::unique_ptr<e2e::Program> program;
    const QString window = StartToMainWindow(&program);
    QVERIFY2(!window.isEmpty(), qPrintable("no main window: " + program->Output()));
    // Monday (Lunes), whose first sound initTestCase made long.
    desktop_.Key(window, "l");
    QVERIFY(!desktop_.WaitUntilStill(window, 1000, StartTimeoutMs).isNull());
    const qint64 pid = program->processId();
    desktop_.Key(window, "space");
    QVERIFY2(e2e::WaitFor([&] { return desktop_.SinkInputsOf(pid) > 0; }, WaitTimeoutMs),
             "the prayer reached no sound");
    QCOMPARE(e2e::MessagesIn(program->Output()), QStringList());

    // As when another program moves the folder, or the disk it is on goes away.
    QVERIFY(QDir(folder_).rename("Files", "Files-moved"));
    if (action == PauseThenContinue) {
        desktop_.Key(window, "space");
        QTest::qWait(1000);
        desktop_.Key(window, "space");
    } else if (action == FinishNext || action == FinishThenStartAgain) {
        desktop_.Key(window, "Escape");
    }
    // Every row has something to say: its first message, however slow the build, then the
    // rest until the program has been quiet for a while.
    const auto settleAfterAMessage = [&] {
        e2e::WaitFor([&] { return DismissMessage(); }, WaitTimeoutMs);
        SettleForMs(*program, QuietMs);
    };
    settleAfterAMessage();
    if (action == FinishThenStartAgain) {
        desktop_.Key(window, "space");
        settleAfterAMessage();
    }
    desktop_.SaveScreenshot(QStringLiteral("files-gone-%1").arg(action), window);
    const QStringList shown = e2e::MessagesIn(program->Output());
    qInfo().noquote() << "ROW" << QTest::currentDataTag() << "|"
                      << shown.join(" / ").replace('\n', ' ');
    QCOMPARE(shown, messages);

    // The program still answers: Finish gives the idle window, and Exit ends it.
    desktop_.Key(window, "Escape");
    SettleForMs(*program, 2000);
    ExitsCleanly(*program, window);

    // The folder back: nothing was written, and the next start prays with sound.
    QVERIFY(QDir(folder_).rename("Files-moved", "Files"));
    const QStringList differences = damaged::Differences(before, damaged::Take(folder_));
    QVERIFY2(differences.isEmpty(), qPrintable(differences.join(", ")));
    std::unique_ptr<e2e::Program> next;
    const QString nextWindow = StartToMainWindow(&next);
    QVERIFY2(!nextWindow.isEmpty(), qPrintable("no main window: " + next->Output()));
    PraysWithSound(*next, nextWindow);
    ExitsCleanly(*next, nextWindow);
    QCOMPARE(e2e::MessagesIn(next->Output()), QStringList());
}

void tst_SurvivedFaults::DiskFullWhileUnpacking_data() {
    QTest::addColumn<bool>("fillWhileUnpacking");
    // The disk holds the program, the package and the log, and half a megabyte: the package
    // finds too little room for its files and unpacks nothing.
    QTest::newRow("too little room for the package's files") << false;
    // Room enough for the package's files, but another program fills the disk the moment
    // the package has made its first folder.
    QTest::newRow("filled while the package unpacks") << true;
}

void tst_SurvivedFaults::DiskFullWhileUnpacking() {
    SKIP_ROWS_OF_OTHER_SHARDS();
    QFETCH(bool, fillWhileUnpacking);
    if (::geteuid() != 0)
        QSKIP("mounting a small disk needs root (CI runs as root)");
    QVERIFY(PrepareFolder(true));
    // The room the package asks for before it unpacks, in KiB.
    const QRegularExpression asked(QStringLiteral("leftspace\" -lt ([0-9]+);"));
    const qint64 packageKiB =
        asked.match(QString::fromLatin1(fixtures::ReadBytes(folder_ + "/tembal.exe").left(65536)))
            .captured(1)
            .toLongLong();
    QVERIFY2(packageKiB > 0, "the package does not say how much room it needs");
    QTemporaryDir aside;
    QVERIFY(aside.isValid());
    QVERIFY(QFile::rename(folder_ + "/orvalen", aside.filePath("orvalen")));
    QVERIFY(QFile::rename(folder_ + "/tembal.exe", aside.filePath("tembal.exe")));
    QVERIFY(QFile::rename(folder_ + "/ST6UNST.LOG", aside.filePath("ST6UNST.LOG")));
    // Once the disk is gone again, the program is back in the folder for the next test.
    const auto restore =
        qScopeGuard([&] { QFile::copy(aside.filePath("orvalen"), folder_ + "/orvalen"); });
    SmallDisk disk(folder_);
    QString error;
    const qint64 room = fillWhileUnpacking ? (packageKiB + 512) * 1024 : 512 * 1024;
    QVERIFY2(disk.Mount(FolderBytes(aside.path()) + room, &error), qPrintable(error));
    for (const char* file : {"orvalen", "tembal.exe", "ST6UNST.LOG"})
        QVERIFY(QFile::copy(aside.filePath(file), folder_ + "/" + file));
    QVERIFY(QFile::setPermissions(folder_ + "/orvalen",
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    const damaged::Fingerprint before = damaged::Take(folder_);
    messages_.Reset();

    const QString filler = folder_ + "/relleno";
    const int watch = ::inotify_init1(IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    QVERIFY(::inotify_add_watch(watch, QFile::encodeName(folder_).constData(), IN_CREATE) >= 0);

    std::unique_ptr<e2e::Program> first = desktop_.StartProgram();
    QVERIFY2(first->waitForStarted(10000), qPrintable(first->errorString()));
    if (fillWhileUnpacking) {
        QVERIFY2(WrittenWithin(watch, WaitTimeoutMs).contains("Files"),
                 "the package made no Files folder");
        // Everything that is left, in one file.
        struct statvfs disk {};
        QVERIFY(::statvfs(QFile::encodeName(folder_).constData(), &disk) == 0);
        QFile fill(filler);
        QVERIFY(fill.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 20, 'x');
        qint64 left = qint64(disk.f_bavail) * qint64(disk.f_frsize);
        while (left > 0 && fill.write(block.left(int(std::min<qint64>(left, block.size())))) > 0)
            left -= block.size();
        fill.close();
        QVERIFY(::statvfs(QFile::encodeName(folder_).constData(), &disk) == 0);
        qInfo().noquote() << "disk filled;" << disk.f_bavail * disk.f_frsize << "bytes left";
    }
    // The set-up must fail and end the program, keeping the package for the next start: a
    // set-up that went on to the main window would leave for good the files the package
    // could not unpack.
    QString mainWindow;
    QVERIFY2(e2e::WaitFor(
                 [&] {
                     DismissMessage();
                     mainWindow = desktop_.WaitForWindow(MainTitle, 0);
                     return first->state() == QProcess::NotRunning || !mainWindow.isEmpty();
                 },
                 WaitTimeoutMs),
             "the first start on a full disk neither failed nor ended");
    const QStringList shown = e2e::MessagesIn(first->Output());
    qInfo().noquote() << "ROW" << QTest::currentDataTag()
                      << "| package there afterwards:" << QFile::exists(folder_ + "/tembal.exe")
                      << "|" << shown.join(" / ").replace('\n', ' ');
    if (!mainWindow.isEmpty()) {
        // What the person then meets: the next start, with room on the disk again.
        SettleForMs(*first, 2000);
        ExitsCleanly(*first, mainWindow);
        QFile::remove(filler);
        std::unique_ptr<e2e::Program> next;
        const QString nextWindow = StartToMainWindow(&next);
        SettleForMs(*next, 3000);
        const QStringList nextShown = e2e::MessagesIn(next->Output());
        QFAIL(qPrintable(
            QStringLiteral("the set-up went on to the main window after the package failed to "
                           "unpack (package deleted: %1); the next start, with room again, "
                           "showed %2 message(s): %3")
                .arg(QFile::exists(folder_ + "/tembal.exe") ? "no" : "yes")
                .arg(nextShown.size())
                .arg(nextShown.join(" / "))));
    }
    QCOMPARE(first->exitStatus(), QProcess::NormalExit);
    QCOMPARE(first->exitCode(), 1);
    // The package failed (too little room to start, or the disk full under it; it ends with
    // an error code, or by a signal): the person is told, and the next start tries again.
    QCOMPARE(shown.size(), 1);
    const QString failed = SetUpMessage(QStringLiteral(
        "No se han podido desempaquetar las oraciones: el paquete de datos \"tembal.exe\" "));
    QVERIFY2(shown.first().startsWith(failed), qPrintable(shown.first()));
    QVERIFY2(shown.first().endsWith(QStringLiteral(
                 ". Compruebe que queda espacio libre en el disco.\nLa próxima vez que inicie el "
                 "programa se volverá a intentar.")),
             qPrintable(shown.first()));
    // The package and the installer's log stay for the next start; what the package
    // managed to unpack may be there.
    QStringList unexpected;
    for (const QString& difference : damaged::Differences(before, damaged::Take(folder_)))
        if (!difference.startsWith(QLatin1String("added Files")) &&
            !difference.startsWith(QLatin1String("added Help")) &&
            difference != QLatin1String("added relleno"))
            unexpected.append(difference);
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));

    // With room on the disk, the next start sets up and opens the main window. Freeing the
    // filler alone is not enough room: what the failed unpack left takes part of the small
    // disk, and the package asks for room for all its files before it starts, so the disk
    // is made bigger, as a person would clear more of it.
    if (fillWhileUnpacking)
        QVERIFY(QFile::remove(filler));
    QVERIFY2(disk.Mount(qint64(1) << 30, &error), qPrintable(error));
    std::unique_ptr<e2e::Program> second;
    const QString window = StartToMainWindow(&second);
    QVERIFY2(!window.isEmpty(), qPrintable("no main window: " + second->Output()));
    QCOMPARE(e2e::MessagesIn(second->Output()), QStringList());
    QVERIFY(!QFile::exists(folder_ + "/tembal.exe"));
    QVERIFY(!QFile::exists(folder_ + "/UNST.DAT"));
    const QStringList log = LogLines(folder_);
    QCOMPARE(Duplicated(log), QStringList());
    QCOMPARE(log, RewrittenLog(folder_));
    ExitsCleanly(*second, window);
}

void tst_SurvivedFaults::KilledDuringTheFirstStart_data() {
    QTest::addColumn<int>("point");
    QTest::newRow("while the package unpacks") << int(WhileUnpacking);
    QTest::newRow("during the wait") << int(DuringTheWait);
    QTest::newRow("after the codec copy") << int(AfterTheCodecCopy);
    QTest::newRow("while the new log is written") << int(DuringTheLogWrite);
    QTest::newRow("after the log rewrite") << int(AfterTheLogRewrite);
}

void tst_SurvivedFaults::KilledDuringTheFirstStart() {
    SKIP_ROWS_OF_OTHER_SHARDS();
    QFETCH(int, point);
    QVERIFY(PrepareFolder(true));
    const QString system32 = QDir(desktop_.Windows()).filePath("system32");
    QFile::remove(system32 + "/l3codecx.acm");
    messages_.Reset();

    // The folders where the set-up writes, watched with inotify so that the kill follows
    // the write within the time the kernel takes to wake the test.
    const int watch = ::inotify_init1(IN_CLOEXEC);
    QVERIFY(watch >= 0);
    const auto closeWatch = qScopeGuard([watch] { ::close(watch); });
    const int folderWatch =
        ::inotify_add_watch(watch, QFile::encodeName(folder_).constData(), IN_CREATE | IN_MOVED_TO);
    const int systemWatch = ::inotify_add_watch(watch, QFile::encodeName(system32).constData(),
                                                IN_CREATE | IN_MOVED_TO);
    QVERIFY(folderWatch >= 0 && systemWatch >= 0);
    const QString trigger = point == WhileUnpacking       ? QStringLiteral("Files")
                            : point == AfterTheCodecCopy  ? QStringLiteral("system32/l3codecx.acm")
                            : point == DuringTheLogWrite  ? QStringLiteral("UNST.DAT")
                            : point == AfterTheLogRewrite ? QStringLiteral("ST6UNST.LOG")
                                                          : QString();

    std::unique_ptr<e2e::Program> first = desktop_.StartProgram();
    QVERIFY2(first->waitForStarted(10000), qPrintable(first->errorString()));
    const pid_t pid = pid_t(first->processId());
    // The program's main thread, where the set-up runs, shares one processor with the test,
    // at the lowest priority: a watched write wakes the test, which runs before the
    // program's next step, so that the kill lands between the two.
    cpu_set_t all;
    QVERIFY(::sched_getaffinity(0, sizeof all, &all) == 0);
    const auto restoreAffinity = qScopeGuard([&all] { ::sched_setaffinity(0, sizeof all, &all); });
    cpu_set_t one;
    CPU_ZERO(&one);
    CPU_SET(::sched_getcpu(), &one);
    QVERIFY(::sched_setaffinity(0, sizeof one, &one) == 0);
    QVERIFY(::sched_setaffinity(pid, sizeof one, &one) == 0);
    QVERIFY(::setpriority(PRIO_PROCESS, id_t(pid), 19) == 0);
    QElapsedTimer sinceStart;
    sinceStart.start();
    bool seen = false;
    while (!seen && sinceStart.elapsed() < WaitTimeoutMs && first->state() == QProcess::Running) {
        if (point == DuringTheWait)
            seen = sinceStart.elapsed() >= 10000 && QFileInfo::exists(folder_ + "/Help");
        else
            seen = WrittenWithin(watch, 200, systemWatch).contains(trigger);
        if (!seen && point == DuringTheWait)
            QTest::qWait(100);
    }
    QVERIFY2(seen, qPrintable("the first start never wrote " + trigger + ": " + first->Output()));
    ::kill(pid, SIGKILL);
    QVERIFY(first->WaitForEnd(ReactTimeoutMs));
    QCOMPARE(first->exitStatus(), QProcess::CrashExit);
    // What the kill left, for the record.
    QStringList left;
    for (const char* file : {"tembal.exe", "UNST.DAT", "Files/nsnmm.snc"})
        if (QFileInfo::exists(folder_ + "/" + file))
            left.append(file);
    if (QFileInfo::exists(system32 + "/l3codecx.acm"))
        left.append("system32/l3codecx.acm");
    left.append(
        LogLines(folder_).contains(QStringLiteral("ACTION: CreateDir: \"%1/Files\"").arg(folder_))
            ? "the log rewritten"
            : "the installer's log");
    qInfo().noquote() << "ROW" << QTest::currentDataTag() << "| killed after"
                      << sinceStart.elapsed() << "ms | left:" << left.join(", ");
    QCOMPARE(e2e::MessagesIn(first->Output()), QStringList());

    // Started again, the set-up runs to its end (the package is still there, or it had
    // already been deleted) and the main window opens, with no message.
    std::unique_ptr<e2e::Program> second;
    const QString window = StartToMainWindow(&second);
    QVERIFY2(!window.isEmpty(), qPrintable("no main window: " + second->Output()));
    QCOMPARE(e2e::MessagesIn(second->Output()), QStringList());
    QVERIFY(!QFile::exists(folder_ + "/tembal.exe"));
    QVERIFY(!QFile::exists(folder_ + "/UNST.DAT"));
    QVERIFY(!QFile::exists(folder_ + "/Files/nsnmm.snc"));
    QCOMPARE(fixtures::ReadBytes(system32 + "/l3codecx.acm"),
             fixtures::ReadBytes(BuildFolder + "/Files/nsnmm.snc"));
    const QStringList log = LogLines(folder_);
    QCOMPARE(Duplicated(log), QStringList());
    QCOMPARE(log, RewrittenLog(folder_));
    PraysWithSound(*second, window);
    ExitsCleanly(*second, window);
}

QTEST_GUILESS_MAIN(tst_SurvivedFaults)
#include "tst_SurvivedFaults.moc"
