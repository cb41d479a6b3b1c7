// The built program as a screen reader meets it: on an X server of the test's own, with a
// private D-Bus session bus and the AT-SPI accessibility bus and registry started here, the
// test reads the program's accessibility tree over AT-SPI with QtDBus, as Orca does: the
// picture buttons and the options are there with their Spanish names, roles and
// descriptions. Then it presses Start through the button's AT-SPI action and hears, for each
// bead the marker moves to, the notification that speaks the place and the new description
// of the bead picture.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QProcess>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "tests/fixtures/WavFixtures.h"

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);
const QString BusLauncher = QStringLiteral("/usr/libexec/at-spi-bus-launcher");
const QString Registry = QStringLiteral("/usr/libexec/at-spi2-registryd");

const QString RegistryService = QStringLiteral("org.a11y.atspi.Registry");
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString DesktopPath = QStringLiteral("/org/a11y/atspi/accessible/root");

// Generous: the sanitizer build starts slowly on a busy machine.
constexpr int StartTimeoutMs = 60000;

// A missing tool is a failure in CI, where test.sh installs everything, and a skip on a
// machine that lacks it.
#define REQUIRE_TOOL(present, tool, package)                                       \
    do {                                                                           \
        if (!(present)) {                                                          \
            if (qEnvironmentVariableIsSet("CI"))                                   \
                QFAIL(tool " is missing (package " package ")");                   \
            QSKIP(tool " is missing here (package " package                        \
                       "): there is no accessibility bus to read the program on"); \
        }                                                                          \
    } while (false)

void Stop(QProcess* process) {
    if (!process || process->state() == QProcess::NotRunning)
        return;
    process->terminate();
    if (!process->waitForFinished(10000)) {
        process->kill();
        process->waitForFinished(5000);
    }
}

// Starts a process and reads the first line it writes, or an empty line at the timeout.
QString StartAndReadLine(QProcess* process, const QString& program, const QStringList& arguments,
                         const QProcessEnvironment& environment) {
    process->setProcessEnvironment(environment);
    process->start(program, arguments);
    if (!process->waitForStarted(10000))
        return {};
    QByteArray line;
    QElapsedTimer waited;
    for (waited.start(); !line.contains('\n') && waited.elapsed() < 20000;) {
        process->waitForReadyRead(500);
        line += process->readAllStandardOutput();
    }
    return QString::fromLocal8Bit(line.left(line.indexOf('\n'))).trimmed();
}

// An object of the accessibility tree: the bus name of its application and its path.
struct Ref {
    QString service;
    QString path;
};

// One object as a screen reader presents it.
struct Node {
    Ref ref;
    QString name;
    QString role;
    QString description;
};

}  // namespace

// Keeps the AT-SPI events the program sends, each read out at once.
class EventLog : public QObject {
    Q_OBJECT
public:
    explicit EventLog(QDBusConnection bus) : bus_(bus) {}
    QStringList notifications;  // names of the notifications shown, in order
    QStringList descriptions;   // new descriptions of the bead picture, in order
    QString beadPicture;        // its path

public slots:
    void StateChanged(const QDBusMessage& message);
    void PropertyChange(const QDBusMessage& message);

private:
    QDBusConnection bus_;
};

class tst_AccessibilityTree : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void cleanupTestCase();
    void ControlsAppearWithSpanishNames_data();
    void ControlsAppearWithSpanishNames();
    void StartPressedThroughAtSpiSpeaksEveryBead();

private:
    void FindSoundServer();
    void StartBuses();
    void MakeApplicationFolder();
    void StartProgram();
    QList<Node> Tree() const;

    QTemporaryDir runtime_;
    QTemporaryDir application_;
    std::unique_ptr<QProcess> xvfb_, sessionBus_, launcher_, registry_, program_;
    QString display_, sessionAddress_, a11yAddress_, pulseServer_;
    QList<Node> tree_;
};

