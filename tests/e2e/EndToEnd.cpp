/*
 * Drives end-to-end tests of the orvalen program on a private X display. Desktop starts Xvfb, and
 * optionally openbox and xrdb, plus a sound server. It copies the program into a temporary
 * application folder and starts it with HOME, the XDG folders and WINDIR pointing into a temporary
 * home of its own. Windows are found, clicked, typed into and photographed through outside tools
 * (xdotool, import, pactl) run by RunTool with ToolEnvironment, so every tool sees the test's
 * display and sound server. SessionBus adds a dbus-daemon, the accessibility bus and its registry
 * on top of a Desktop, and MessageAnswerer dismisses message boxes while a Program runs. The start
 * methods must run before the calls that read display_, pulseServer_ or folder_, and each failure
 * leaves its reason in error_.
 */
#include "tests/e2e/EndToEnd.h"

#include <QColor>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>

#include "tests/fixtures/Files.h"
#include "tests/fixtures/Shard.h"

namespace e2e {

namespace {

// The numbers of the sink inputs of a process in what "pactl list sink-inputs" says: blocks
// that start "Sink Input #N" and hold the properties of the client's stream.
QList<int> SinkInputsIn(const QByteArray& list, qint64 pid) {
    // The pid is matched with its closing quote, so pid 12 does not match a block that names pid
    // 123.
    const QString process = QStringLiteral("application.process.id = \"%1\"").arg(pid);
    QList<int> numbers;
    // Each piece after the split begins with the stream's number, as in "42\n\tDriver: ...", whose
    // first line trimmed gives 42; the text before the first header is a piece too, but it is
    // counted only if it names the process.
    for (const QString& block :
         QString::fromUtf8(list).split(QStringLiteral("Sink Input #"), Qt::SkipEmptyParts))
        if (block.contains(process))
            numbers.append(block.section(QLatin1Char('\n'), 0, 0).trimmed().toInt());
    return numbers;
}

}  // namespace

// Runs the tool to its end and returns its standard output. A null QByteArray means it did not end
// within timeoutMs, crashed or exited non-zero; a tool that succeeds silently gives an empty but
// non-null array, so callers test isNull() for failure and isEmpty() for silence.
QByteArray RunTool(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment, int timeoutMs, QByteArray* errors) {
    QProcess tool;
    tool.setProcessEnvironment(environment);
    tool.start(program, arguments);
    const bool ended = tool.waitForFinished(timeoutMs);
    // Read before any Stop, so the complaints of a failing or hanging tool still reach the caller.
    if (errors)
        *errors = tool.readAllStandardError();
    if (!ended)
        qWarning("%s %s did not end within %d ms", qPrintable(program),
                 qPrintable(arguments.join(' ')), timeoutMs);
    if (!ended || tool.exitStatus() != QProcess::NormalExit || tool.exitCode() != 0) {
        Stop(&tool);
        return QByteArray();
    }
    const QByteArray output = tool.readAllStandardOutput();
    // Output read from a tool that wrote nothing can be null, and "" keeps that success apart from
    // a failure.
    return output.isNull() ? QByteArray("") : output;
}

// Asks first with terminate() and gives it 10 s, then kills it and waits up to 5 s more. A null or
// already ended process is left alone, so destructors may pass processes that never started.
void Stop(QProcess* process) {
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(10000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

// Counts the pixels of region, right and bottom edges included as QRect defines them, whose summed
// channel distance is above 60. For example, (200,100,50) against (230,120,60) differs by 30+20+10
// = 60 and is not counted, while one more unit would be. region must lie inside both images.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& region) {
    int differing = 0;
    for (int y = region.top(); y <= region.bottom(); ++y)
        for (int x = region.left(); x <= region.right(); ++x) {
            const QRgb p = a.pixel(x, y), q = b.pixel(x, y);
            if (qAbs(qRed(p) - qRed(q)) + qAbs(qGreen(p) - qGreen(q)) + qAbs(qBlue(p) - qBlue(q)) >
                60)
                ++differing;
        }
    return differing;
}

// Takes the lines that start with "Orvalen: " and undoes their escaping: a backslash followed by n
// becomes a newline, and a backslash followed by any other character gives that character. A lone
// backslash at the very end is kept as it is. Lines without the prefix, and the prefix itself, are
// dropped.
QStringList MessagesIn(const QString& output) {
    static const QString prefix = QStringLiteral("Orvalen: ");
    QStringList messages;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        if (!line.startsWith(prefix))
            continue;
        QString message;
        for (qsizetype at = prefix.size(); at < line.size(); ++at) {
            if (line.at(at) == QLatin1Char('\\') && at + 1 < line.size()) {
                ++at;
                message += line.at(at) == QLatin1Char('n') ? QLatin1Char('\n') : line.at(at);
            } else {
                message += line.at(at);
            }
        }
        messages.append(message);
    }
    return messages;
}

// Polls condition every pollMs while QTest::qWait spins the event loop, so QProcess signals and
// D-Bus traffic keep flowing. The final check after the deadline catches a condition that came
// true during the last wait, and a timeout of zero still checks once.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs, int pollMs) {
    QElapsedTimer waited;
    for (waited.start(); waited.elapsed() < timeoutMs; QTest::qWait(pollMs))
        if (condition())
            return true;
    return condition();
}

