#pragma once

// What the end-to-end tests share: an X server of the test's own (with openbox when asked),
// a sound server, a private home and runtime folder, an application folder, the program
// started in it with its output captured, xdotool to drive the windows like a person, and
// screenshots kept where a person can look at them after the run.
#include <QByteArray>
#include <QImage>
#include <QList>
#include <QPoint>
#include <QProcess>
#include <QProcessEnvironment>
#include <QRect>
#include <QRegularExpression>
#include <QSize>
#include <QStandardPaths>
#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <QtTest>
#include <functional>
#include <memory>

// A failure in CI, where test.sh installs and starts everything; a skip elsewhere. `why` is
// a QString or a C string.
#define E2E_FAIL_OR_SKIP(why)                                                              \
    do {                                                                                   \
        const QString e2eWhy = (why);                                                      \
        if (qEnvironmentVariableIsSet("CI"))                                               \
            QFAIL(qPrintable(e2eWhy));                                                     \
        QSKIP(qPrintable(e2eWhy + QStringLiteral(" here: the program cannot be driven"))); \
    } while (false)

// A missing tool is a failure in CI and a skip on a machine that lacks it.
#define REQUIRE_TOOL(tool, package)                                         \
    do {                                                                    \
        if (QStandardPaths::findExecutable(QStringLiteral(tool)).isEmpty()) \
            E2E_FAIL_OR_SKIP(tool " is missing (package " package ")");     \
    } while (false)

// The test's own X server (with openbox when `windowManager`) and a sound server, in
// initTestCase: the program ends at once without an audio output.
#define E2E_START_DESKTOP(desktop, screen, windowManager)                           \
    do {                                                                            \
        REQUIRE_TOOL("Xvfb", "xvfb");                                               \
        if (windowManager)                                                          \
            REQUIRE_TOOL("openbox", "openbox");                                     \
        QVERIFY2((desktop).StartDisplay((screen), (windowManager)),                 \
                 qPrintable((desktop).Error()));                                    \
        if (!(desktop).StartSoundServer())                                          \
            E2E_FAIL_OR_SKIP((desktop).Error() +                                    \
                             ": the program ends at once without an audio output"); \
    } while (false)

namespace e2e {

// Generous: the sanitizer build starts slowly on a busy machine.
constexpr int StartTimeoutMs = 60000;
constexpr int WaitTimeoutMs = 120000;
// How long a window may take to answer a click or a key.
constexpr int ReactTimeoutMs = 20000;

// Runs a tool to its end; its standard output, or a null array when it failed. What it
// wrote to its standard error goes to *errors, when given. A tool that does not end in
// time is stopped, and the test's log says so.
QByteArray RunTool(const QString& program, const QStringList& arguments,
                   const QProcessEnvironment& environment, int timeoutMs = 10000,
                   QByteArray* errors = nullptr);

// Asks a process to end, and kills it when it does not.
void Stop(QProcess* process);

// Polls until the condition holds or the time is up; whether it held.
bool WaitFor(const std::function<bool()>& condition, int timeoutMs, int pollMs = 100);

// Pixels of a region that differ clearly between two pictures of the same window.
int DifferingPixels(const QImage& a, const QImage& b, const QRect& region);

// The messages a program wrote to its standard error, one line each, their "\n" and "\\"
// read back.
QStringList MessagesIn(const QString& output);

// One run of the program. Its standard output and error are kept (Output()); when it is
// destroyed it is stopped, and what it wrote goes to the test's log.
class Program : public QProcess {
  public:
    Program() = default;
    ~Program() override;
    // Everything the program wrote so far, standard output and error interleaved by arrival.
    QString Output();
    // Whether it has ended within the time, or had ended before.
    bool WaitForEnd(int timeoutMs);

  private:
    QByteArray output_;
};

struct Window {
    QString id;
    QString title;
};

class Desktop {
  public:
    // Screenshots go to <screenshots folder of the build>/<testName>/, emptied first.
    explicit Desktop(const QString& testName);
    ~Desktop();
    Desktop(const Desktop&) = delete;
    Desktop& operator=(const Desktop&) = delete;

    // Why the last Start... or Make... call failed.
    QString Error() const { return error_; }

