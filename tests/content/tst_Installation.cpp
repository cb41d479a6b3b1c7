// The install step and the uninstaller. The install step puts the program, the package,
// the uninstaller and the uninstall log into the application folder; the log lists them
// in the setup toolkit's form. The uninstaller removes exactly what the log lists, the
// files the first start unpacked included, and nothing else. The install step also puts a
// menu entry and the icon into the desktop's per-user folders, which the uninstaller of
// that installation removes; each test has such folders of its own.
#include <QDirIterator>
#include <QImageReader>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include "app/UninstallLog.h"
#include "platform/Ansi.h"
#include "tests/fixtures/Files.h"

namespace {

const QString BuildFolder = QStringLiteral(ORVALEN_BUILD_DIR);

int RunProgram(const QString& program, const QStringList& arguments, const QString& folder = {},
               QByteArray* output = nullptr) {
    QProcess process;
    if (!folder.isEmpty())
        process.setWorkingDirectory(folder);
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(program, arguments);
    if (!process.waitForFinished(120000))
        return -1;
    if (output)
        *output = process.readAll();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

// An installation into a folder of its own, as run.sh makes one.
bool Install(const QString& folder) {
    QByteArray output;
    const int status = RunProgram(QStringLiteral(ORVALEN_CMAKE),
                                  {"--install", BuildFolder, "--prefix", folder}, {}, &output);
    if (status != 0)
        qWarning().noquote() << output;
    return status == 0;
}

QString Quoted(const QString& path) {
    return QLatin1Char('"') + path + QLatin1Char('"');
}

// Every file and folder under the folder, by path, the folder itself included.
QSet<QString> Everything(const QString& folder) {
    QSet<QString> paths;
    if (!QFileInfo(folder).isDir())
        return paths;
    paths.insert(folder);
    QDirIterator all(folder, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot,
                     QDirIterator::Subdirectories);
    while (all.hasNext())
        paths.insert(all.next());
    return paths;
}

// The path an entry of the log names, when the line is one of kind ("PrivateFile" or
// "CreateDir").
QString EntryPath(const QString& line, const QString& kind) {
    const QString prefix = QStringLiteral("ACTION: ") + kind + QStringLiteral(": \"");
    if (!line.startsWith(prefix) || !line.endsWith(QLatin1Char('"')))
        return {};
    return line.mid(prefix.size(), line.size() - prefix.size() - 1);
}

// What the first start does to the folder: unpack the package, give the codec file away,
// record the unpacked folders in the log and delete the package.
bool FirstStart(const QString& folder) {
    if (RunProgram(QStringLiteral("/bin/sh"), {QStringLiteral("tembal.exe")}, folder) != 0)
        return false;
    QFile::remove(folder + QStringLiteral("/Files/nsnmm.snc"));
    const auto names = [&](const QString& sub) {
        QStringList list = QDir(folder + sub).entryList(QDir::Files);
        std::sort(list.begin(), list.end(),
                  [](const QString& a, const QString& b) { return a.toUpper() < b.toUpper(); });
        return list;
    };
    const QStringList log =
        UninstallLog::DecodeLines(fixtures::ReadBytes(folder + QStringLiteral("/ST6UNST.LOG")));
    const QStringList rewritten = UninstallLog::RewriteLines(
        log, folder, names(QStringLiteral("/Files")), names(QStringLiteral("/Help")));
    return fixtures::WriteBytes(folder + QStringLiteral("/ST6UNST.LOG"),
                                UninstallLog::EncodeLines(rewritten)) &&
           QFile::remove(folder + QStringLiteral("/tembal.exe"));
}

// The value of a key of the entry's group, with the escapes of a string value read back;
// empty when the key is missing.
QString EntryValue(const QByteArray& entry, const QString& key) {
    for (const QString& line : QString::fromUtf8(entry).split(QLatin1Char('\n'))) {
        if (!line.startsWith(key + QLatin1Char('=')))
            continue;
        QString value;
        const QString raw = line.mid(key.size() + 1);
        for (int i = 0; i < raw.size(); ++i) {
            if (raw.at(i) == QLatin1Char('\\') && i + 1 < raw.size())
                ++i;
            value += raw.at(i);
        }
        return value;
    }
    return {};
}

// The program of an Exec value that is one quoted argument, its escapes read back.
QString QuotedProgram(const QString& exec) {
    if (exec.size() < 2 || !exec.startsWith(QLatin1Char('"')) || !exec.endsWith(QLatin1Char('"')))
        return {};
    QString program;
    for (int i = 1; i < exec.size() - 1; ++i) {
        if (exec.at(i) == QLatin1Char('\\') ||
            (exec.at(i) == QLatin1Char('%') && i + 2 < exec.size()))
            ++i;
        program += exec.at(i);
    }
    return program;
}

const QList<int> IconSizes = {48, 128, 256};

}  // namespace

class tst_Installation : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();
    void WritesTheProgramThePackageTheUninstallerAndTheLog();
    void TheFirstStartForgetsOnlyThePackage();
    void UninstallRemovesExactlyWhatTheLogLists_data();
    void UninstallRemovesExactlyWhatTheLogLists();
    void MenuEntryAndIconForTheDesktop_data();
    void MenuEntryAndIconForTheDesktop();