// Stops the program first so that its last output is in the buffer, then logs everything it wrote
// for the test's record.
Program::~Program() {
    Stop(this);
    const QString output = Output();
    if (!output.isEmpty())
        qInfo().noquote() << "Output of orvalen (pid" << processId() << "):\n" << output;
}

QString Program::Output() {
    // Merged channels: standard error arrives on standard output.
    output_ += readAllStandardOutput();
    return QString::fromLocal8Bit(output_);
}

bool Program::WaitForEnd(int timeoutMs) {
    // waitForFinished returns false for a process that had already ended before the call, and the
    // state check counts that case as ended too.
    return waitForFinished(timeoutMs) || state() == QProcess::NotRunning;
}

Desktop::Desktop(const QString& testName)
    // The shards of a test run side by side, each emptying its own folder.
    : screenshots_(QStringLiteral(ORVALEN_E2E_SCREENSHOTS) + QLatin1Char('/') + testName +
                   fixtures::ShardSuffix()) {
    // Emptied first, so screenshots and server logs from an earlier run of the same test and shard
    // do not linger.
    QDir(screenshots_).removeRecursively();
    QDir().mkpath(screenshots_);
    const QDir home(home_.path());
    // The folders that ProgramEnvironment and the sound server point into, made before anything is
    // started.
    for (const char* folder : {"runtime", "windows", "sound", ".config", ".local/share", ".cache"})
        home.mkpath(QString::fromLatin1(folder));
    // Owner-only access, as the XDG base directory rules ask of a runtime folder.
    QFile::setPermissions(home.filePath("runtime"),
                          QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

Desktop::~Desktop() {
    // Unloads the null sink only when this test loaded it into a server it did not start. The
    // processes then stop in the reverse order of their start: sound, window manager, display.
    if (!loadedSinkModule_.isEmpty())
        RunTool("pactl", {"unload-module", loadedSinkModule_}, ToolEnvironment());
    Stop(pulseaudio_.get());
    Stop(windowManager_.get());
    Stop(xvfb_.get());
}

QString Desktop::Windows() const {
    return QDir(home_.path()).filePath("windows");
}

bool Desktop::StartDisplay(QSize screen, bool windowManager, int dotsPerInch) {
    xvfb_ = std::make_unique<QProcess>();
    xvfb_->setProcessChannelMode(QProcess::SeparateChannels);
    // What the servers say goes to files beside the screenshots: a pipe is read only while
    // the test's event loop runs, and a server blocked on a full pipe blocks every client.
    xvfb_->setStandardErrorFile(screenshots_ + "/Xvfb.log");
    // Xvfb picks a free display itself and writes its number. It keeps the resources set
    // below only with -noreset: otherwise it resets when the last client, xrdb, leaves.
    QStringList arguments = {"-displayfd",
                             "1",
                             "-screen",
                             "0",
                             QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()),
                             "-nolisten",
                             "tcp",
                             "-noreset"};
    // Without a positive dpi, Xvfb keeps its own default and no Xft.dpi resource is set.
    if (dotsPerInch > 0)
        arguments << "-dpi" << QString::number(dotsPerInch);
    xvfb_->start("Xvfb", arguments);
    if (!xvfb_->waitForStarted(10000)) {
        error_ = "Xvfb does not start (package xvfb)";
        return false;
    }
    QElapsedTimer waited;
    waited.start();
    QByteArray number;
    // With -displayfd 1, Xvfb writes the display number and a newline to standard output. Reading
    // goes on until that newline or 20 s; for example "99\n" gives the display ":99".
    while (!number.endsWith('\n') && waited.elapsed() < 20000) {
        xvfb_->waitForReadyRead(1000);
        number += xvfb_->readAllStandardOutput();
    }
    if (!number.endsWith('\n')) {
        error_ = "Xvfb did not say which display it took";
        return false;
    }
    display_ = ":" + QString::fromLatin1(number.trimmed());
    // Runs after display_ is set, because xrdb reaches the server through ToolEnvironment.
    if (dotsPerInch > 0 && !SetFontResolution(dotsPerInch))
        return false;
    if (!windowManager)
        return true;

    windowManager_ = std::make_unique<QProcess>();
    // The window manager reads no settings of the person running the tests.
    QProcessEnvironment managerEnvironment = ToolEnvironment();
    // HOME and XDG_CONFIG_HOME point into the test's temporary home, so openbox reads its
    // configuration from there.
    managerEnvironment.insert("HOME", home_.path());
    managerEnvironment.insert("XDG_CONFIG_HOME", home_.filePath(".config"));
    windowManager_->setProcessEnvironment(managerEnvironment);
    windowManager_->setProcessChannelMode(QProcess::MergedChannels);
    windowManager_->setStandardOutputFile(screenshots_ + "/openbox.log");
    windowManager_->start("openbox", {"--sm-disable"});
    if (!windowManager_->waitForStarted(10000)) {
        error_ = "openbox does not start (package openbox)";
        return false;
    }
    // openbox counts as ready once the root window's _NET_SUPPORTED property lists
    // _NET_WM_MOVERESIZE.
    if (WaitFor(
            [this] {
                return RunTool("xprop", {"-root", "_NET_SUPPORTED"}, ToolEnvironment())
                    .contains("_NET_WM_MOVERESIZE");
            },
            20000))
        return true;
    error_ = "openbox did not announce that it moves windows on request";
    return false;
}

bool Desktop::SetFontResolution(int dotsPerInch) {
    // Without the C preprocessor, which xrdb otherwise runs over its input.
    QProcess xrdb;
    xrdb.setProcessEnvironment(ToolEnvironment());
    xrdb.start("xrdb", {"-nocpp", "-merge"});
    xrdb.write(QStringLiteral("Xft.dpi: %1\n").arg(dotsPerInch).toLatin1());
    xrdb.closeWriteChannel();
    // xrdb -query separates the name and value with a tab, so for 96 the text looked for is
    // "Xft.dpi:" followed by a tab and 96.
    const QByteArray wanted = QStringLiteral("Xft.dpi:\t%1").arg(dotsPerInch).toLatin1();
    // Success needs both a clean exit of the merge and the value read back from the server.
    if (xrdb.waitForFinished(10000) && xrdb.exitCode() == 0 &&
        RunTool("xrdb", {"-query"}, ToolEnvironment()).contains(wanted))
        return true;
    error_ = "xrdb did not set Xft.dpi (package x11-xserver-utils): " +
             QString::fromLocal8Bit(xrdb.readAllStandardError());
    return false;
}

// Uses a server that pactl already reaches and launches one of the test's own only when none
// answers. A server without any sink gets a null sink, and its module number is kept for the
// destructor to unload. The address is taken from the "Server String" line of pactl info.
bool Desktop::StartSoundServer() {
    if (RunTool("pactl", {"info"}, ToolEnvironment()).isNull())
        LaunchOwnSoundServer();
    const QByteArray info = RunTool("pactl", {"info"}, ToolEnvironment());
    if (info.isNull()) {
        error_ = "no sound server answers and PulseAudio did not start";
        if (pulseaudio_)
            error_ += ": " + QString::fromLocal8Bit(pulseaudio_->readAllStandardOutput());
        return false;
    }
    if (RunTool("pactl", {"list", "short", "sinks"}, ToolEnvironment()).trimmed().isEmpty())
        loadedSinkModule_ = QString::fromLatin1(
            RunTool("pactl", {"load-module", "module-null-sink", "sink_name=orvalen_e2e"},
                    ToolEnvironment())
                .trimmed());
    // The program runs with a runtime folder of its own, and so is told where the server is.
    const QRegularExpression serverLine(QStringLiteral("^Server String: (.+)$"),
                                        QRegularExpression::MultilineOption);
    const QString server = serverLine.match(QString::fromUtf8(info)).captured(1).trimmed();
    if (server.isEmpty()) {
        error_ = "pactl info names no server: " + QString::fromUtf8(info);
        return false;
    }
    // A bare socket path such as /x/pulse/native becomes "unix:/x/pulse/native"; a string that
    // does not start with '/' is passed on unchanged.
    pulseServer_ = server.startsWith('/') ? "unix:" + server : server;
    return true;
}

void Desktop::LaunchOwnSoundServer() {
    // A server of this test's own, on a socket in its own folder, with no configuration
    // but the null sink. As root it warns that it is not meant for root and runs.
    const QString socket = home_.filePath("sound/native");
    QProcessEnvironment soundEnvironment = ToolEnvironment();
    soundEnvironment.insert("HOME", home_.path());
    soundEnvironment.insert("XDG_RUNTIME_DIR", home_.filePath("sound"));
    pulseaudio_ = std::make_unique<QProcess>();
    pulseaudio_->setProcessEnvironment(soundEnvironment);
    // Its warnings (root, no cookie, no D-Bus) are kept for when it does not start.
    pulseaudio_->setProcessChannelMode(QProcess::MergedChannels);
    // -n skips the default configuration script, so only the two --load modules are loaded.
    pulseaudio_->start("pulseaudio", {"--daemonize=no", "--exit-idle-time=-1", "-n",
                                      "--load=module-null-sink sink_name=null",
                                      "--load=module-native-protocol-unix socket=" + socket});
    // Set before the wait, so the pactl inside WaitFor, through ToolEnvironment, asks this new
    // server. Whether it answered in time is not checked here; callers run pactl info themselves.
    pulseServer_ = "unix:" + socket;
    WaitFor([this] { return !RunTool("pactl", {"info"}, ToolEnvironment()).isNull(); }, 10000);
}

// Restarts only a server this test launched itself. It refuses when a sink module was loaded into
// a server the test did not start, because then the test's sound goes elsewhere.
bool Desktop::StartOwnSoundServer() {
    if (!pulseaudio_ || pulseaudio_->state() == QProcess::NotRunning) {
        if (!loadedSinkModule_.isEmpty()) {
            error_ = "the test plays to a sound server that is not its own";
            return false;
        }
        // A server killed before leaves its socket and its pid file behind; the new one
        // finds that nothing answers there and takes both over.
        LaunchOwnSoundServer();
    }
    if (!RunTool("pactl", {"info"}, ToolEnvironment()).isNull())
        return true;
    error_ = "PulseAudio did not start: " + QString::fromLocal8Bit(pulseaudio_->readAll());
    return false;
}

// kill() rather than terminate(), so the server ends without a clean shutdown. Returns false when
// no server of the test's own is running.
bool Desktop::KillOwnSoundServer() {
    if (!pulseaudio_ || pulseaudio_->state() == QProcess::NotRunning)
        return false;
    pulseaudio_->kill();
    return pulseaudio_->waitForFinished(10000);
}

// The test's own environment plus the display and, once known, the sound server. Before
// StartDisplay, DISPLAY is set to an empty value.
QProcessEnvironment Desktop::ToolEnvironment() const {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    if (!pulseServer_.isEmpty())
        environment.insert("PULSE_SERVER", pulseServer_);
    return environment;
}

// Everything the tools see, plus a home, XDG folders and a WINDIR inside the temporary home, so
// the program reads and writes no real user settings. QT_QPA_PLATFORM forces the X11 plugin onto
// the Xvfb display, and COMSPEC is dropped from what was inherited.
QProcessEnvironment Desktop::ProgramEnvironment() const {
    QProcessEnvironment environment = ToolEnvironment();
    const QDir home(home_.path());
    environment.insert("QT_QPA_PLATFORM", "xcb");
    environment.insert("HOME", home.path());
    environment.insert("XDG_RUNTIME_DIR", home.filePath("runtime"));
    environment.insert("XDG_CONFIG_HOME", home.filePath(".config"));
    environment.insert("XDG_DATA_HOME", home.filePath(".local/share"));
    environment.insert("XDG_CACHE_HOME", home.filePath(".cache"));
    environment.insert("WINDIR", Windows());
    environment.remove("COMSPEC");
    return environment;
}

bool Desktop::MakeApplicationFolder(const QString& program) {
    if (!application_.isValid()) {
        error_ = "no temporary folder for the application";
        return false;
    }
    // folder_ holds the resolved path, with no symbolic links, and every later file call builds on
    // it.
    folder_ = QDir(application_.path()).canonicalPath();
    const QString copy = folder_ + "/orvalen";
    // QFile::copy does not overwrite, so a second call for the same Desktop fails here.
    if (!QFile::copy(program, copy) ||
        !QFile::setPermissions(copy, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner)) {
        error_ = "the program " + program + " cannot be copied to " + copy;
        return false;
    }
    return true;
}

bool Desktop::AddPackage(const QByteArray& package) {
    // Needs MakeApplicationFolder first, for folder_. The log lines from fixtures::InstalledLog
    // are joined with CRLF, and a final CRLF ends the last one.
    if (!fixtures::WriteBytes(folder_ + "/tembal.exe", package) ||
        !fixtures::WriteBytes(folder_ + "/ST6UNST.LOG",
                              fixtures::InstalledLog(folder_).join("\r\n").toUtf8() + "\r\n")) {
        error_ = "the package and the uninstall log cannot be written to " + folder_;
        return false;
    }
    return true;
}

bool Desktop::CopyFolder(const QString& source, const QString& name) {
    const QDir target(folder_ + "/" + name);
    if (!QDir().mkpath(target.path())) {
        error_ = "cannot make " + target.path();
        return false;
    }
    // Only plain files at the top of source are copied; subfolders are not, and a file that
    // already exists in the target makes the copy fail.
    for (const QString& file : QDir(source).entryList(QDir::Files)) {
        if (!QFile::copy(source + "/" + file, target.filePath(file))) {
            error_ = "cannot copy " + source + "/" + file;
            return false;
        }
    }
    return true;
}

std::unique_ptr<Program> Desktop::StartProgram(const QString& workingDirectory) const {
    return e2e::StartProgram(*this, ProgramEnvironment(), workingDirectory);
}

QByteArray Desktop::Xdotool(const QStringList& arguments) const {
    return RunTool("xdotool", arguments, ToolEnvironment());
}

QStringList Desktop::VisibleWindowIds(const QString& titlePattern) const {
    // xdotool walks the whole window tree; a window destroyed during the walk (a message box
    // answered, the set-up window closing behind the main one) ends it with an X error and
    // no list at all. Such a search says nothing about the windows, so it is made again.
    constexpr int Attempts = 50;
    QByteArray errors;
    for (int attempt = 0; attempt < Attempts; ++attempt) {
        // It ends with 1, and says nothing, when no window matches.
        const QByteArray found =
            RunTool("xdotool", {"search", "--onlyvisible", "--name", titlePattern},
                    ToolEnvironment(), 10000, &errors);
        // A clean search is parsed even when it failed: with no window matching, xdotool exits
        // with 1, RunTool returns null, and the single empty piece of its split is skipped, giving
        // an empty list.
        if (!errors.contains("X Error")) {
            QStringList ids;
            for (const QByteArray& id : found.split('\n'))
                if (!id.trimmed().isEmpty())
                    ids.append(QString::fromLatin1(id.trimmed()));
            return ids;
        }
        QTest::qWait(20);
    }
    // After 50 searches that each hit an X error, an empty list is returned, as if no window were
    // visible.
    qWarning("xdotool search on %s failed %d times: %s", qPrintable(display_), Attempts,
             errors.constData());
    return {};
}

// Titles are read one window at a time; a window that is gone by then gives an empty title rather
// than an error.
QList<Window> Desktop::VisibleWindows() const {
    QList<Window> windows;
    for (const QString& id : VisibleWindowIds()) {
        const QByteArray name = Xdotool({"getwindowname", id});
        windows.append({id, QString::fromUtf8(name).trimmed()});
    }
    return windows;
}

// Returns the id of the first visible window whose title matches, or an empty string on timeout.
// seen, when given, collects every distinct title met across all polls for error messages.
QString Desktop::WaitForWindow(const QRegularExpression& title, int timeoutMs,
                               QStringList* seen) const {
    QString found;
    WaitFor(
        [&] {
            for (const Window& window : VisibleWindows()) {
                if (seen && !seen->contains(window.title))
                    seen->append(window.title);
                if (title.match(window.title).hasMatch()) {
                    found = window.id;
                    return true;
                }
            }
            return false;
        },
        timeoutMs);
    return found;
}

QString Desktop::WaitForWindow(const QString& title, int timeoutMs) const {
    return WaitForWindow(QRegularExpression(title), timeoutMs);
}

// missing is written only when no window appears, and it must then be non-null. It lists the
// titles seen, whether the program still runs or its exit code, and its output so far.
QString Desktop::WaitForProgramWindow(const QRegularExpression& title, Program& program,
                                      QString* missing) const {
    QStringList seen;
    const QString window = WaitForWindow(title, StartTimeoutMs, &seen);
    if (window.isEmpty())
        *missing = QStringLiteral("no window titled %1 among [%2]; the program %3; its output: %4")
                       .arg(title.pattern(), seen.join(", "),
                            program.state() == QProcess::NotRunning
                                ? QStringLiteral("ended with %1").arg(program.exitCode())
                                : QStringLiteral("runs"),
                            program.Output());
    return window;
}

bool Desktop::IsVisible(const QString& window) const {
    return VisibleWindowIds().contains(window);
}

bool Desktop::WaitUntilHidden(const QString& window, int timeoutMs) const {
    return WaitFor([&] { return !IsVisible(window); }, timeoutMs);
}

QRect Desktop::Geometry(const QString& window) const {
    const QByteArray shell = Xdotool({"getwindowgeometry", "--shell", window});
    // Starts far off screen with zero size, so a window xdotool cannot describe gives a plainly
    // impossible rectangle. moveLeft and moveTop keep the size and setWidth and setHeight keep the
    // corner, so the lines may come in any order.
    QRect geometry(-100000, -100000, 0, 0);
    for (const QByteArray& line : shell.split('\n')) {
        if (line.startsWith("X="))
            geometry.moveLeft(line.mid(2).toInt());
        if (line.startsWith("Y="))
            geometry.moveTop(line.mid(2).toInt());
        if (line.startsWith("WIDTH="))
            geometry.setWidth(line.mid(6).toInt());
        if (line.startsWith("HEIGHT="))
            geometry.setHeight(line.mid(7).toInt());
    }
    return geometry;
}

QPoint Desktop::Position(const QString& window) const {
    return Geometry(window).topLeft();
}

qint64 Desktop::WindowPid(const QString& window) const {
    const QByteArray pid = Xdotool({"getwindowpid", window}).trimmed();
    // -1 when xdotool prints nothing, as for a window that names no process or a failed call.
    return pid.isEmpty() ? -1 : pid.toLongLong();
}

void Desktop::MoveWindow(const QString& window, QPoint to) const {
    Xdotool({"windowmove", window, QString::number(to.x()), QString::number(to.y())});
}

// at is relative to the window's top-left as xdotool reports it. The pointer moves to that screen
// point before the click, so the click lands wherever the pointer then is.
void Desktop::Click(const QString& window, QPoint at, int button) const {
    const QPoint point = Position(window) + at;
    Xdotool({"mousemove", QString::number(point.x()), QString::number(point.y())});
    Xdotool({"click", QString::number(button)});
}

// The pauses let the program see the move, the press, each motion and the release as separate
// events. The motion goes in five equal steps; for example, by = (100, 50) moves 20, 10 five
// times. "--" keeps negative offsets from being read as options.
void Desktop::Drag(const QString& window, QPoint from, int button, QPoint by) const {
    const QPoint start = Position(window) + from;
    Xdotool({"mousemove", QString::number(start.x()), QString::number(start.y())});
    QTest::qWait(200);
    Xdotool({"mousedown", QString::number(button)});
    QTest::qWait(200);
    const int steps = 5;
    for (int step = 0; step < steps; ++step) {
        Xdotool({"mousemove_relative", "--", QString::number(by.x() / steps),
                 QString::number(by.y() / steps)});
        QTest::qWait(100);
    }
    Xdotool({"mouseup", QString::number(button)});
    QTest::qWait(500);
}

void Desktop::Key(const QString& window, const QString& keys) const {
    // --sync waits until the focus has really moved, and --clearmodifiers lifts held modifier keys
    // while the keys are sent.
    Xdotool({"windowfocus", "--sync", window});
    Xdotool({"key", "--clearmodifiers", keys});
}

void Desktop::Minimise(const QString& window) const {
    Xdotool({"windowminimize", "--sync", window});
}

void Desktop::Activate(const QString& window) const {
    Xdotool({"windowactivate", "--sync", window});
}

QString Desktop::ActiveWindow() const {
    return QString::fromLatin1(Xdotool({"getactivewindow"}).trimmed());
}

// A failed import gives a null array, which QImage::fromData turns into a null image.
QImage Desktop::Screenshot(const QString& window) const {
    // PPM: quicker to write and read than PNG, for the tests that watch a window closely.
    return QImage::fromData(RunTool("import", {"-window", window, "ppm:-"}, ToolEnvironment()),
                            "PPM");
}

QImage Desktop::SaveScreenshot(const QString& step, const QString& window) const {
    // Saved as PNG under the step's name in the screenshot folder; a null picture is not saved but
    // is still returned.
    const QImage picture = Screenshot(window);
    if (!picture.isNull())
        picture.save(screenshots_ + "/" + step + ".png", "PNG");
    return picture;
}

// Returns the first screenshot that stayed the same for stillMs, or a null image after timeoutMs.
// Any change or failed shot restarts the still clock, so with stillMs 1000 and the 100 ms polls,
// about ten identical shots must follow the last change.
QImage Desktop::WaitUntilStill(const QString& window, int stillMs, int timeoutMs) const {
    QImage last = Screenshot(window);
    QElapsedTimer still, waited;
    still.start();
    for (waited.start(); waited.elapsed() < timeoutMs; QTest::qWait(100)) {
        const QImage now = Screenshot(window);
        if (now.isNull() || now != last) {
            last = now;
            still.restart();
        } else if (still.elapsed() >= stillMs) {
            return now;
        }
    }
    return QImage();
}

int Desktop::SinkInputsOf(qint64 pid) const {
    const QByteArray list = RunTool("pactl", {"list", "sink-inputs"}, ToolEnvironment());
    // -1 when pactl fails, so a failure is not mistaken for a process with no streams.
    return list.isNull() ? -1 : SinkInputsIn(list, pid).size();
}

QList<int> Desktop::SinkInputNumbers(qint64 pid) const {
    // A failing pactl gives the same empty list as a process with no streams.
    return SinkInputsIn(RunTool("pactl", {"list", "sink-inputs"}, ToolEnvironment()), pid);
}

// Windows titled exactly "Orvalen" are taken as the program's message boxes. Only the first one
// answered over this object's life is photographed, and Return presses the focused button. It
// handles at most one box per call and waits for it to close before returning.
bool MessageAnswerer::AnswerOne(const QString& screenshot) {
    static const QRegularExpression messageTitle(QStringLiteral("^Orvalen$"));
    for (const Window& window : desktop_.VisibleWindows()) {
        if (!messageTitle.match(window.title).hasMatch())
            continue;
        if (count_++ == 0)
            desktop_.SaveScreenshot(screenshot);
        desktop_.Key(window.id, "Return");
        desktop_.WaitUntilHidden(window.id, ReactTimeoutMs);
        return true;
    }
    return false;
}

// Keeps answering until quietMs pass with no box, the program ends, or count_ passes most. count_
// runs across calls, so with most 3 it answers while count_ is 0 to 3 and stops after the fourth
// box in all.
void MessageAnswerer::Settle(const Program& program, int quietMs, int most,
                             const QString& screenshot) {
    QElapsedTimer quiet;
    quiet.start();
    while (quiet.elapsed() < quietMs && program.state() != QProcess::NotRunning && count_ <= most) {
        if (AnswerOne(screenshot))
            quiet.restart();
        else
            QTest::qWait(100);
    }
}

}  // namespace e2e

