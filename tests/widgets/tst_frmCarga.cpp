// The first-run set-up window with the platform doubles: an application folder made here
// as the package leaves it, a shell whose package runs as long as the test says (or the
// real shell on a package that never ends), and a monotonic clock that the test moves.
#include <signal.h>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScopeGuard>
#include <QScreen>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "app/PackageWait.h"
#include "app/UninstallLog.h"
#include "app/frmCarga.h"
#include "controls/Twips.h"
#include "platform/QtShell.h"
#include "tests/doubles/Doubles.h"
#include "tests/fixtures/Files.h"

namespace {

const QByteArray Codec = "codec bytes";
// The status line while the set-up runs, word for word.
const QString FirstRunStatus = QStringLiteral(
    "Esta aplicación se está ejecutando por primera vez. Espere unos segundos por favor.");
// The wait lasts 19.99 seconds.
constexpr qint64 WaitMs = 19990;

// The bar after that many milliseconds of waiting: one unit for every hundredth of a second
// begun, up to the bar's 2000.
int HundredthsBegun(qint64 elapsedMs) {
    return int(std::clamp<qint64>((elapsedMs + 9) / 10, 0, 2000));
}

// An application folder as the package leaves it, a Windows folder with a codec already
// registered, and the set-up window over the doubles.
struct SetUp {
    QTemporaryDir application;
    QTemporaryDir windows;
    doubles::TestServices platform;
    frmCarga window{platform.services};