  private:
    QString MenuEntryPath() const { return dataHome_->filePath("applications/orvalen.desktop"); }
    QString IconPath(int size) const {
        return dataHome_->filePath(
            QStringLiteral("icons/hicolor/%1x%1/apps/orvalen.png").arg(size));
    }

    std::unique_ptr<QTemporaryDir> dataHome_;
};

void tst_Installation::init() {
    dataHome_ = std::make_unique<QTemporaryDir>();
    QVERIFY(dataHome_->isValid());
    qputenv("XDG_DATA_HOME", dataHome_->path().toLocal8Bit());
}

void tst_Installation::cleanup() {
    qunsetenv("XDG_DATA_HOME");
    dataHome_.reset();
}

void tst_Installation::WritesTheProgramThePackageTheUninstallerAndTheLog() {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Orvalen"));
    QVERIFY(Install(folder));
    QVERIFY(QFileInfo(folder + "/orvalen").isExecutable());
    QVERIFY(QFileInfo(folder + "/uninstall.sh").isExecutable());
    QCOMPARE(fixtures::ReadBytes(folder + "/tembal.exe"),
             fixtures::ReadBytes(BuildFolder + "/tembal.exe"));

    const QByteArray bytes = fixtures::ReadBytes(folder + "/ST6UNST.LOG");
    QVERIFY(bytes.endsWith("\r\n"));
    QCOMPARE(bytes.count('\n'), bytes.count("\r\n"));
    QCOMPARE(bytes.count('\r'), bytes.count("\r\n"));
    const QStringList lines =
        Ansi::Decode(bytes).split(QStringLiteral("\r\n")).mid(0, bytes.count("\r\n"));

    // A few header lines, then entries each after a blank line.
    const QRegularExpression header(QStringLiteral("^ %% .+ %% $"));
    int at = 0;
    while (at < lines.size() && header.match(lines.at(at)).hasMatch())
        ++at;
    QVERIFY2(at >= 2, "no header lines");
    QStringList files, folders;
    while (at < lines.size()) {
        QCOMPARE(lines.at(at), QString());
        ++at;
        if (at == lines.size())
            break;
        const QString file = EntryPath(lines.at(at), QStringLiteral("PrivateFile"));
        const QString created = EntryPath(lines.at(at), QStringLiteral("CreateDir"));
        QVERIFY2(!file.isEmpty() || !created.isEmpty(), qPrintable(lines.at(at)));
        if (!file.isEmpty()) {
            files.append(file);
            QVERIFY2(at + 1 < lines.size() && QRegularExpression(QStringLiteral("^\\(.+\\)$"))
                                                  .match(lines.at(at + 1))
                                                  .hasMatch(),
                     qPrintable("no note after " + lines.at(at)));
            at += 2;
        } else {
            folders.append(created);
            at += 1;
        }
    }
    QCOMPARE(folders, QStringList{folder});
    QCOMPARE(files, (QStringList{folder + "/orvalen", folder + "/TEMBAL.EXE",
                                 folder + "/uninstall.sh", folder + "/ST6UNST.LOG"}));
}

