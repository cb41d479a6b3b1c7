// The content generator refuses content with a mistake and says which: it runs on a copy
// of data/ with one mistake made in it, and must fail naming that mistake. The copy as it
// is must pass, so that a failure is the mistake's and not the copy's.
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Source data folder. Tests only read from it; every run works on a copy in a temporary folder, so
// the real content is never changed.
const QString DataFolder = QStringLiteral(ORVALEN_SOURCE_DIR "/data");

// Copies every .txt file under the data folder into to, keeping the same subfolders. Files with
// other extensions are not copied. It stops and returns false at the first folder that cannot be
// made or file that cannot be copied; an empty source returns true.
bool CopyData(const QString& to) {
    QDirIterator files(DataFolder, {QStringLiteral("*.txt")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        // The relative path keeps the subfolder, so data/scripts/ros1.txt lands at
        // to/scripts/ros1.txt, the same place Edit later looks for it.
        const QString target = to + QLatin1Char('/') + QDir(DataFolder).relativeFilePath(from);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(from, target))
            return false;
    }
    return true;
}

// Makes one mistake in a copied file. A non-empty find is replaced by replace at its first
// occurrence only. An empty find appends replace to the end. It returns false if find is absent,
// so a row whose text no longer matches the data fails as "cannot edit" instead of running the
// generator on unchanged content.
bool Edit(const QString& path, const QString& find, const QString& replace) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    // The read handle is closed before the file is reopened to truncate and write it.
    file.close();
    if (!find.isEmpty() && !text.contains(find))
        return false;
    if (find.isEmpty())
        text += replace;
    else
        text.replace(text.indexOf(find), find.size(), replace);
    // A write of zero bytes counts as failure, so an edit that leaves the file empty also returns
    // false.
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) > 0;
}

// Outcome of one generator run. exitCode stays -1 when the run timed out or crashed, so neither
// can be read as 0 or 1.
struct Result {
    int exitCode = -1;
    QString errors;
};

// Runs the generator on a data folder. Its arguments are the data folder, the skin folder, the
// output folder, the sound cache and a report file inside the output folder. Only the exit code
// and standard error are returned.
Result Generate(const QString& data, const QString& files) {
    QProcess generator;
    QStringList environment = QProcess::systemEnvironment();
    // Turns off LeakSanitizer in a sanitizer build. A leak report at exit would otherwise change
    // the exit code the tests compare.
    environment << QStringLiteral("ASAN_OPTIONS=detect_leaks=0");
    generator.setEnvironment(environment);
    generator.start(QStringLiteral(ORVALEN_GENERATOR),
                    {data, QStringLiteral(ORVALEN_SKIN_DIR), files,
                     QStringLiteral(ORVALEN_SOUND_CACHE), files + QStringLiteral("/report.txt")});
    Result result;
    // Waits up to five minutes. On timeout the result keeps exitCode -1 and empty errors.
    if (!generator.waitForFinished(300000))
        return result;
    // A crash maps to -1, just like a timeout.
    result.exitCode = generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
    // Only standard error is kept, so the expected messages must be printed there.
    result.errors = QString::fromUtf8(generator.readAllStandardError());
    return result;
}

}  // namespace

class tst_GeneratorRefuses : public QObject {
    Q_OBJECT
  private slots:
    void TheContentAsItIsPasses();
    void ContentWithAMistakeFails_data();
    void ContentWithAMistakeFails();
};

// Baseline run. The unedited copy must generate with exit code 0 and write ros4.gui, so any
// failure in the other rows comes from their edit and not from the copy or the generator's setup.
void tst_GeneratorRefuses::TheContentAsItIsPasses() {
    QTemporaryDir work;
    QVERIFY(CopyData(work.filePath("data")));
    const Result result = Generate(work.filePath("data"), work.filePath("Files"));
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    QVERIFY(QFileInfo(work.filePath("Files/ros4.gui")).isFile());
}