    SetUp() {
        Write("tembal.exe", "#!/bin/sh\n");
        Write("ST6UNST.LOG", UninstallLog::EncodeLines(fixtures::InstalledLog(application.path())));
        QDir(application.path()).mkpath("Files/sub");
        QDir(application.path()).mkpath("Help");
        Write("Files/nsnmm.snc", Codec);
        Write("Files/b.t", "b");
        Write("Files/a.i", "a");
        Write("Files/.oculto", "hidden");
        Write("Help/orvalen.htm", "<html></html>");
        QDir(windows.path()).mkdir("system32");
        WriteIni("[drivers32]\r\nmsacm.l3acm=l3codecx.acm\r\n");
        platform.folders.windows = windows.path();
        platform.folders.system = windows.path() + "/system32";
        // A second at every reading: the wait is over after twenty ticks.
        platform.clock.monotonicStepMs = 1000;
        window.WaitTickMs = 0;
    }
    QString Path(const QString& name) const { return application.filePath(name); }
    bool Exists(const QString& name) const { return QFileInfo::exists(Path(name)); }
    void Write(const QString& name, const QByteArray& bytes) const {
        QFile file(Path(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    void WriteIni(const QByteArray& bytes) const {
        QFile file(windows.filePath("system.ini"));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    QByteArray Read(const QString& path) const {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
    }
    QStringList Log() const { return UninstallLog::DecodeLines(Read(Path("ST6UNST.LOG"))); }
    QByteArray InstalledCodec() const { return Read(windows.filePath("system32/l3codecx.acm")); }
    bool Load() { return window.Load(application.path()); }
};

struct Reading {
    qint64 ms;
    int value;
};

// Whether the process of the id written in the file has ended: gone, or a zombie that
// nobody has reaped yet.
bool ProcessEnded(const QString& pidFile) {
    const QByteArray pid = fixtures::ReadBytes(pidFile).trimmed();
    if (pid.toInt() <= 0)
        return false;
    const QByteArray stat = fixtures::ReadBytes(QStringLiteral("/proc/%1/stat").arg(pid.toInt()));
    return stat == "<missing>" || stat.mid(stat.lastIndexOf(')') + 2, 1) == "Z";
}

}  // namespace

class tst_frmCarga : public QObject {
    Q_OBJECT
  private slots:
    void LaysOutTheWindow();
    void PlacesTheControls_data();
    void PlacesTheControls();
    void RunsTheWholeSetUp();
    void StartsThePackageBeforeTheWaitAndTheCodecStepAfterIt();
    void CountsTheHundredthsBegun_data();
    void CountsTheHundredthsBegun();
    void MovesTheBarOneUnitPerHundredth_data();
    void MovesTheBarOneUnitPerHundredth();
    void WaitsForAPackageThatStillRuns();
    void IgnoresACloseRequestUntilTheSetUpHasFinished();
    void GivesUpOnThePackageOnlyAtTheLimit_data();
    void GivesUpOnThePackageOnlyAtTheLimit();
    void EndsAPackageThatSleepsForEverAndTriesAgainNextTime();
    void AFailureEndsTheProgramAndKeepsWhatWasDone_data();
    void AFailureEndsTheProgramAndKeepsWhatWasDone();
};

void tst_frmCarga::LaysOutTheWindow() {
    doubles::TestServices platform;
    frmCarga window(platform.services);
    QCOMPARE(window.size(), QSize(449, 221));
    QCOMPARE(window.minimumSize(), window.maximumSize());
    QVERIFY(window.windowFlags() & Qt::MSWindowsFixedSizeDialogHint);
    QCOMPARE(window.windowTitle(), QStringLiteral("Orvalen " ORVALEN_VERSION));
    QCOMPARE(window.palette().color(QPalette::Window), QColor(88, 124, 151));
    QVERIFY(window.autoFillBackground());
    QCOMPARE(window.geometry().center(),
             QGuiApplication::primaryScreen()->availableGeometry().center());

    QCOMPARE(window.prgCarga->minimum(), 0);
    QCOMPARE(window.prgCarga->maximum(), 2000);
    QCOMPARE(window.prgCarga->value(), 0);
    QCOMPARE(window.Label1->text(), window.windowTitle());
    QCOMPARE(window.Label1->palette().color(QPalette::WindowText), QColor(255, 255, 128));
    QVERIFY(window.Label1->font().italic());
    QCOMPARE(window.Label1->font().pointSizeF(), 13.5);
    QCOMPARE(window.lblCarga->text(), QString());
    QCOMPARE(window.lblCarga->font().pointSizeF(), 13.5);
    QVERIFY(!window.lblCarga->font().italic());
    QCOMPARE(window.lblCarga->palette().color(QPalette::WindowText),
             QApplication::palette().color(QPalette::HighlightedText));
    QVERIFY(window.lblCarga->wordWrap());
}

void tst_frmCarga::PlacesTheControls_data() {
    QTest::addColumn<QString>("control");
    QTest::addColumn<QRect>("twips");
    QTest::newRow("prgCarga") << "prgCarga" << QRect(390, 2520, 6045, 315);
    QTest::newRow("Label1") << "Label1" << QRect(420, 270, 5955, 495);
    QTest::newRow("lblCarga") << "lblCarga" << QRect(420, 1050, 5985, 1245);
}

void tst_frmCarga::PlacesTheControls() {
    QFETCH(QString, control);
    QFETCH(QRect, twips);
    doubles::TestServices platform;
    frmCarga window(platform.services);
    const QWidget* widget = control == "prgCarga" ? static_cast<QWidget*>(window.prgCarga)
                            : control == "Label1" ? static_cast<QWidget*>(window.Label1)
                                                  : static_cast<QWidget*>(window.lblCarga);
    const Twips::Rect placed = Twips::Of(widget);
    QCOMPARE(QRect(placed.left, placed.top, placed.width, placed.height), twips);
    QCOMPARE(widget->geometry(),
             QRect(qRound(twips.x() / 15.0), qRound(twips.y() / 15.0), qRound(twips.width() / 15.0),
                   qRound(twips.height() / 15.0)));
}

void tst_frmCarga::RunsTheWholeSetUp() {
    SetUp s;
    QVERIFY(s.Load());

    QCOMPARE(s.platform.shell.started, QStringList{"tembal.exe in " + s.application.path()});
    QVERIFY(s.window.isVisible());
    QCOMPARE(s.window.lblCarga->text(), FirstRunStatus);
    QCOMPARE(s.window.prgCarga->value(), 1900);  // the last tick before 20 s read 19 s
    QCOMPARE(s.InstalledCodec(), Codec);
    QVERIFY(!s.Exists("Files/nsnmm.snc"));
    QCOMPARE(s.Log(), fixtures::RewrittenLog(s.application.path()));
    QVERIFY(s.Read(s.Path("ST6UNST.LOG")).endsWith("orvalen.htm\"\r\n"));
    QVERIFY(!s.Exists("UNST.DAT"));
    QVERIFY(!s.Exists("tembal.exe"));
    QVERIFY(s.Exists("Files/a.i"));
    QVERIFY(s.Exists("Help/orvalen.htm"));
    QCOMPARE(s.platform.messages.shown, QStringList());
    QVERIFY(!s.platform.process.Ended());
}

// Show and status, package, wait, codec step, log, package deleted: each step finds the
// ones before it done and the ones after it not yet begun.
void tst_frmCarga::StartsThePackageBeforeTheWaitAndTheCodecStepAfterIt() {
    SetUp s;
    s.WriteIni("");  // no codec registered: the codec step shows its message
    QStringList seen;
    s.platform.events.hook = [&](int call) {
        if (call == 1)
            seen << QStringLiteral("shown %1, status %2, started %3")
                        .arg(int(s.window.isVisible()))
                        .arg(int(s.window.lblCarga->text() == FirstRunStatus))
                        .arg(s.platform.shell.started.size());
        if (call == 2)
            seen << QStringLiteral("started %1, clock read %2")
                        .arg(s.platform.shell.started.size())
                        .arg(s.platform.clock.monotonicReadings.size());
    };
    s.platform.shell.onRunningCheck = [&](int) {
        seen << QStringLiteral("wait over %1, codec file there %2")
                    .arg(int(s.platform.clock.monotonicReadings.last() >= WaitMs))
                    .arg(int(s.Exists("Files/nsnmm.snc")));
    };
    s.platform.messages.onShow = [&](const QString&) {
        seen << QStringLiteral("codec copied %1, log rewritten %2, package there %3")
                    .arg(int(s.InstalledCodec() == Codec))
                    .arg(int(s.Log() == fixtures::RewrittenLog(s.application.path())))
                    .arg(int(s.Exists("tembal.exe")));
    };
    QVERIFY(s.Load());
    QCOMPARE(seen, (QStringList{"shown 1, status 1, started 0", "started 1, clock read 0",
                                "wait over 1, codec file there 1",
                                "codec copied 0, log rewritten 0, package there 1"}));
    QCOMPARE(s.Log(), fixtures::RewrittenLog(s.application.path()));
    QVERIFY(!s.Exists("tembal.exe"));
}

void tst_frmCarga::CountsTheHundredthsBegun_data() {
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<int>("value");
    QTest::newRow("before the start") << qint64(-20) << 0;
    QTest::newRow("at the start") << qint64(0) << 0;
    QTest::newRow("first millisecond") << qint64(1) << 1;
    QTest::newRow("a hundredth") << qint64(10) << 1;
    QTest::newRow("a hundredth and a millisecond") << qint64(11) << 2;
    QTest::newRow("last reading of a wait") << qint64(19989) << 1999;
    QTest::newRow("end of the wait") << qint64(19990) << 1999;
    QTest::newRow("twenty seconds") << qint64(20000) << 2000;
    QTest::newRow("never past the end of the bar") << qint64(86400000) << 2000;
}

void tst_frmCarga::CountsTheHundredthsBegun() {
    QFETCH(qint64, elapsedMs);
    QFETCH(int, value);
    QCOMPARE(PackageWait::ProgressAt(elapsedMs), value);
}

void tst_frmCarga::MovesTheBarOneUnitPerHundredth_data() {
    QTest::addColumn<qint64>("origin");
    QTest::addColumn<qint64>("step");
    QTest::addColumn<int>("lastValue");
    // Readings 7 ms apart: the last before the end is 19985 ms, which a bar of hundredths
    // begun shows as 1999.
    QTest::newRow("7 ms apart") << qint64(0) << qint64(7) << 1999;
    QTest::newRow("10 ms apart, far from the origin") << qint64(86399000) << qint64(10) << 1998;
    QTest::newRow("a hundredth and a bit apart") << qint64(-500) << qint64(13) << 1999;
    QTest::newRow("a second apart") << qint64(5) << qint64(1000) << 1900;
    QTest::newRow("one jump past the end") << qint64(0) << qint64(25000) << 0;
}

// Every value the bar takes is the hundredths begun since the wait's first reading; the
// wait ends at the first reading 19.99 s after it.
void tst_frmCarga::MovesTheBarOneUnitPerHundredth() {
    QFETCH(qint64, origin);
    QFETCH(qint64, step);
    QFETCH(int, lastValue);
    doubles::TestServices platform;
    frmCarga window(platform.services);
    platform.clock.monotonicMs = origin;
    platform.clock.monotonicStepMs = step;
    window.prgCarga->setValue(777);  // the wait starts the bar from its minimum
    QList<Reading> values;
    connect(window.prgCarga, &QProgressBar::valueChanged, this, [&](int value) {
        const QList<qint64>& readings = platform.clock.monotonicReadings;
        values.append({readings.isEmpty() ? -1 : readings.last(), value});
    });
    window.show();
    PackageWait(platform.clock, platform.shell, window.prgCarga, window.lblCarga).Run(0);

    const QList<qint64>& readings = platform.clock.monotonicReadings;
    const qint64 end = origin + WaitMs;
    QCOMPARE(readings.first(), origin);
    QVERIFY(readings.last() >= end);
    QVERIFY(readings.at(readings.size() - 2) < end);
    QCOMPARE(readings.size(), int((WaitMs + step - 1) / step) + 1);

    QVERIFY(!values.isEmpty());
    QCOMPARE(values.first().value, 0);
    for (int k = 1; k < values.size(); ++k) {
        QCOMPARE(values.at(k).value, HundredthsBegun(values.at(k).ms - origin));
        QVERIFY(values.at(k).value > values.at(k - 1).value);
        QVERIFY(values.at(k).value - values.at(k - 1).value <= (step + 9) / 10);
    }
    QCOMPARE(window.prgCarga->value(), lastValue);
    QCOMPARE(platform.shell.runningChecks, 1);
}

void tst_frmCarga::WaitsForAPackageThatStillRuns() {
    SetUp s;
    s.platform.shell.running = true;
    QStringList whileRunning;
    s.platform.shell.onRunningCheck = [&](int check) {
        whileRunning << QStringLiteral("%1 %2 %3")
                            .arg(s.window.prgCarga->value())
                            .arg(s.window.lblCarga->text())
                            .arg(int(s.Exists("Files/nsnmm.snc")));
        if (check == 4)
            s.platform.shell.running = false;
    };
    QVERIFY(s.Load());
    const QString waiting = QStringLiteral("2000 %1 1").arg(PackageWait::StillUnpackingStatus);
    QCOMPARE(whileRunning,
             (QStringList{"1900 " + FirstRunStatus + " 1", waiting, waiting, waiting}));
    QCOMPARE(s.window.lblCarga->text(), FirstRunStatus);
    QCOMPARE(s.window.prgCarga->value(), 2000);
    QVERIFY(!s.Exists("tembal.exe"));
    QCOMPARE(s.Log(), fixtures::RewrittenLog(s.application.path()));
}

void tst_frmCarga::IgnoresACloseRequestUntilTheSetUpHasFinished() {
    SetUp s;
    QList<bool> closed;
    s.platform.events.hook = [&](int call) {
        if (call == 1)
            closed << s.window.close();
    };
    s.platform.shell.onRunningCheck = [&](int) { closed << s.window.close(); };
    s.platform.messages.onShow = [&](const QString&) { closed << s.window.close(); };
    s.WriteIni("");
    QVERIFY(s.Load());
    QCOMPARE(closed, (QList<bool>{false, false, false}));
    QVERIFY(!s.Exists("tembal.exe"));
    QVERIFY(s.window.isVisible());
    QVERIFY(s.window.close());
    QVERIFY(!s.window.isVisible());
}

void tst_frmCarga::GivesUpOnThePackageOnlyAtTheLimit_data() {
    QTest::addColumn<int>("endsAtCheck");
    QTest::addColumn<bool>("completed");
    // A second per reading and a limit of two minutes: the package is asked after the
    // readings of 20 s to 120 s, 101 times.
    QTest::newRow("ends at the last check before the limit") << 100 << true;
    QTest::newRow("ends at the check at the limit") << 101 << true;
    QTest::newRow("still runs at the limit") << 0 << false;
}

void tst_frmCarga::GivesUpOnThePackageOnlyAtTheLimit() {
    QFETCH(int, endsAtCheck);
    QFETCH(bool, completed);
    SetUp s;
    s.window.PackageLimitMs = 120000;
    s.platform.shell.running = true;
    s.platform.shell.onRunningCheck = [&](int check) {
        if (check == endsAtCheck)
            s.platform.shell.running = false;
    };
    QCOMPARE(s.Load(), completed);

    const QList<qint64>& readings = s.platform.clock.monotonicReadings;
    QCOMPARE(readings.last(), completed ? 20000 + 1000 * (endsAtCheck - 1) : 120000);
    QCOMPARE(s.platform.shell.runningChecks, completed ? endsAtCheck : 101);
    QCOMPARE(s.platform.shell.stops, completed ? 0 : 1);
    QCOMPARE(s.Exists("tembal.exe"), !completed);
    QCOMPARE(s.platform.process.ends, completed ? 0 : 1);
    QCOMPARE(s.platform.messages.shown,
             completed ? QStringList()
                       : QStringList{QStringLiteral(
                             "No se ha podido completar la preparación de la aplicación.\r"
                             "No se han podido desempaquetar las oraciones: el paquete de datos "
                             "\"tembal.exe\" no ha terminado en 2 minutos.\rLa próxima vez que "
                             "inicie el programa se volverá a intentar.")});
}

// The real shell on a package that sleeps for ever, and a limit of two minutes on the
// test's clock: the set-up ends the package and whatever it started, says that the prayers
// could not be unpacked and that the next start tries again, and ends the program having
// installed and recorded nothing. Close requests meanwhile change nothing.
void tst_frmCarga::EndsAPackageThatSleepsForEverAndTriesAgainNextTime() {
    SetUp s;
    const QByteArray package =
        "echo $$ > package.pid\n"
        "sleep infinity &\n"
        "echo $! > sleeper.pid\n"
        "wait\n";
    s.Write("tembal.exe", package);
    // Should the set-up leave a process of the package behind, it goes with the test, which
    // would otherwise keep the sleeper holding the test's output open.
    const auto killLeftovers = qScopeGuard([&] {
        for (const char* pidFile : {"package.pid", "sleeper.pid"}) {
            const int pid = s.Read(s.Path(pidFile)).trimmed().toInt();
            if (pid > 0 && !ProcessEnded(s.Path(pidFile)))
                ::kill(pid, SIGKILL);
        }
    });
    s.WriteIni("");  // no codec registered: the codec step would register it
    qunsetenv("COMSPEC");
    platform::QtShell shell;
    doubles::TestServices& d = s.platform;
    platform::Services services{d.sound, d.messages, d.events,      d.pictures,
                                d.clock, d.process,  d.display,     d.instance,
                                shell,   d.folders,  d.screenSaver, d.settings};
    frmCarga window(services);
    window.WaitTickMs = 0;
    window.PackageLimitMs = 2 * 60 * 1000;

    // The package has written both its ids before the wait starts to count.
    s.platform.events.hook = [&](int call) {
        if (call == 2)
            QVERIFY(QTest::qWaitFor([&] { return s.Exists("sleeper.pid"); }, 20000));
    };
    QList<bool> closed;
    QTimer closer;
    connect(&closer, &QTimer::timeout, this, [&] {
        if (closed.size() < 5)
            closed << window.close();
    });
    closer.start(0);
    bool runningWhenTold = true;
    s.platform.messages.onShow = [&](const QString&) { runningWhenTold = shell.Running(); };

    QVERIFY(!window.Load(s.application.path()));

    QCOMPARE(closed, QList<bool>(5, false));
    QVERIFY(!runningWhenTold);
    // The sleeper, which the package started, ends with it.
    for (const char* pidFile : {"package.pid", "sleeper.pid"})
        QVERIFY2(QTest::qWaitFor([&] { return ProcessEnded(s.Path(pidFile)); }, 10000), pidFile);
    QCOMPARE(s.platform.messages.shown.size(), 1);
    const QString message = s.platform.messages.shown.first();
    QVERIFY2(message.contains("No se han podido desempaquetar las oraciones"), qPrintable(message));
    QVERIFY2(message.contains("2 minutos"), qPrintable(message));
    QVERIFY2(message.contains("La próxima vez que inicie el programa se volverá a intentar"),
             qPrintable(message));
    QCOMPARE(s.platform.process.ends, 1);
    QCOMPARE(s.platform.process.lastExitCode, 1);
    QVERIFY(window.isVisible());
    QCOMPARE(s.Read(s.Path("tembal.exe")), package);
    QCOMPARE(s.Log(), fixtures::InstalledLog(s.application.path()));
    QVERIFY(!s.Exists("UNST.DAT"));
    QCOMPARE(s.Read(s.windows.filePath("system.ini")), QByteArray());
    QVERIFY(!QFile::exists(s.windows.filePath("system32/l3codecx.acm")));
    QCOMPARE(s.Read(s.Path("Files/nsnmm.snc")), Codec);
}

void tst_frmCarga::AFailureEndsTheProgramAndKeepsWhatWasDone_data() {
    QTest::addColumn<QString>("fault");
    QTest::addColumn<QString>("named");
    QTest::addColumn<bool>("waited");
    QTest::addColumn<bool>("codecInstalled");
    QTest::addColumn<bool>("logRewritten");
    QTest::newRow("package does not start") << "start"
                                            << "cmd.exe" << false << false << false;
    QTest::newRow("package ends with an error") << "package"
                                                << "tembal.exe" << true << false << false;
    QTest::newRow("package killed") << "killed"
                                    << "tembal.exe" << true << false << false;
    QTest::newRow("no system.ini") << "ini"
                                   << "system.ini" << true << false << false;
    QTest::newRow("no codec file") << "codec"
                                   << "Files/nsnmm.snc" << true << false << false;
    QTest::newRow("copy refused") << "system"
                                  << "l3codecx.acm" << true << false << false;
    QTest::newRow("no uninstall log") << "log"
                                      << "ST6UNST.LOG" << true << true << false;
    QTest::newRow("package cannot be deleted") << "delete"
                                               << "tembal.exe" << true << true << true;
}

void tst_frmCarga::AFailureEndsTheProgramAndKeepsWhatWasDone() {
    QFETCH(QString, fault);
    QFETCH(QString, named);
    QFETCH(bool, waited);
    QFETCH(bool, codecInstalled);
    QFETCH(bool, logRewritten);
    SetUp s;
    if (fault == "start")
        s.platform.shell.startError = "No se puede ejecutar \"cmd.exe\".";
    // The package's files may be there in part or not at all: the codec file stays where it
    // is, and nothing is installed or recorded.
    if (fault == "package")
        s.platform.shell.exitCode = 1;
    if (fault == "killed")
        s.platform.shell.exitCode = std::nullopt;
    if (fault == "ini")
        QVERIFY(QFile::remove(s.windows.filePath("system.ini")));
    if (fault == "codec")
        QVERIFY(QFile::remove(s.Path("Files/nsnmm.snc")));
    // The system folder's name is taken by a file: nothing can be made in it, even by root.
    if (fault == "system")
        s.platform.folders.system = s.windows.filePath("system.ini");
    if (fault == "log")
        QVERIFY(QFile::remove(s.Path("ST6UNST.LOG")));
    if (fault == "delete") {
        // The package's name is taken by a folder, which a file delete refuses.
        QVERIFY(QFile::remove(s.Path("tembal.exe")));
        QVERIFY(QDir(s.application.path()).mkdir("tembal.exe"));
    }

    QVERIFY(!s.Load());
    QCOMPARE(s.platform.process.ends, 1);
    QCOMPARE(s.platform.process.lastExitCode, 1);
    QCOMPARE(s.platform.messages.shown.size(), 1);
    const QString message = s.platform.messages.shown.first();
    QVERIFY2(message.startsWith(
                 QStringLiteral("No se ha podido completar la preparación de la aplicación.\r")),
             qPrintable(message));
    QVERIFY2(message.contains(named), qPrintable(message));

    QCOMPARE(!s.platform.clock.monotonicReadings.isEmpty(), waited);
    QCOMPARE(s.InstalledCodec() == Codec, codecInstalled);
    QCOMPARE(s.Exists("Files/nsnmm.snc"), !codecInstalled && fault != "codec");
    if (fault != "log")
        QCOMPARE(s.Log() == fixtures::RewrittenLog(s.application.path()), logRewritten);
    QVERIFY(!s.Exists("UNST.DAT"));
    QVERIFY(s.Exists("tembal.exe"));
}

QTEST_MAIN(tst_frmCarga)
#include "tst_frmCarga.moc"