void tst_Installation::TheFirstStartForgetsOnlyThePackage() {
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Orvalen"));
    QVERIFY(Install(folder));
    const QStringList installed =
        UninstallLog::DecodeLines(fixtures::ReadBytes(folder + "/ST6UNST.LOG"));
    const QStringList kept = UninstallLog::DropPackageLines(installed);

    // The package's entry and its note go; every other entry keeps its note line.
    QCOMPARE(kept.size(), installed.size() - 2);
    QVERIFY(!kept.join('\n').contains(QStringLiteral("TEMBAL.EXE"), Qt::CaseInsensitive));
    for (int i = 0; i < kept.size(); ++i)
        if (kept.at(i).startsWith(QStringLiteral("ACTION: PrivateFile:")))
            QVERIFY2(i + 1 < kept.size() && kept.at(i + 1).startsWith(QLatin1Char('(')),
                     qPrintable(kept.at(i)));
}

void tst_Installation::UninstallRemovesExactlyWhatTheLogLists_data() {
    QTest::addColumn<bool>("started");
    QTest::addColumn<QStringList>("strays");
    QTest::newRow("after the first start") << true << QStringList{};
    QTest::newRow("after the first start, with files of the person's own")
        << true << QStringList{"notas.txt", "Files/mi-oracion.t"};
    QTest::newRow("before the first start") << false << QStringList{};
}

void tst_Installation::UninstallRemovesExactlyWhatTheLogLists() {
    QFETCH(bool, started);
    QFETCH(QStringList, strays);
    QTemporaryDir root;
    const QString folder = root.filePath(QStringLiteral("Orvalen"));
    QVERIFY(Install(folder));
    if (started)
        QVERIFY(FirstStart(folder));
    for (const QString& stray : strays)
        QVERIFY(fixtures::WriteBytes(folder + "/" + stray, "mío"));
    // A file outside the application folder that a log names is never touched.
    const QString outside = root.filePath(QStringLiteral("fuera.txt"));
    QVERIFY(fixtures::WriteBytes(outside, "fuera"));
    QByteArray log = fixtures::ReadBytes(folder + "/ST6UNST.LOG");
    log += "ACTION: PrivateFile: " + Quoted(outside).toLatin1() + "\r\n(ajeno)\r\n";
    QVERIFY(fixtures::WriteBytes(folder + "/ST6UNST.LOG", log));

    const QStringList lines = UninstallLog::DecodeLines(log);
    QSet<QString> listedFiles, listedFolders;
    for (const QString& line : lines) {
        const QString file = EntryPath(line, QStringLiteral("PrivateFile"));
        if (!file.isEmpty() && file != outside)
            listedFiles.insert(file.toUpper());
        const QString created = EntryPath(line, QStringLiteral("CreateDir"));
        if (!created.isEmpty())
            listedFolders.insert(created);
    }
    if (started)
        QVERIFY(listedFolders.contains(folder + "/Files") &&
                listedFiles.contains((folder + "/FILES/ROS1.GUI").toUpper()));

    // What should stay: every file the log does not list, and the folders that still hold
    // one or that it does not list.
    const QSet<QString> before = Everything(folder);
    QSet<QString> expected;
    for (const QString& path : before)
        if (QFileInfo(path).isFile() && !listedFiles.contains(path.toUpper()))
            expected.insert(path);
    for (const QString& path : before) {
        if (!QFileInfo(path).isDir())
            continue;
        bool holdsKept = !listedFolders.contains(path);
        for (const QString& file : expected)
            if (file.startsWith(path + "/"))
                holdsKept = true;
        if (holdsKept)
            expected.insert(path);
    }

    QByteArray output;
    QCOMPARE(
        RunProgram(QStringLiteral("/bin/sh"), {folder + "/uninstall.sh"}, root.path(), &output), 0);
    QCOMPARE(Everything(folder), expected);
    QVERIFY2(QFile::exists(outside), output.constData());
    // Before the first start as after it, an installation nobody added to goes whole.
    if (!strays.isEmpty())
        QVERIFY(!expected.isEmpty());
    else
        QVERIFY2(!QFileInfo::exists(folder), "the application folder is left");
}

