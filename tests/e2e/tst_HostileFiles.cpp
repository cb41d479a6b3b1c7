// The built program run end to end on damaged data: each row damages a fresh copy of the
// generated Files folder (or the uninstall log of a first start) and runs the program on
// an X server with a sound server, as a person would: it waits for the main window, says
// OK to every message, presses Start where the damage is met only while praying, and
// leaves by Exit. The program must not crash or hang, must say exactly the messages of
// the row (read from its standard error, where every message box also writes its text),
// and must leave every file of the application folder as it was, but those the row names.
#include <QDate>
#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QtTest>
#include <memory>

#include "tests/e2e/DamagedFiles.h"
#include "tests/e2e/EndToEnd.h"
#include "tests/fixtures/Files.h"
#include "tests/fixtures/Shard.h"

Q_DECLARE_METATYPE(damaged::Damage)

using damaged::Damage;
using e2e::ReactTimeoutMs;
using e2e::StartTimeoutMs;
using e2e::WaitTimeoutMs;

namespace {

const QString Program = QStringLiteral(ORVALEN_PROGRAM);
const QString BuildFolder = QStringLiteral(ORVALEN_BUILD_DIR);
const QRegularExpression MainTitle(QStringLiteral("^Santo Dorozav"));

// How long the program must stay without a new message before it counts as settled.
constexpr int QuietMs = 1500;
// More messages than this in one run: the program is caught in a loop of them.
constexpr int MostMessages = 20;

// Points of the main window (800 x 571, pixels from its top-left corner): the middle of
// the Start and Exit buttons and of the Way of the Cross option.
const QPoint StartButton(463, 55);
const QPoint ExitButton(463, 193);
const QPoint WayOfTheCross(123, 533);
// The maximise and system-menu pictures of the frame, which change only their own look.
const QPoint MaximisePicture(768, 10);
const QPoint SystemMenuPicture(9, 9);

// What the row does once the program has started.
enum Action {
    Idle,            // waits for the main window to settle, then Exit
    Pray,            // then presses Start and lets the prayer run to its first sound
    ChooseTheCross,  // then chooses the Way of the Cross
    PressFrame,      // then presses the maximise and system-menu pictures of the frame
    FirstStart,      // the first start after installation: the set-up, which must fail
};

// The messages, as the person reads them (line breaks as line feeds).
const QString CaptionMessage = QStringLiteral(
    "Se ha producido un error al leer el texto que acompaña a la imagen. Este error no impedirá "
    "que el programa siga funcionando, pero el archivo de textos de imagen falta o está "
    "corrupto.");
const QString TextMessage = QStringLiteral(
    "Se ha producido un error al leer el texto de seguimiento del Santo Dorozav. Este error no "
    "impedirá que el programa siga funcionando, pero falta algún archivo de texto o está "
    "corrupto.");
const QString SoundMessage = QStringLiteral(
    "Se ha producido un error al leer un archivo de sonido para el seguimiento del Santo "
    "Dorozav. Este error no impedirá que el programa siga funcionando, pero un archivo de "
    "sonido falta o está corrupto.");
const QString ColourMessage = QStringLiteral(
    "Se ha producido un error al leer la tabla de colores de los textos (\"coltex.txt\"). Este "
    "error no impedirá que el programa siga funcionando: los textos se mostrarán con los "
    "colores propios del programa.");

QString ScriptMessage(const QString& script) {
    return QStringLiteral(
               "Se ha producido un error al leer el guion de la oración (\"%1\"). Este error no "
               "impedirá que el programa siga funcionando, pero esta oración no se podrá "
               "comenzar mientras su archivo falte o esté corrupto.")
        .arg(script);
}

QString PictureMessage(const QString& picture) {
    return QStringLiteral(
               "Se ha producido un error al leer la imagen \"%1\". Este error no impedirá que el "
               "programa siga funcionando, pero el archivo de imagen falta o está corrupto.")
        .arg(picture);
}

QString SetUpMessage(const QString& error) {
    return QStringLiteral("No se ha podido completar la preparación de la aplicación.\n") + error;
}

// Today as the program counts it: 1 Sunday ... 7 Saturday.
int TodayIndex() {
    return QDate::currentDate().dayOfWeek() % 7 + 1;
}

QString TodaysScript() {
    static const int sets[] = {3, 1, 2, 3, 4, 2, 1};
    return QStringLiteral("ros%1.gui").arg(sets[TodayIndex() - 1]);
}

QString TodaysOpeningPicture() {
    static const char* const codes[] = {"0025", "0026", "0027", "0028", "0059", "0030", "0029"};
    return QString::fromLatin1(codes[TodayIndex() - 1]) + QStringLiteral(".i");
}

// The first step of a kind ('0' picture, '1' text, '2' sound) in today's script, as the
// name of its file.
QString FirstStepFile(char kind, const QString& extension) {
    const QByteArray script = fixtures::ReadBytes(BuildFolder + "/Files/" + TodaysScript());
    for (qsizetype at = 0; at + 4 <= script.size(); at += 4)
        if (script.at(at) == kind)
            return QString::fromLatin1(script.mid(at, 4)) + extension;
    return QString();
}

// What Start says on a script of these bytes when no step names a file that is there (as
// random codes do not): a message for each picture and text step up to the first sound
// step, where the prayer stops.
QStringList MessagesOfAScriptOfMissingSteps(const QByteArray& script) {
    QStringList messages;
    for (qsizetype at = 0; at + 4 <= script.size(); at += 4) {
        const QString code = QString::fromLatin1(script.mid(at, 4));
        switch (script.at(at)) {
            case '0':
                messages.append(PictureMessage(code + ".i"));
                break;
            case '1':
                messages.append(TextMessage);
                break;
            case '2':
                messages.append(SoundMessage);
                return messages;
            default:
                break;
        }
    }
    return messages;
}

// Gives every file and folder under the folder back its owner's write permission.
void MakeWritable(const QString& folder) {
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                         QDirIterator::Subdirectories);
    QFile::setPermissions(folder, QFile::permissions(folder) | QFileDevice::WriteOwner);
    while (entries.hasNext()) {
        const QString path = entries.next();
        QFile::setPermissions(path, QFile::permissions(path) | QFileDevice::WriteOwner);
    }
}

}  // namespace