    // An X server of this test's own, whatever display the environment names, so the run
    // depends on no other program's server staying up; openbox on it when asked (it moves
    // windows on a client's request and minimises and restores them). With dotsPerInch, the
    // screen has that resolution and the desktop's fonts too (the X resource Xft.dpi, set
    // with xrdb, as desktops set it for large fonts).
    bool StartDisplay(QSize screen, bool windowManager, int dotsPerInch = 0);
    // The sound server that answers (given a null sink when it has none), or else a
    // PulseAudio with a null sink of this test's own.
    bool StartSoundServer();
    // A PulseAudio with a null sink of this test's own even when another server answers,
    // for a test that kills it (KillOwnSoundServer) and starts it again: each call starts
    // it on the same socket when it is not running. True once it answers.
    bool StartOwnSoundServer();
    // Kills the test's own sound server at once (SIGKILL), as when it crashes; whether it
    // has ended.
    bool KillOwnSoundServer();

    QString Display() const { return display_; }
    QString SoundServer() const { return pulseServer_; }
    // The private home of the programs started here; $WINDIR of the program is Windows().
    QString Home() const { return home_.path(); }
    QString Windows() const;

    // The environment of the tools: the display and the sound server.
    QProcessEnvironment ToolEnvironment() const;
    // The program's: the tools' one with the X platform, the private home, XDG folders and
    // runtime folder (so that no other copy of Orvalen on this machine takes its windows
    // over), and no COMSPEC.
    QProcessEnvironment ProgramEnvironment() const;

    // A new, empty application folder holding a copy of the program as "orvalen". The
    // program names its files by the folder it finds itself in, so the path is canonical.
    bool MakeApplicationFolder(const QString& program);
    QString ApplicationFolder() const { return folder_; }
    // The installed state before the first start: the package as "tembal.exe" and the
    // installer's uninstall log.
    bool AddPackage(const QByteArray& package);
    // A copy of a folder's files (not its subfolders) as the application folder's `name`.
    bool CopyFolder(const QString& source, const QString& name);

    // Starts the application folder's program from workingDirectory (the application
    // folder when empty). Check waitForStarted().
    std::unique_ptr<Program> StartProgram(const QString& workingDirectory = QString()) const;

    // xdotool with the test's display; its output, or a null array when it failed.
    QByteArray Xdotool(const QStringList& arguments) const;
    // The ids of the visible windows whose titles match the pattern (xdotool's --name), in
    // the order of the window tree; empty when none does.
    QStringList VisibleWindowIds(const QString& titlePattern = QStringLiteral(".")) const;
    QList<Window> VisibleWindows() const;
    // The id of the first visible window whose title matches, or empty at the timeout.
    // Every title seen on the way is added to *seen.
    QString WaitForWindow(const QRegularExpression& title, int timeoutMs,
                          QStringList* seen = nullptr) const;
    QString WaitForWindow(const QString& title, int timeoutMs) const;
    // The started program's window, within StartTimeoutMs; when none comes, *missing says
    // which windows were seen instead, whether the program still runs and what it printed.
    QString WaitForProgramWindow(const QRegularExpression& title, Program& program,
                                 QString* missing) const;
    bool WaitUntilHidden(const QString& window, int timeoutMs) const;
    bool IsVisible(const QString& window) const;
    // The window's place and size on the screen; a far-away point or an empty rectangle
    // when xdotool cannot tell.
    QPoint Position(const QString& window) const;
    QRect Geometry(const QString& window) const;
    qint64 WindowPid(const QString& window) const;
    void MoveWindow(const QString& window, QPoint to) const;
    // Moves the pointer to a point of the window and clicks the button there.
    void Click(const QString& window, QPoint at, int button = 1) const;
    // Presses a button at a point of the window, moves the pointer by steps and releases.
    void Drag(const QString& window, QPoint from, int button, QPoint by) const;
    // Gives the window the keyboard and presses the keys (xdotool names: "Return", "alt+F4").
    void Key(const QString& window, const QString& keys) const;
    void Minimise(const QString& window) const;
    void Activate(const QString& window) const;
    // The window that has the keyboard, or empty.
    QString ActiveWindow() const;