namespace {

QDBusMessage Call(const QDBusConnection& bus, const Ref& ref, const QString& interface,
                  const QString& method, const QVariantList& arguments = {}) {
    QDBusMessage call = QDBusMessage::createMethodCall(ref.service, ref.path, interface, method);
    call.setArguments(arguments);
    return bus.call(call, QDBus::Block, 5000);
}

QString Property(const QDBusConnection& bus, const Ref& ref, const QString& name) {
    const QDBusMessage reply = Call(bus, ref, QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("Get"), {AccessibleInterface, name});
    return reply.arguments().value(0).value<QDBusVariant>().variant().toString();
}

QString RoleName(const QDBusConnection& bus, const Ref& ref) {
    return Call(bus, ref, AccessibleInterface, QStringLiteral("GetRoleName"))
        .arguments()
        .value(0)
        .toString();
}

QList<Ref> Children(const QDBusConnection& bus, const Ref& ref) {
    const QDBusMessage reply = Call(bus, ref, AccessibleInterface, QStringLiteral("GetChildren"));
    QList<Ref> children;
    if (reply.type() != QDBusMessage::ReplyMessage)
        return children;
    const QDBusArgument list = reply.arguments().value(0).value<QDBusArgument>();
    list.beginArray();
    while (!list.atEnd()) {
        QString service;
        QDBusObjectPath path;
        list.beginStructure();
        list >> service >> path;
        list.endStructure();
        children.append({service, path.path()});
    }
    list.endArray();
    return children;
}

QDBusConnection A11yBus(const QString& address) {
    return QDBusConnection::connectToBus(address, QStringLiteral("orvalen-a11y"));
}

}  // namespace

void EventLog::StateChanged(const QDBusMessage& message) {
    const QVariantList args = message.arguments();
    if (args.value(0).toString() != QLatin1String("showing") || args.value(1).toInt() != 1)
        return;
    const Ref source{message.service(), message.path()};
    if (RoleName(bus_, source) == QLatin1String("notification"))
        notifications.append(Property(bus_, source, QStringLiteral("Name")));
}

void EventLog::PropertyChange(const QDBusMessage& message) {
    if (message.arguments().value(0).toString() != QLatin1String("accessible-description") ||
        message.path() != beadPicture)
        return;
    descriptions.append(
        Property(bus_, {message.service(), message.path()}, QStringLiteral("Description")));
}

void tst_AccessibilityTree::initTestCase() {
    QVERIFY(QFile::exists(Program));
    QVERIFY(runtime_.isValid() && application_.isValid());
    REQUIRE_TOOL(!QStandardPaths::findExecutable("Xvfb").isEmpty(), "Xvfb", "xvfb");
    REQUIRE_TOOL(!QStandardPaths::findExecutable("dbus-daemon").isEmpty(), "dbus-daemon",
                 "dbus-daemon");
    REQUIRE_TOOL(QFile::exists(BusLauncher), "at-spi-bus-launcher", "at-spi2-core");
    REQUIRE_TOOL(QFile::exists(Registry), "at-spi2-registryd", "at-spi2-core");
    FindSoundServer();
    if (QTest::currentTestFailed())
        return;
    StartBuses();
    if (QTest::currentTestFailed())
        return;
    MakeApplicationFolder();
    if (QTest::currentTestFailed())
        return;
    StartProgram();
}

void tst_AccessibilityTree::cleanupTestCase() {
    QDBusConnection::disconnectFromBus(QStringLiteral("orvalen-a11y"));
    for (auto* process :
         {program_.get(), registry_.get(), launcher_.get(), sessionBus_.get(), xvfb_.get()})
        Stop(process);
}