void tst_Installation::MenuEntryAndIconForTheDesktop_data() {
    QTest::addColumn<QString>("folderName");
    QTest::addColumn<bool>("installedAgainElsewhere");
    QTest::newRow("one installation") << QStringLiteral("Orvalen") << false;
    QTest::newRow("a folder name with blanks and signs")
        << QStringLiteral("Mis programas/Orvalen al 100% $HOME") << false;
    // The later installation owns the menu entry; uninstalling the earlier one leaves it.
    QTest::newRow("installed again elsewhere") << QStringLiteral("Orvalen") << true;
}

void tst_Installation::MenuEntryAndIconForTheDesktop() {
    QFETCH(QString, folderName);
    QFETCH(bool, installedAgainElsewhere);
    QTemporaryDir root;
    const QString folder = root.filePath(folderName);
    const QString elsewhere = root.filePath(QStringLiteral("Otra/Orvalen"));
    QVERIFY(Install(folder));
    if (installedAgainElsewhere)
        QVERIFY(Install(elsewhere));
    const QString owner = installedAgainElsewhere ? elsewhere : folder;

    const QByteArray entry = fixtures::ReadBytes(MenuEntryPath());
    QCOMPARE(EntryValue(entry, "Type"), QStringLiteral("Application"));
    QCOMPARE(EntryValue(entry, "Name"), QStringLiteral("Orvalen"));
    QCOMPARE(EntryValue(entry, "Icon"), QStringLiteral("orvalen"));
    QCOMPARE(EntryValue(entry, "GenericName"),
             QStringLiteral("Santo Zidedivev y Santo Dorozav guiados"));
    const QString program = QuotedProgram(EntryValue(entry, "Exec"));
    QCOMPARE(program, owner + "/orvalen");
    QVERIFY(QFileInfo(program).isExecutable());
    for (int size : IconSizes) {
        QImageReader icon(IconPath(size));
        QCOMPARE(icon.format(), QByteArray("png"));
        QCOMPARE(icon.size(), QSize(size, size));
    }

    const QString validator =
        QStandardPaths::findExecutable(QStringLiteral("desktop-file-validate"));
    if (!validator.isEmpty()) {
        QByteArray output;
        QCOMPARE(RunProgram(validator, {MenuEntryPath()}, {}, &output), 0);
        QVERIFY2(output.isEmpty(), output.constData());
    } else if (qEnvironmentVariableIsSet("CI")) {
        QFAIL("desktop-file-validate is missing (package desktop-file-utils)");
    } else {
        qWarning(
            "desktop-file-validate is missing here (package desktop-file-utils): the entry "
            "is checked only by the keys above");
    }

    QByteArray output;
    QCOMPARE(RunProgram(QStringLiteral("/bin/sh"), {folder + "/uninstall.sh"}, {}, &output), 0);
    QVERIFY2(!QFileInfo::exists(folder), output.constData());
    QCOMPARE(QFileInfo::exists(MenuEntryPath()), installedAgainElsewhere);
    for (int size : IconSizes)
        QCOMPARE(QFileInfo::exists(IconPath(size)), installedAgainElsewhere);
    if (installedAgainElsewhere) {
        QCOMPARE(RunProgram(QStringLiteral("/bin/sh"), {elsewhere + "/uninstall.sh"}), 0);
        QVERIFY(!QFileInfo::exists(MenuEntryPath()));
        QVERIFY(!QFileInfo::exists(IconPath(48)));
    }
}

QTEST_GUILESS_MAIN(tst_Installation)
#include "tst_Installation.moc"