class tst_HostileFiles : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void NeitherCrashesNorHangsNorTouchesTheData_data();
    void NeitherCrashesNorHangsNorTouchesTheData();

  private:
    // The application folder as installed: the program and, for a first start, the
    // package and the uninstall log, or else the Files and Help folders it unpacked.
    bool PrepareApplicationFolder(bool firstStart);
    // Presses Exit (again, when a message held it up) until the program has ended.
    bool EndByExit(e2e::Program& program, const QString& window, const QString& screenshot);

    e2e::Desktop desktop_{QStringLiteral("tst_HostileFiles")};
    e2e::MessageAnswerer messages_{desktop_};
    QString folder_;
};

void tst_HostileFiles::initTestCase() {
    QVERIFY(QFile::exists(Program));
    QVERIFY2(QFileInfo::exists(BuildFolder + "/Files/" + TodaysScript()),
             "the generated Files folder is missing");
    REQUIRE_TOOL("xdotool", "xdotool");
    E2E_START_DESKTOP(desktop_, QSize(1024, 768), false);
    QVERIFY2(desktop_.MakeApplicationFolder(Program), qPrintable(desktop_.Error()));
    folder_ = desktop_.ApplicationFolder();
    // The codec is registered already, so that a first start asks for no restart.
    QVERIFY(fixtures::WriteBytes(QDir(desktop_.Windows()).filePath("system.ini"),
                                 "[drivers32]\r\nmsacm.l3acm=l3codecx.acm\r\n"));
}