namespace e2e {

// Starts the copy in the application folder, in that folder unless another working directory is
// given. Standard error is merged so Output shows both channels. It does not wait for the start to
// succeed.
std::unique_ptr<Program> StartProgram(const Desktop& desktop,
                                      const QProcessEnvironment& environment,
                                      const QString& workingDirectory) {
    const QString folder = desktop.ApplicationFolder();
    auto program = std::make_unique<Program>();
    program->setProcessEnvironment(environment);
    program->setWorkingDirectory(workingDirectory.isEmpty() ? folder : workingDirectory);
    program->setProcessChannelMode(QProcess::MergedChannels);
    program->start(folder + "/orvalen", QStringList());
    return program;
}

// Fills Files/ with a TexImage.dat of 12800 spaces, a coltex.txt of four "FFFFFF00FFFF" and
// "C0C0C0", and nine 40x40 pictures of one colour, saved as PNG under names ending ".i". Returns
// false at the first file that cannot be written.
bool AddQuietFiles(const QString& applicationFolder) {
    const QString files = applicationFolder + "/Files/";
    if (!QDir().mkpath(files) ||
        !fixtures::WriteBytes(files + "TexImage.dat", QByteArray(64 * 200, ' ')) ||
        !fixtures::WriteBytes(files + "coltex.txt",
                              QByteArray("FFFFFF00FFFF").repeated(4) + "C0C0C0"))
        return false;
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(QColor(204, 168, 82));
    for (const char* name :
         {"9900", "9901", "0025", "0026", "0027", "0028", "0029", "0030", "0059"})
        if (!picture.save(files + name + ".i", "PNG"))
            return false;
    return true;
}

namespace {

const QString RegistryService = QStringLiteral("org.a11y.atspi.Registry");

// Whether the bus at the address answers and `asked` holds of it, on a connection of its own
// that is closed again.
bool Answers(const QString& address, const std::function<bool(QDBusConnection&)>& asked) {
    // One fixed connection name serves every probe; the inner block ends the QDBusConnection
    // object before disconnectFromBus drops the named connection, so the next probe connects
    // afresh.
    const QString name = QStringLiteral("orvalen-e2e-probe");
    bool answered = false;
    {
        QDBusConnection bus = QDBusConnection::connectToBus(address, name);
        answered = bus.isConnected() && asked(bus);
    }
    QDBusConnection::disconnectFromBus(name);
    return answered;
}

}  // namespace

// Stops the processes in the reverse order of their start: registry, launcher, then the bus
// itself.
SessionBus::~SessionBus() {
    Stop(registry_.get());
    Stop(launcher_.get());
    Stop(daemon_.get());
}

// The program's environment with the session bus address of this object, which every process
// started by SessionBus shares.
QProcessEnvironment SessionBus::BusEnvironment() const {
    QProcessEnvironment environment = desktop_.ProgramEnvironment();
    // The launcher is given no display, so that it names its bus on the session bus alone,
    // where the program looks for it.
    environment.remove("DISPLAY");
    environment.remove("AT_SPI_BUS_ADDRESS");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    return environment;
}

// Must run before StartAccessibility and ProgramEnvironment, which use address_. The daemon counts
// as ready once a plain connection to the address succeeds.
bool SessionBus::Start() {
    // At the usual place of a session bus: the runtime folder's "bus".
    address_ = "unix:path=" + desktop_.ProgramEnvironment().value("XDG_RUNTIME_DIR") + "/bus";
    daemon_ = std::make_unique<QProcess>();
    daemon_->setProcessEnvironment(BusEnvironment());
    daemon_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    daemon_->start("dbus-daemon",
                   {"--session", "--address=" + address_, "--nofork", "--nopidfile"});
    if (!daemon_->waitForStarted(10000)) {
        error_ = "dbus-daemon does not start (package dbus-daemon)";
        return false;
    }
    if (WaitFor([this] { return Answers(address_, [](QDBusConnection&) { return true; }); }, 20000))
        return true;
    error_ = "the session bus does not answer at " + address_;
    return false;
}

// Needs Start first. accessibilityAddress_ is set from the first argument of every reply while
// polling, and the check below relies on it staying empty when no reply came.
bool SessionBus::StartAccessibility() {
    launcher_ = std::make_unique<QProcess>();
    launcher_->setProcessEnvironment(BusEnvironment());
    launcher_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher_->start(E2E_ATSPI_BUS_LAUNCHER, {"--launch-immediately"});
    if (!launcher_->waitForStarted(10000)) {
        error_ = "the accessibility bus launcher does not start (package at-spi2-core)";
        return false;
    }
    WaitFor(
        [this] {
            return Answers(address_, [this](QDBusConnection& session) {
                QDBusMessage call = QDBusMessage::createMethodCall("org.a11y.Bus", "/org/a11y/bus",
                                                                   "org.a11y.Bus", "GetAddress");
                // Asked before the launcher is on the bus, the bus would start another.
                call.setAutoStartService(false);
                const QDBusMessage reply = session.call(call);
                accessibilityAddress_ = reply.arguments().value(0).toString();
                return reply.type() == QDBusMessage::ReplyMessage;
            });
        },
        20000);
    if (accessibilityAddress_.isEmpty()) {
        error_ = "the accessibility bus did not start";
        return false;
    }

    // The registry is started here rather than by the bus on demand, so that it ends with
    // the test.
    registry_ = std::make_unique<QProcess>();
    registry_->setProcessEnvironment(BusEnvironment());
    registry_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    registry_->start(E2E_ATSPI_REGISTRY, QStringList());
    if (!registry_->waitForStarted(10000)) {
        error_ = "the accessibility registry does not start (package at-spi2-core)";
        return false;
    }
    // The registry counts as ready once its well-known name is registered on the accessibility bus
    // itself, not on the session bus.
    if (WaitFor(
            [this] {
                return Answers(accessibilityAddress_, [](QDBusConnection& a11y) {
                    return a11y.interface()->isServiceRegistered(RegistryService).value();
                });
            },
            20000))
        return true;
    error_ = "the accessibility registry did not come onto its bus";
    return false;
}

// Needs Start first for address_. The always-on flag is set only after StartAccessibility has
// found the accessibility bus.
QProcessEnvironment SessionBus::ProgramEnvironment() const {
    QProcessEnvironment environment = desktop_.ProgramEnvironment();
    environment.insert("DBUS_SESSION_BUS_ADDRESS", address_);
    // The program finds the accessibility bus through the session bus's org.a11y.Bus, as
    // on a desktop (an AT_SPI_BUS_ADDRESS of its own keeps Qt 6.4 off the registry).
    environment.remove("AT_SPI_BUS_ADDRESS");
    // Without a screen reader running, Qt keeps its bridge off.
    if (!accessibilityAddress_.isEmpty())
        environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    return environment;
}

}  // namespace e2e