// The program needs an audio output (test.sh starts PulseAudio with a null sink); it runs
// with a runtime folder of its own and so is told where the sound server is.
void tst_AccessibilityTree::FindSoundServer() {
    QProcess pactl;
    pactl.start("pactl", {"info"});
    const bool answered = pactl.waitForFinished(10000) && pactl.exitCode() == 0;
    const QRegularExpressionMatch server =
        QRegularExpression(QStringLiteral("^Server String: (.+)$"),
                           QRegularExpression::MultilineOption)
            .match(QString::fromLocal8Bit(pactl.readAllStandardOutput()));
    if (!answered || !server.hasMatch()) {
        if (qEnvironmentVariableIsSet("CI"))
            QFAIL("no sound server answers");
        QSKIP(
            "no sound server answers here: the program ends at once without an audio output "
            "(test.sh starts PulseAudio with a null sink)");
    }
    pulseServer_ = server.captured(1).trimmed();
    if (pulseServer_.startsWith(QLatin1Char('/')))
        pulseServer_.prepend(QStringLiteral("unix:"));
}

// An X server, a session bus, and the accessibility bus with its registry, all of this
// test's own: the program on them disturbs no desktop, and no screen reader of the
// machine's hears it.
void tst_AccessibilityTree::StartBuses() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("XDG_RUNTIME_DIR",
                       runtime_.path());  // where the bus launcher puts its socket
    environment.remove("DISPLAY");
    environment.remove("AT_SPI_BUS_ADDRESS");

    xvfb_ = std::make_unique<QProcess>();
    display_ = ":" + StartAndReadLine(xvfb_.get(), "Xvfb",
                                      {"-displayfd", "1", "-screen", "0", "1024x768x24",
                                       "-nolisten", "tcp", "-noreset"},
                                      environment);
    QVERIFY2(display_.size() > 1, "Xvfb did not say which display it took");

    sessionBus_ = std::make_unique<QProcess>();
    sessionAddress_ = StartAndReadLine(
        sessionBus_.get(), "dbus-daemon",
        {"--session", "--print-address=1", "--nofork", "--nopidfile"}, environment);
    QVERIFY2(sessionAddress_.startsWith("unix:"), "the session bus did not start");
    environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionAddress_);

    launcher_ = std::make_unique<QProcess>();
    launcher_->setProcessEnvironment(environment);
    launcher_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    launcher_->start(BusLauncher, {"--launch-immediately"});
    QVERIFY2(launcher_->waitForStarted(10000), "the accessibility bus launcher does not start");
    QDBusConnection session =
        QDBusConnection::connectToBus(sessionAddress_, QStringLiteral("orvalen-session"));
    QElapsedTimer waited;
    for (waited.start(); a11yAddress_.isEmpty() && waited.elapsed() < 20000; QTest::qWait(100)) {
        const QDBusMessage reply = session.call(QDBusMessage::createMethodCall(
            "org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus", "GetAddress"));
        if (reply.type() == QDBusMessage::ReplyMessage)
            a11yAddress_ = reply.arguments().value(0).toString();
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("orvalen-session"));
    QVERIFY2(!a11yAddress_.isEmpty(), "the accessibility bus did not start");

    // The registry is started here rather than by the bus on demand, so that it ends with
    // the test.
    registry_ = std::make_unique<QProcess>();
    registry_->setProcessEnvironment(environment);
    registry_->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    registry_->start(Registry, QStringList());
    QVERIFY2(registry_->waitForStarted(10000), "the accessibility registry does not start");
    QDBusConnection a11y = A11yBus(a11yAddress_);
    QVERIFY2(a11y.isConnected(), qPrintable(a11y.lastError().message()));
    for (waited.restart(); waited.elapsed() < 20000; QTest::qWait(100))
        if (a11y.interface()->isServiceRegistered(RegistryService))
            return;
    QFAIL("the accessibility registry did not come onto its bus");
}