void tst_HostileFiles::NeitherCrashesNorHangsNorTouchesTheData_data() {
    QTest::addColumn<Damage>("damage");
    QTest::addColumn<int>("action");
    QTest::addColumn<QStringList>("messages");
    // Whether the first sound of the prayer plays (only where the row prays).
    QTest::addColumn<bool>("soundPlays");
    // The files the run may change, add or remove: paths or folders ending in "/".
    QTest::addColumn<QStringList>("mayChange");

    const QString script = "Files/" + TodaysScript();
    const QString opening = TodaysOpeningPicture();
    const QString picture = FirstStepFile('0', ".i");
    const QString text = FirstStepFile('1', ".t");
    const QString sound = FirstStepFile('2', ".wav");
    QVERIFY2(!picture.isEmpty() && !text.isEmpty() && !sound.isEmpty() && picture != opening,
             qPrintable(TodaysScript() + " starts with no picture, text and sound step"));
    const QStringList none;
    const QStringList unchanged;
    const auto row = [](const QString& name) -> QTestData& {
        return QTest::newRow(qPrintable(name));
    };

    row("intact") << damaged::None() << int(Pray) << none << true << unchanged;

    // The step script of today's Rosary, read by the load and played by Start.
    const QStringList noScript = {ScriptMessage(TodaysScript()), ScriptMessage(TodaysScript())};
    row("script missing") << damaged::Removed(script) << int(Pray) << noScript << false
                          << unchanged;
    row("script empty") << damaged::Emptied(script) << int(Pray) << noScript << false << unchanged;
    // Half a record or less counts as no record; more, as a record padded with spaces.
    row("script of 2 bytes") << damaged::CutTo(script, 2) << int(Pray) << noScript << false
                             << unchanged;
    const QByteArray paddedRecord = fixtures::ReadBytes(BuildFolder + "/" + script).left(3) + ' ';
    row("script of 3 bytes") << damaged::CutTo(script, 3) << int(Pray)
                             << MessagesOfAScriptOfMissingSteps(paddedRecord) << false << unchanged;
    row("script cut inside a record")
        << damaged::CutInsideARecord(script) << int(Pray) << none << true << unchanged;
    // Records of NUL bytes name no kind of step: the prayer skips them all and ends.
    row("script zero-filled") << damaged::ZeroFilled(script) << int(Pray) << none << false
                              << unchanged;
    const quint32 seed = 1789;
    QByteArray randomScript = fixtures::ReadBytes(BuildFolder + "/" + script);
    {
        QTemporaryDir scratch;
        QVERIFY(fixtures::WriteBytes(scratch.filePath("script"), randomScript));
        QVERIFY(damaged::RandomBytes("script", seed)(scratch.path()));
        randomScript = fixtures::ReadBytes(scratch.filePath("script"));
    }
    row("script of random bytes") << damaged::RandomBytes(script, seed) << int(Pray)
                                  << MessagesOfAScriptOfMissingSteps(randomScript) << false
                                  << unchanged;
    row("script of 32766 records") << damaged::Rewritten(script, [](const QByteArray& bytes) {
        return damaged::Repeated(bytes, 32766);
    }) << int(Pray) << none << true << unchanged;
    row("script with unknown step kinds") << damaged::Rewritten(script, damaged::WithUnknownKinds)
                                          << int(Pray) << none << true << unchanged;

    // The caption file: read for the opening picture at the load and for each picture step.
    const QString captions = QStringLiteral("Files/TexImage.dat");
    row("TexImage.dat missing") << damaged::Removed(captions) << int(Pray)
                                << QStringList{CaptionMessage, CaptionMessage} << true << unchanged;
    // Records beyond the end of the file are empty captions.
    row("TexImage.dat empty") << damaged::Emptied(captions) << int(Pray) << none << true
                              << unchanged;
    row("TexImage.dat cut inside a record")
        << damaged::CutInsideARecord(captions) << int(Idle) << none << false << unchanged;
    row("TexImage.dat zero-filled")
        << damaged::ZeroFilled(captions) << int(Idle) << none << false << unchanged;
    row("TexImage.dat of random bytes")
        << damaged::RandomBytes(captions, seed) << int(Idle) << none << false << unchanged;
    row("TexImage.dat one byte longer")
        << damaged::Appended(captions, "X") << int(Idle) << none << false << unchanged;
    row("TexImage.dat of 63 bytes")
        << damaged::CutTo(captions, 63) << int(Pray) << none << true << unchanged;

    // The colour table: read once by the load; the texts use it while praying.
    const QString colours = QStringLiteral("Files/coltex.txt");
    row("coltex.txt missing") << damaged::Removed(colours) << int(Pray)
                              << QStringList{ColourMessage} << true << unchanged;
    row("coltex.txt empty") << damaged::Emptied(colours) << int(Idle) << QStringList{ColourMessage}
                            << false << unchanged;
    row("coltex.txt of 3 bytes") << damaged::CutTo(colours, 3) << int(Idle)
                                 << QStringList{ColourMessage} << false << unchanged;
    row("coltex.txt cut inside a record")
        << damaged::CutInsideARecord(colours) << int(Pray) << none << true << unchanged;
    // Records that are not six hexadecimal digits: the first text that chooses one says so.
    row("coltex.txt zero-filled") << damaged::ZeroFilled(colours) << int(Pray)
                                  << QStringList{TextMessage} << true << unchanged;
    row("coltex.txt of random bytes") << damaged::RandomBytes(colours, seed) << int(Pray)
                                      << QStringList{TextMessage} << true << unchanged;
    row("coltex.txt of 57 bytes") << damaged::Appended(colours, "00F") << int(Idle) << none << false
                                  << unchanged;

    // The first text of the prayer.
    const QString firstText = "Files/" + text;
    row("text missing") << damaged::Removed(firstText) << int(Pray) << QStringList{TextMessage}
                        << true << unchanged;
    row("text empty") << damaged::Emptied(firstText) << int(Pray) << QStringList{TextMessage}
                      << true << unchanged;
    row("text cut inside its quotes")
        << damaged::CutInsideARecord(firstText) << int(Pray) << none << true << unchanged;
    row("text zero-filled") << damaged::ZeroFilled(firstText) << int(Pray) << none << true
                            << unchanged;
    row("text of random bytes") << damaged::RandomBytes(firstText, seed) << int(Pray) << none
                                << true << unchanged;
    row("text of 40000 characters")
        << damaged::Rewritten(firstText,
                              [](const QByteArray&) { return '"' + QByteArray(40000, 'a') + '"'; })
        << int(Pray) << QStringList{TextMessage} << true << unchanged;

    // Pictures: the opening picture of today's Rosary, met by the load, the first picture
    // of the prayer, and the rosary and stations pictures with their markers.
    const QString openingFile = "Files/" + opening;
    const QStringList noOpening = {PictureMessage(opening)};
    row("opening picture missing")
        << damaged::Removed(openingFile) << int(Idle) << noOpening << false << unchanged;
    row("opening picture empty") << damaged::Emptied(openingFile) << int(Idle) << noOpening << false
                                 << unchanged;
    // The loader shows the part of the picture that it could decode.
    row("opening picture cut in half")
        << damaged::CutInsideARecord(openingFile) << int(Idle) << none << false << unchanged;
    row("opening picture zero-filled")
        << damaged::ZeroFilled(openingFile) << int(Idle) << noOpening << false << unchanged;
    row("opening picture of random bytes")
        << damaged::RandomBytes(openingFile, seed) << int(Idle) << noOpening << false << unchanged;
    row("opening picture of 20000 x 20000 pixels")
        << damaged::Rewritten(openingFile,
                              [](const QByteArray&) { return damaged::BilevelPng(20000, 20000); })
        << int(Idle) << noOpening << false << unchanged;
    row("opening picture claiming 1000000 x 1000000 pixels")
        << damaged::Rewritten(
               openingFile,
               [](const QByteArray&) { return damaged::BitmapClaiming(1000000, 1000000); })
        << int(Idle) << noOpening << false << unchanged;
    // A picture step that does not load reads no caption; the prayer goes on.
    row("first picture of the prayer missing")
        << damaged::Removed("Files/" + picture) << int(Pray) << QStringList{PictureMessage(picture)}
        << true << unchanged;
    row("rosary picture missing") << damaged::Removed("Files/9900.i") << int(Pray)
                                  << QStringList{PictureMessage("9900.i")} << true << unchanged;
    row("rosary marker missing") << damaged::Removed("Files/9901.i") << int(Pray)
                                 << QStringList{PictureMessage("9901.i")} << true << unchanged;
    row("stations picture missing") << damaged::Removed("Files/9903.i") << int(ChooseTheCross)
                                    << QStringList{PictureMessage("9903.i")} << false << unchanged;
    row("station marker zero-filled")
        << damaged::ZeroFilled("Files/9904.i") << int(ChooseTheCross)
        << QStringList{PictureMessage("9904.i")} << false << unchanged;
    // A button keeps its last picture when its picture does not load.
    row("Start button pictures missing")
        << damaged::Both(
               damaged::Removed("Files/9930.i"),
               damaged::Both(damaged::Removed("Files/9931.i"), damaged::Removed("Files/9932.i")))
        << int(Pray) << none << true << unchanged;

    // The frame pictures, loaded when a frame picture is pressed and released.
    Damage noFramePictures = damaged::None();
    for (int number = 8005; number <= 8012; ++number)
        noFramePictures = damaged::Both(noFramePictures,
                                        damaged::Removed(QStringLiteral("Files/%1.i").arg(number)));
    row("frame pictures missing") << noFramePictures << int(PressFrame) << none << false
                                  << unchanged;

    // The first sound of the prayer.
    const QString firstSound = "Files/" + sound;
    const QStringList noSound = {SoundMessage};
    row("sound missing") << damaged::Removed(firstSound) << int(Pray) << noSound << false
                         << unchanged;
    row("sound empty") << damaged::Emptied(firstSound) << int(Pray) << noSound << false
                       << unchanged;
    row("sound cut in half") << damaged::CutInsideARecord(firstSound) << int(Pray) << none << true
                             << unchanged;
    row("sound zero-filled") << damaged::ZeroFilled(firstSound) << int(Pray) << noSound << false
                             << unchanged;
    row("sound of random bytes") << damaged::RandomBytes(firstSound, seed) << int(Pray) << noSound
                                 << false << unchanged;
    row("sound with a broken header") << damaged::Rewritten(firstSound, damaged::BrokenWaveHeader)
                                      << int(Pray) << noSound << false << unchanged;

    // Nothing of the Files folder is written: a read-only one plays as well.
    row("Files folder read-only") << damaged::ReadOnly("Files") << int(Pray) << none << true
                                  << unchanged;

    // The first start: the package unpacks Files and Help; the uninstall log is rewritten
    // last but one, before the package is deleted, so a failure there leaves the package
    // for the next start to set up again.
    const QString log = QStringLiteral("ST6UNST.LOG");
    row("ST6UNST.LOG missing at the first start")
        << damaged::Removed(log) << int(FirstStart)
        << QStringList{SetUpMessage(
               QStringLiteral("No se encuentra el archivo \"%1/ST6UNST.LOG\".").arg(folder_))}
        << false << QStringList{"Files/", "Help/"};
    row("ST6UNST.LOG read-only at the first start")
        << damaged::ReadOnly(log) << int(FirstStart)
        << QStringList{SetUpMessage(
               QStringLiteral(
                   "No se puede reemplazar el archivo \"%1/ST6UNST.LOG\" por \"%1/UNST.DAT\" "
                   "(Permission denied).")
                   .arg(folder_))}
        << false << QStringList{"Files/", "Help/", "UNST.DAT"};
}

