// The data package tembal.exe as the first start runs it: with no arguments, from the
// application folder. It unpacks Files/ and Help/ into the current folder, quietly and
// within seconds, byte for byte as they were built; a damaged copy fails its integrity
// check and unpacks nothing.
#include <QDirIterator>
#include <QElapsedTimer>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The tests copy the package the build left in BuildFolder, run it through RunPackage and judge it
// only by what it leaves in the folders. Entries gives the top-level names and Tree gives every
// file's content, which is compared with the build's own Files and Help. initTestCase stops the
// whole run first when the build has no package or no codec file, so later failures point at the
// package. The data function builds every damaged row from those same package bytes, and each row
// differs from the good package in one way only.
const QString BuildFolder = QStringLiteral(ORVALEN_BUILD_DIR);

// exitCode stays -1 when the run timed out or did not end normally, and out and err are kept apart
// so a test can demand that both are empty.
struct Run {
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    qint64 milliseconds = 0;
};

// /bin/sh tembal.exe, the way the set-up starts it, from the folder given.
Run RunPackage(const QString& package, const QString& workingFolder) {
    QProcess process;
    process.setWorkingDirectory(workingFolder);
    QElapsedTimer clock;
    clock.start();
    process.start(QStringLiteral("/bin/sh"), {package});
    Run run;
    // After 60 seconds the run is given up and the defaults come back: exit code -1, no output and
    // zero milliseconds.
    if (!process.waitForFinished(60000))
        return run;
    run.milliseconds = clock.elapsed();
    // A crash maps to -1, so a package that dies can never pass as exit code 0.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.out = process.readAllStandardOutput();
    run.err = process.readAllStandardError();
    return run;
}

// Every file under the folder by its path within it, with its content.
QMap<QString, QByteArray> Tree(const QString& root) {
    QMap<QString, QByteArray> tree;
    // Only files become keys, hidden ones included, so an empty folder leaves no trace; a file
    // that cannot be opened is left out and shows up as missing in a comparison.
    QDirIterator files(root, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        QFile file(path);
        if (file.open(QIODevice::ReadOnly))
            tree.insert(QDir(root).relativeFilePath(path), file.readAll());
    }
    return tree;
}

QStringList Entries(const QString& folder) {
    // Sorted by name, so the result can be compared with a fixed list whatever order the file
    // system returns.
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                                  QDir::Name);
}

QByteArray PackageBytes() {
    QFile file(BuildFolder + QStringLiteral("/tembal.exe"));
    // Empty when the build left no package; initTestCase fails on that.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool WriteFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    // True only when the file opens and every byte is written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

}  // namespace

class tst_Package : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void UnpacksFilesAndHelpIntoTheCurrentFolder();
    void DamagedPackageUnpacksNothing_data();
    void DamagedPackageUnpacksNothing();
};

void tst_Package::initTestCase() {
    QVERIFY2(PackageBytes().size() > 0, "the build made no tembal.exe");
    QVERIFY(QFileInfo(BuildFolder + "/Files/nsnmm.snc").isFile());
}

void tst_Package::UnpacksFilesAndHelpIntoTheCurrentFolder() {
    // The package sits in a different folder from the working folder, to show that it unpacks into
    // the current folder and not beside itself.
    QTemporaryDir application, elsewhere;
    QVERIFY(application.isValid() && elsewhere.isValid());
    const QString package = elsewhere.filePath(QStringLiteral("tembal.exe"));
    QVERIFY(WriteFile(package, PackageBytes()));

    const Run run = RunPackage(package, application.path());
    QCOMPARE(run.exitCode, 0);
    QVERIFY2(run.out.isEmpty() && run.err.isEmpty(), (run.out + run.err).constData());
    QVERIFY2(run.milliseconds < 10000, qPrintable(QString::number(run.milliseconds)));

    QCOMPARE(Entries(application.path()), (QStringList{"Files", "Help"}));
    QCOMPARE(Entries(elsewhere.path()), QStringList{"tembal.exe"});
    const QMap<QString, QByteArray> files = Tree(application.filePath("Files"));
    QVERIFY(files.contains("nsnmm.snc") && files.contains("ros1.gui") &&
            files.contains("via1.gui"));
    QVERIFY(files == Tree(BuildFolder + "/Files"));
    const QMap<QString, QByteArray> help = Tree(application.filePath("Help"));
    QVERIFY(help.contains("orvalen.htm"));
    QVERIFY(help == Tree(BuildFolder + "/Help"));
    // Readable by whoever runs the program.
    QVERIFY(
        QFileInfo(application.filePath("Files/ros1.gui")).permissions().testFlag(QFile::ReadOther));
}

void tst_Package::DamagedPackageUnpacksNothing_data() {
    const QByteArray whole = PackageBytes();
    QTest::addColumn<QByteArray>("damaged");

    QByteArray flipped = whole;
    // XOR with 0x5a always changes the byte; for a 30000-byte package it is the byte at index
    // 20000, inside the packed data rather than the script at the front.
    flipped[flipped.size() * 2 / 3] = char(flipped.at(flipped.size() * 2 / 3) ^ 0x5a);
    QTest::newRow("one byte of the packed data changed") << flipped;

    QTest::newRow("its end cut off") << whole.left(whole.size() - 4096);

    // The checksums it carries for its data, each changed alone.
    for (const char* sum : {"SHA=\"", "MD5=\""}) {
        QByteArray otherSum = whole;
        const qsizetype at = otherSum.indexOf(sum) + qstrlen(sum);
        // The first digit of the sum becomes '1', or '2' when it already is '1', so it always
        // differs from the carried value.
        otherSum[at] = otherSum.at(at) == '1' ? '2' : '1';
        // chopped(2) drops the =" from the marker, so the row reads "the SHA checksum it carries
        // changed".
        QTest::addRow("the %s checksum it carries changed", QByteArray(sum).chopped(2).constData())
            << otherSum;
    }
}

void tst_Package::DamagedPackageUnpacksNothing() {
    QFETCH(QByteArray, damaged);
    QTemporaryDir application;
    QVERIFY(application.isValid());
    QVERIFY(WriteFile(application.filePath("tembal.exe"), damaged));

    const Run run = RunPackage(QStringLiteral("tembal.exe"), application.path());
    QVERIFY2(run.exitCode != 0, "a damaged package reported success");
    // Only the package may remain: a partly unpacked Files or Help would fail here.
    QCOMPARE(Entries(application.path()), QStringList{"tembal.exe"});
}

QTEST_GUILESS_MAIN(tst_Package)
#include "tst_Package.moc"