// The program in a folder of its own whose Rosary scripts (every day's) play a large bead
// and a small bead, with short tones as their sounds.
void tst_AccessibilityTree::MakeApplicationFolder() {
    const QDir folder(application_.path());
    QVERIFY(QFile::copy(Program, folder.filePath("orvalen")));
    QVERIFY(QFile::setPermissions(folder.filePath("orvalen"),
                                  QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));
    QVERIFY(folder.mkpath("Files"));
    const QString files = folder.filePath("Files") + "/";
    for (int n = 1; n <= 4; ++n)
        QVERIFY(fixtures::WriteBytes(files + QStringLiteral("ros%1.gui").arg(n), "20212023"));
    QVERIFY(fixtures::WriteBytes(files + "via1.gui", "2101"));
    QVERIFY(fixtures::WriteBytes(files + "TexImage.dat", QByteArray(64 * 200, ' ')));
    QVERIFY(fixtures::WriteBytes(files + "coltex.txt",
                                 QByteArray("FFFFFF00FFFF").repeated(4) + "C0C0C0"));
    QImage picture(40, 40, QImage::Format_RGB32);
    picture.fill(QColor(204, 168, 82));
    for (const char* name :
         {"9900", "9901", "0025", "0026", "0027", "0028", "0029", "0030", "0059"})
        QVERIFY(picture.save(files + name + ".i", "PNG"));
    QVERIFY(fixtures::WriteToneWav(files + "2021.wav", 300, 440));
    QVERIFY(fixtures::WriteToneWav(files + "2023.wav", 300, 660));
}

void tst_AccessibilityTree::StartProgram() {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("DISPLAY", display_);
    environment.insert("QT_QPA_PLATFORM", "xcb");  // Qt's AT-SPI bridge lives in xcb
    environment.insert("XDG_RUNTIME_DIR", runtime_.path());
    environment.insert("DBUS_SESSION_BUS_ADDRESS", sessionAddress_);
    // The program finds the accessibility bus through the session bus's org.a11y.Bus, as
    // on a desktop (an AT_SPI_BUS_ADDRESS of its own keeps Qt 6.4 off the registry).
    environment.remove("AT_SPI_BUS_ADDRESS");
    environment.insert("PULSE_SERVER", pulseServer_);
    // As when a screen reader runs: without one, Qt keeps its bridge off.
    environment.insert("QT_LINUX_ACCESSIBILITY_ALWAYS_ON", "1");
    program_ = std::make_unique<QProcess>();
    program_->setProcessEnvironment(environment);
    program_->setWorkingDirectory(application_.path());
    program_->setProcessChannelMode(QProcess::ForwardedChannels);
    program_->start(QDir(application_.path()).filePath("orvalen"), QStringList());
    QVERIFY(program_->waitForStarted(10000));

    // The tree is read once the main window's Start button is in it.
    QElapsedTimer waited;
    for (waited.start(); waited.elapsed() < StartTimeoutMs; QTest::qWait(250)) {
        QVERIFY2(program_->state() == QProcess::Running, "the program ended");
        tree_ = Tree();
        for (const Node& node : tree_)
            if (node.name == QLatin1String("Comenzar"))
                return;
    }
    QStringList names;
    for (const Node& node : std::as_const(tree_))
        names.append(node.name + " (" + node.role + ")");
    QFAIL(qPrintable("the program's main window did not appear in the accessibility tree: " +
                     names.join(", ")));
}

QList<Node> tst_AccessibilityTree::Tree() const {
    const QDBusConnection bus = A11yBus(a11yAddress_);
    QList<Node> nodes;
    QList<Ref> pending = Children(bus, {RegistryService, DesktopPath});
    while (!pending.isEmpty() && nodes.size() < 2000) {
        const Ref ref = pending.takeFirst();
        nodes.append({ref, Property(bus, ref, QStringLiteral("Name")), RoleName(bus, ref),
                      Property(bus, ref, QStringLiteral("Description"))});
        pending += Children(bus, ref);
    }
    return nodes;
}