bool tst_HostileFiles::PrepareApplicationFolder(bool firstStart) {
    MakeWritable(folder_);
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
    return desktop_.CopyFolder(BuildFolder + "/Files", "Files") &&
           desktop_.CopyFolder(BuildFolder + "/Help", "Help");
}

bool tst_HostileFiles::EndByExit(e2e::Program& program, const QString& window,
                                 const QString& screenshot) {
    QElapsedTimer sinceClick;
    bool clicked = false;
    return e2e::WaitFor(
        [&] {
            if (program.state() == QProcess::NotRunning)
                return true;
            if (messages_.AnswerOne(screenshot) || messages_.Count() > MostMessages)
                return false;
            if (!clicked || sinceClick.elapsed() > QuietMs) {
                desktop_.Click(window, ExitButton);
                clicked = true;
                sinceClick.start();
            }
            return false;
        },
        ReactTimeoutMs);
}

void tst_HostileFiles::NeitherCrashesNorHangsNorTouchesTheData() {
    SKIP_ROWS_OF_OTHER_SHARDS();
    QFETCH(Damage, damage);
    QFETCH(int, action);
    QFETCH(QStringList, messages);
    QFETCH(bool, soundPlays);
    QFETCH(QStringList, mayChange);

    QVERIFY2(PrepareApplicationFolder(action == FirstStart), qPrintable(desktop_.Error()));
    QVERIFY2(damage(folder_), "the damage could not be made");
    const damaged::Fingerprint before = damaged::Take(folder_);
    const QString screenshot = QString::fromLatin1(QTest::currentDataTag())
                                   .replace(QRegularExpression("[^A-Za-z0-9]+"), "-");
    messages_.Reset();

    std::unique_ptr<e2e::Program> program = desktop_.StartProgram();
    QVERIFY2(program->waitForStarted(10000), qPrintable(program->errorString()));
    int expectedExitCode = 0;
    if (action == FirstStart) {
        // The set-up fails after its wait of about 20 seconds and ends the program.
        expectedExitCode = 1;
        QVERIFY2(e2e::WaitFor(
                     [&] {
                         messages_.AnswerOne(screenshot);
                         return program->state() == QProcess::NotRunning;
                     },
                     WaitTimeoutMs),
                 "the first start neither failed nor ended");
    } else {
        const QString window = desktop_.WaitForWindow(MainTitle, StartTimeoutMs);
        QVERIFY2(!window.isEmpty(), qPrintable("no main window: " + program->Output()));
        messages_.Settle(*program, QuietMs, MostMessages, screenshot);
        if (action == Pray) {
            desktop_.Click(window, StartButton);
            messages_.Settle(*program, QuietMs, MostMessages, screenshot);
        } else if (action == ChooseTheCross) {
            desktop_.Click(window, WayOfTheCross);
            messages_.Settle(*program, QuietMs, MostMessages, screenshot);
        } else if (action == PressFrame) {
            desktop_.Click(window, MaximisePicture);
            desktop_.Click(window, SystemMenuPicture);
            messages_.Settle(*program, QuietMs, MostMessages, screenshot);
        }
        if (soundPlays) {
            QVERIFY2(e2e::WaitFor([&] { return desktop_.SinkInputsOf(program->processId()) > 0; },
                                  ReactTimeoutMs),
                     "the prayer did not reach its first sound");
        }
        QVERIFY2(program->state() == QProcess::Running,
                 qPrintable("the program ended by itself: " + program->Output()));
        QVERIFY2(EndByExit(*program, window, screenshot), "Exit did not end the program");
    }
    QCOMPARE(program->exitStatus(), QProcess::NormalExit);
    QCOMPARE(program->exitCode(), expectedExitCode);

    const QStringList shown = e2e::MessagesIn(program->Output());
    const QStringList differences = damaged::Differences(before, damaged::Take(folder_));
    // One line per row for the reliability record: how it ended, what it said, what changed.
    qInfo().noquote() << QStringList{QStringLiteral("ROW"),
                                     QString::fromLatin1(QTest::currentDataTag()),
                                     QStringLiteral("exit %1").arg(program->exitCode()),
                                     QStringLiteral("%1 message(s): ").arg(shown.size()) +
                                         shown.join(QStringLiteral(" / ")).replace('\n', ' '),
                                     QStringLiteral("changed: ") + (differences.isEmpty()
                                                                        ? QStringLiteral("nothing")
                                                                        : differences.join(", "))}
                             .join(QStringLiteral(" | "));
    QCOMPARE(shown, messages);

    QStringList unexpected;
    for (const QString& difference : differences) {
        const QString path = difference.section(QLatin1Char(' '), 1);
        const bool allowed =
            std::any_of(mayChange.cbegin(), mayChange.cend(), [&](const QString& may) {
                return may.endsWith(QLatin1Char('/')) ? path.startsWith(may) || path + "/" == may
                                                      : path == may;
            });
        if (!allowed)
            unexpected.append(difference);
    }
    QVERIFY2(unexpected.isEmpty(), qPrintable(unexpected.join(", ")));
}

QTEST_GUILESS_MAIN(tst_HostileFiles)
#include "tst_HostileFiles.moc"
