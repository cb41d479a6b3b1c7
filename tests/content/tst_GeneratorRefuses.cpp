// The content generator refuses content with a mistake and says which: it runs on a copy
// of data/ with one mistake made in it, and must fail naming that mistake. The copy as it
// is must pass, so that a failure is the mistake's and not the copy's.
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString DataFolder = QStringLiteral(ORVALEN_SOURCE_DIR "/data");

bool CopyData(const QString& to) {
    QDirIterator files(DataFolder, {QStringLiteral("*.txt")}, QDir::Files,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString from = files.next();
        const QString target = to + QLatin1Char('/') + QDir(DataFolder).relativeFilePath(from);
        if (!QDir().mkpath(QFileInfo(target).path()) || !QFile::copy(from, target))
            return false;
    }
    return true;
}

bool Edit(const QString& path, const QString& find, const QString& replace) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    QString text = QString::fromUtf8(file.readAll());
    file.close();
    if (!find.isEmpty() && !text.contains(find))
        return false;
    if (find.isEmpty())
        text += replace;
    else
        text.replace(text.indexOf(find), find.size(), replace);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(text.toUtf8()) > 0;
}

struct Result {
    int exitCode = -1;
    QString errors;
};

Result Generate(const QString& data, const QString& files) {
    QProcess generator;
    QStringList environment = QProcess::systemEnvironment();
    environment << QStringLiteral("ASAN_OPTIONS=detect_leaks=0");
    generator.setEnvironment(environment);
    generator.start(QStringLiteral(ORVALEN_GENERATOR),
                    {data, QStringLiteral(ORVALEN_SKIN_DIR), files,
                     QStringLiteral(ORVALEN_SOUND_CACHE), files + QStringLiteral("/report.txt")});
    Result result;
    if (!generator.waitForFinished(300000))
        return result;
    result.exitCode = generator.exitStatus() == QProcess::NormalExit ? generator.exitCode() : -1;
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

void tst_GeneratorRefuses::TheContentAsItIsPasses() {
    QTemporaryDir work;
    QVERIFY(CopyData(work.filePath("data")));
    const Result result = Generate(work.filePath("data"), work.filePath("Files"));
    QVERIFY2(result.exitCode == 0, qPrintable(result.errors));
    QVERIFY(QFileInfo(work.filePath("Files/ros4.gui")).isFile());
}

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
    QTest::newRow("a sixth large bead")
        << "scripts/ros2.txt"
        << "2023  sound"
        << "2021  sound"
        << "6 moves of the marker (2021/2022) where the picture has 5";
    QTest::newRow("a station too many") << "scripts/via1.txt"
                                        << "2101  sound"
                                        << "2101  sound    otra estación\n2101  sound"
                                        << "15 moves of the marker (2101) where the picture has 14";
    QTest::newRow("a double quote in a text") << "texts/prayers.txt"
                                              << "~{3}Credo\n"
                                              << "~{3}\"Credo\"\n"
                                              << "a text cannot hold a double quote";
    QTest::newRow("a motif the generator does not draw") << "pictures.txt"
                                                         << "0104  presentation"
                                                         << "0104  unicorn"
                                                         << "unknown motif \"unicorn\"";
}

void tst_GeneratorRefuses::ContentWithAMistakeFails() {
    QFETCH(QString, file);
    QFETCH(QString, find);
    QFETCH(QString, replace);
    QFETCH(QString, message);
    QTemporaryDir work;
    QVERIFY(CopyData(work.filePath("data")));
    QVERIFY2(Edit(work.filePath("data/" + file), find, replace), qPrintable("cannot edit " + file));

    const Result result = Generate(work.filePath("data"), work.filePath("Files"));
    QCOMPARE(result.exitCode, 1);
    QVERIFY2(result.errors.contains(message), qPrintable(result.errors));
}

QTEST_GUILESS_MAIN(tst_GeneratorRefuses)
#include "tst_GeneratorRefuses.moc"