void tst_AccessibilityTree::ControlsAppearWithSpanishNames_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("role");
    for (const char* button :
         {"Comenzar", "Pausa", "Terminar", "Ayuda", "Salir", "Minimizar", "Cerrar"})
        QTest::newRow(button) << QString::fromUtf8(button) << "push button";
    for (const char* option : {"Santo Dorozav", "Santo Zidedivev", "Domingo", "Lunes", "Martes",
                               "Miércoles", "Jueves", "Viernes", "Sábado"})
        QTest::newRow(option) << QString::fromUtf8(option) << "radio button";
    QTest::newRow("bead picture") << "Avance de la oración"
                                  << "graphic";
    QTest::newRow("title strip") << "Barra de título"
                                 << "graphic";
}

void tst_AccessibilityTree::ControlsAppearWithSpanishNames() {
    QFETCH(QString, name);
    QFETCH(QString, role);
    // The window bears a prayer's name too: the control is the node of its role.
    QStringList seen;
    for (const Node& node : std::as_const(tree_)) {
        if (node.name == name && node.role == role) {
            QVERIFY2(!node.description.isEmpty(), "it has no description");
            return;
        }
        seen.append(node.name + " (" + node.role + ")");
    }
    QFAIL(qPrintable("not in the tree, which holds: " + seen.join(", ")));
}

void tst_AccessibilityTree::StartPressedThroughAtSpiSpeaksEveryBead() {
    QDBusConnection bus = A11yBus(a11yAddress_);
    Ref start, beadPicture;
    for (const Node& node : std::as_const(tree_)) {
        if (node.name == QLatin1String("Comenzar"))
            start = node.ref;
        if (node.name == QStringLiteral("Avance de la oración"))
            beadPicture = node.ref;
    }
    QVERIFY(!start.path.isEmpty() && !beadPicture.path.isEmpty());
    const QString idle = Property(bus, beadPicture, QStringLiteral("Description"));

    // As a screen reader does: ask the registry for the events, then listen for them.
    EventLog log(bus);
    log.beadPicture = beadPicture.path;
    const QString events = QStringLiteral("org.a11y.atspi.Event.Object");
    QVERIFY(bus.connect(QString(), QString(), events, "StateChanged", &log,
                        SLOT(StateChanged(QDBusMessage))));
    QVERIFY(bus.connect(QString(), QString(), events, "PropertyChange", &log,
                        SLOT(PropertyChange(QDBusMessage))));
    const QDBusMessage registered =
        Call(bus, {RegistryService, "/org/a11y/atspi/registry"}, "org.a11y.atspi.Registry",
             "RegisterEvent", {QStringLiteral("object:")});
    QVERIFY2(registered.type() == QDBusMessage::ReplyMessage,
             qPrintable(registered.errorMessage()));
    QTest::qWait(500);  // the program learns that someone listens

    const QDBusMessage actions = Call(bus, start, "org.a11y.atspi.Action", "GetName", {0});
    QCOMPARE(actions.arguments().value(0).toString(), QStringLiteral("Press"));
    const QDBusMessage pressed = Call(bus, start, "org.a11y.atspi.Action", "DoAction", {0});
    QVERIFY2(pressed.type() == QDBusMessage::ReplyMessage, qPrintable(pressed.errorMessage()));

    const QStringList places{"Decena 1, Padrenuestro", "Decena 1, Avemaría 1"};
    QTRY_COMPARE_WITH_TIMEOUT(log.notifications, places, 30000);
    // The prayer ends after the second bead: the picture has its own description again.
    QTRY_COMPARE_WITH_TIMEOUT(log.descriptions, (places + QStringList{idle}), 30000);
    QCOMPARE(Property(bus, beadPicture, QStringLiteral("Description")), idle);
    QVERIFY(program_->state() == QProcess::Running);
}

QTEST_MAIN(tst_AccessibilityTree)
#include "tst_AccessibilityTree.moc"
