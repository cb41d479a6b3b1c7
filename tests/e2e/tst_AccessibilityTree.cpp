// The built program as a screen reader meets it: on an X server of the test's own, with a
// private D-Bus session bus and the AT-SPI accessibility bus and registry started here, the
// test reads the program's accessibility tree over AT-SPI with QtDBus, as Orca does: the
// picture buttons and the options are there with their Spanish names, roles and
// descriptions. Then it presses Start through the button's AT-SPI action and hears, for each
// bead the marker moves to, the notification that speaks the place and the new description
// of the bead picture.
#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QFile>
#include <QtTest>
#include <algorithm>
#include <memory>

#include "tests/e2e/EndToEnd.h"
#include "tests/fixtures/Files.h"
#include "tests/fixtures/WavFixtures.h"

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);

const QString RegistryService = QStringLiteral("org.a11y.atspi.Registry");
const QString AccessibleInterface = QStringLiteral("org.a11y.atspi.Accessible");
const QString DesktopPath = QStringLiteral("/org/a11y/atspi/accessible/root");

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
    void MakeApplicationFolder();
    void StartProgram();
    QList<Node> Tree() const;

    e2e::Desktop desktop_{QStringLiteral("tst_AccessibilityTree")};
    e2e::SessionBus buses_{desktop_};
    std::unique_ptr<e2e::Program> program_;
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
    REQUIRE_TOOL("dbus-daemon", "dbus-daemon");
    REQUIRE_TOOL(E2E_ATSPI_BUS_LAUNCHER, "at-spi2-core");
    REQUIRE_TOOL(E2E_ATSPI_REGISTRY, "at-spi2-core");
    E2E_START_DESKTOP(desktop_, QSize(1024, 768), false);
    // A session bus and an accessibility bus of the test's own: no screen reader of the
    // machine hears the program.
    QVERIFY2(buses_.Start(), qPrintable(buses_.Error()));
    QVERIFY2(buses_.StartAccessibility(), qPrintable(buses_.Error()));
    MakeApplicationFolder();
    if (QTest::currentTestFailed())
        return;
    StartProgram();
}

void tst_AccessibilityTree::cleanupTestCase() {
    program_.reset();
    QDBusConnection::disconnectFromBus(QStringLiteral("orvalen-a11y"));
}

// The program in a folder of its own whose Rosary scripts (every day's) play a large bead
// and a small bead, with short tones as their sounds.
void tst_AccessibilityTree::MakeApplicationFolder() {
    QVERIFY2(desktop_.MakeApplicationFolder(Program), qPrintable(desktop_.Error()));
    QVERIFY(e2e::AddQuietFiles(desktop_.ApplicationFolder()));
    const QString files = desktop_.ApplicationFolder() + "/Files/";
    for (int n = 1; n <= 4; ++n)
        QVERIFY(fixtures::WriteBytes(files + QStringLiteral("ros%1.gui").arg(n), "20212023"));
    QVERIFY(fixtures::WriteBytes(files + "via1.gui", "2101"));
    QVERIFY(fixtures::WriteToneWav(files + "2021.wav", 300, 440));
    QVERIFY(fixtures::WriteToneWav(files + "2023.wav", 300, 660));
}

void tst_AccessibilityTree::StartProgram() {
    program_ = e2e::StartProgram(desktop_, buses_.ProgramEnvironment());
    QVERIFY2(program_->waitForStarted(10000), qPrintable(program_->errorString()));

    // The tree is read once the main window's Start button is in it.
    const bool shown = e2e::WaitFor(
        [this] {
            tree_ = Tree();
            return program_->state() != QProcess::Running ||
                   std::any_of(tree_.cbegin(), tree_.cend(), [](const Node& node) {
                       return node.name == QLatin1String("Comenzar");
                   });
        },
        e2e::StartTimeoutMs, 250);
    QVERIFY2(program_->state() == QProcess::Running,
             qPrintable("the program ended: " + program_->Output()));
    if (shown)
        return;
    QStringList names;
    for (const Node& node : std::as_const(tree_))
        names.append(node.name + " (" + node.role + ")");
    QFAIL(qPrintable("the program's main window did not appear in the accessibility tree: " +
                     names.join(", ")));
}

QList<Node> tst_AccessibilityTree::Tree() const {
    const QDBusConnection bus = A11yBus(buses_.AccessibilityAddress());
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
    QDBusConnection bus = A11yBus(buses_.AccessibilityAddress());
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