// Each row gives a file relative to data, the text to find in it, its replacement, and a piece of
// the message that standard error must contain.
void tst_GeneratorRefuses::ContentWithAMistakeFails_data() {
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("find");
    QTest::addColumn<QString>("replace");
    QTest::addColumn<QString>("message");
    QTest::newRow("an unknown code") << "scripts/ros1.txt"
                                     << "0101  picture"
                                     << "3101  picture"
                                     << "unknown code 3101: codes begin with 0, 1 or 2";
    QTest::newRow("a step whose picture is not drawn") << "pictures.txt"
                                                       << "0103  nativity"
                                                       << "0903  nativity"
                                                       << "unknown code 0103: no picture";
    QTest::newRow("a step whose sound is not spoken") << "sounds.txt"
                                                      << "@2018 pcm"
                                                      << "@2019 pcm"
                                                      << "unknown code 2018: no sound";
    QTest::newRow("a step of another kind") << "scripts/via1.txt"
                                            << "1012  text"
                                            << "1012  sound"
                                            << "code 1012 is a text step";
    QTest::newRow("a caption too long for its record") << "captions.txt"
                                                       << "101  1.º gozoso"
                                                       << "101  " + QString(60, 'x') + " 1.º gozoso"
                                                       << "caption too long";
    // An empty find appends a new text 1999 of 33000 characters, which is over the 32767 limit
    // named in the message.
    QTest::newRow("a text too long") << "texts/prayers.txt"
                                     << ""
                                     << "\n@1999 larga\n" + QString(33000, 'a') + "\n"
                                     << "text 1999 has 33000 characters, at most 32767";
    QTest::newRow("a marker naming no colour") << "texts/rosary.txt"
                                               << "{6}Oremos."
                                               << "{0}Oremos."
                                               << "the marker {0} names no colour";
    QTest::newRow("too few colours for the markers")
        << "colours.txt"
        << "9  C8E6FF"
        << "# 9"
        << "8 colours; the markers {1} to {9} need nine";
    QTest::newRow("a colour hard to read on the panel") << "colours.txt"
                                                        << "1  FFFFFF"
                                                        << "1  805040"
                                                        << "colour 805040 is hard to read";
    // Changing the first 2023 step to 2021 adds one more 2021/2022 move, making 6 where the
    // picture has 5.
    QTest::newRow("a sixth large bead")
        << "scripts/ros2.txt"
        << "2023  sound"
        << "2021  sound"
        << "6 moves of the marker (2021/2022) where the picture has 5";
    // The 2101 line is written twice, so the marker makes 15 moves against the 14 stations.
    QTest::newRow("a station too many") << "scripts/via1.txt"
                                        << "2101  sound"
                                        << "2101  sound    otra estación\n2101  sound"
                                        << "15 moves of the marker (2101) where the picture has 14";
    QTest::newRow("a double quote in a text") << "texts/prayers.txt"
                                              << "~{3}Credo\n"
                                              << "~{3}\"Credo\"\n"
                                              << "a text cannot hold a double quote";
    // Swaps the two lines, so the title follows the versicle instead of coming right before it.
    QTest::newRow("a station's versicle before its title")
        << "scripts/via1.txt"
        << "2403  sound    Estación 3: su título (se oye primero)\n"
           "2101  sound    Te adoramos, oh Cristo; la marca va a la estación 3\n"
        << "2101  sound    Te adoramos, oh Cristo; la marca va a la estación 3\n"
           "2403  sound    Estación 3: su título (se oye primero)\n"
        << "station 3: its title 2403 comes right before the versicle 2101";
    // Moves meditation 2214 above the versicle and comments out its old line, breaking the title,
    // versicle, meditation order.
    QTest::newRow("a station meditated before its versicle")
        << "scripts/via1.txt"
        << "2101  sound    Te adoramos, oh Cristo; la marca va a la estación 14\n"
           "2214  sound"
        << "2214  sound    Estación 14: meditación\n"
           "2101  sound    Te adoramos, oh Cristo; la marca va a la estación 14\n"
           "# 2214"
        << "station 14: its title 2414 comes right before the versicle 2101 and its "
           "meditation 2214 right after it";
    QTest::newRow("a station announced otherwise than its title")
        << "sounds.txt"
        << "Jesús cae por segunda vez\n"
        << "Jesús cae otra vez\n"
        << "sound 2407 says \"Séptima estación. Jesús cae otra vez\", but text 1207 shows "
           "the title \"Séptima estación. Jesús cae por segunda vez\"";
    // An empty replace deletes the citation line, leaving the mystery with no passage.
    QTest::newRow("a mystery that cites nothing") << "texts/rosary.txt"
                                                  << "~{4}(Lucas 1, 26-38)\n"
                                                  << ""
                                                  << "text 1101 cites no passage";
    QTest::newRow("a station that cites nothing") << "texts/stations.txt"
                                                  << "~{4}(Lucas 23, 26)\n"
                                                  << ""
                                                  << "text 1205 cites no passage";
    QTest::newRow("a citation not in the Spanish form")
        << "texts/rosary.txt"
        << "~{4}(Juan 19, 17; Lucas 9, 23)"
        << "~{4}(Juan 19, 17; Lc 9, 23)"
        << "text 1114: \"(Juan 19, 17; Lc 9, 23)\" is no citation of the form";
    // Only the leading ~ is removed from the citation line.
    QTest::newRow("a citation read aloud") << "texts/rosary.txt"
                                           << "~{4}(Mateo 28, 1-10)"
                                           << "{4}(Mateo 28, 1-10)"
                                           << "text 1121: the citation (Mateo 28, 1-10) is shown";
    QTest::newRow("the people saying the leader's prayer")
        << "sounds.txt"
        << "@2018 pcm leader"
        << "@2018 pcm people"
        << "sound 2018 is the people's, but \"Oh Jesús mío, perdona nuestros pecados,\" is "
           "in the colour of the leader's words";
    QTest::newRow("the leader saying the people's answer")
        << "sounds.txt"
        << "@2017 pcm both"
        << "@2017 pcm leader"
        << "sound 2017 is the leader's, but \"Como era en el principio, ahora y siempre,\"";
    QTest::newRow("a prayer in turn that one voice says alone")
        << "sounds.txt"
        << "@2018 pcm leader"
        << "@2018 pcm both"
        << "sound 2018 is said by both voices, but only the leader speaks";
    QTest::newRow("an indication read aloud") << "texts/rosary.txt"
                                              << "{1}Pidamos la humildad de corazón."
                                              << "{5}Pidamos la humildad de corazón."
                                              << "sound 2301 would speak an indication {5}";
    QTest::newRow("a motif the generator does not draw") << "pictures.txt"
                                                         << "0104  presentation"
                                                         << "0104  unicorn"
                                                         << "unknown motif \"unicorn\"";
}

// Each row gets a fresh temporary folder. The data is copied and one mistake made in it, then the
// generator runs on it.
void tst_GeneratorRefuses::ContentWithAMistakeFails() {
    QFETCH(QString, file);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, message);
    QTemporaryDir work;
    QVERIFY(CopyData(work.filePath("data")));
    QVERIFY2(Edit(work.filePath("data/" + file), find, replace), qPrintable("cannot edit " + file));

    const Result result = Generate(work.filePath("data"), work.filePath("Files"));
    // The exit code must be exactly 1, so a crash or timeout (-1) cannot pass as a refusal.
    QCOMPARE(result.exitCode, 1);
    // The message is matched as a substring, so the generator may print more around it.
    QVERIFY2(result.errors.contains(message), qPrintable(result.errors));
}

QTEST_GUILESS_MAIN(tst_GeneratorRefuses)
#include "tst_GeneratorRefuses.moc"