    // The window's picture (the whole screen for "root"), or a null image.
    QImage Screenshot(const QString& window = QStringLiteral("root")) const;
    // The same, also written as <step>.png into the test's screenshots folder.
    QImage SaveScreenshot(const QString& step,
                          const QString& window = QStringLiteral("root")) const;
    QString ScreenshotFolder() const { return screenshots_; }
    // The window's picture once it has stayed the same for stillMs, or a null image when it
    // keeps changing until the timeout.
    QImage WaitUntilStill(const QString& window, int stillMs, int timeoutMs) const;

    // The sound server's sink inputs that the process plays to; -1 when pactl fails.
    int SinkInputsOf(qint64 pid) const;
    // Their numbers: the server numbers each new stream above all before it.
    QList<int> SinkInputNumbers(qint64 pid) const;

  private:
    bool SetFontResolution(int dotsPerInch);
    // Starts PulseAudio with a null sink on the socket in the home's "sound" folder.
    void LaunchOwnSoundServer();

    QString error_;
    QString screenshots_;
    QTemporaryDir home_;
    QTemporaryDir application_;
    QString folder_;
    std::unique_ptr<QProcess> xvfb_;
    std::unique_ptr<QProcess> windowManager_;
    std::unique_ptr<QProcess> pulseaudio_;
    QString loadedSinkModule_;
    QString display_;
    QString pulseServer_;
};

// Answers the program's message boxes (title "Orvalen") as a person does, with Return, and
// counts them; the screen with the first one is kept as a screenshot.
class MessageAnswerer {
  public:
    explicit MessageAnswerer(Desktop& desktop) : desktop_(desktop) {}
    // Answers one message box if one is shown; true when it did.
    bool AnswerOne(const QString& screenshot);
    // Answers every message until none has come for quietMs, the program has ended, or
    // more than most have come (the program is caught in a loop of them).
    void Settle(const Program& program, int quietMs, int most, const QString& screenshot);
    int Count() const { return count_; }
    void Reset() { count_ = 0; }

  private:
    Desktop& desktop_;
    int count_ = 0;
};

}  // namespace e2e

// Where Debian's at-spi2-core keeps the accessibility bus launcher and registry (off the
// PATH): for REQUIRE_TOOL.
#define E2E_ATSPI_BUS_LAUNCHER "/usr/libexec/at-spi-bus-launcher"
#define E2E_ATSPI_REGISTRY "/usr/libexec/at-spi2-registryd"

namespace e2e {

// The application folder's program, started as Desktop::StartProgram starts it but in the
// environment given.
std::unique_ptr<Program> StartProgram(const Desktop& desktop,
                                      const QProcessEnvironment& environment,
                                      const QString& workingDirectory = QString());

// A small Files folder in the application folder that lets the program open quietly: the
// caption file, the colour table, the marker pictures and every day's opening picture. The
// scripts and sounds are the caller's.
bool AddQuietFiles(const QString& applicationFolder);

// A D-Bus session bus of the test's own, and on it, when asked, the AT-SPI accessibility bus
// and its registry, as a desktop starts them for a screen reader. A program on them reaches
// no screen saver and no screen reader of the machine. Their sockets are in the desktop's
// runtime folder.
class SessionBus {
  public:
    explicit SessionBus(const Desktop& desktop) : desktop_(desktop) {}
    ~SessionBus();
    SessionBus(const SessionBus&) = delete;
    SessionBus& operator=(const SessionBus&) = delete;

    // Why the last Start... call failed.
    QString Error() const { return error_; }
    bool Start();
    // The accessibility bus launcher and the registry (REQUIRE_TOOL E2E_ATSPI_BUS_LAUNCHER
    // and E2E_ATSPI_REGISTRY first); true once the registry is on the accessibility bus.
    bool StartAccessibility();

    QString Address() const { return address_; }
    QString AccessibilityAddress() const { return accessibilityAddress_; }
    // The desktop's program environment on this session bus; with the accessibility bus,
    // Qt's AT-SPI bridge on, as when a screen reader runs.
    QProcessEnvironment ProgramEnvironment() const;

  private:
    QProcessEnvironment BusEnvironment() const;

    const Desktop& desktop_;
    QString error_;
    QString address_;
    QString accessibilityAddress_;
    std::unique_ptr<QProcess> daemon_;
    std::unique_ptr<QProcess> launcher_;
    std::unique_ptr<QProcess> registry_;
};

}  // namespace e2e
