// The set-up's file operations on real files in a temporary folder.
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>
#include <memory>

#include "platform/FileSystem.h"
#include "tests/fixtures/Files.h"

// init runs before every slot and every data row, so each one starts in an empty temporary folder;
// Path joins a name onto it.
class tst_FileSystem : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void SortsAsNtfsLists_data();
    void SortsAsNtfsLists();
    void ListsNormalFilesOnly();
    void AMissingFolderListsNothing();
    void TellsNormalFiles_data();
    void TellsNormalFiles();
    void MakesAFileWritableByItsOwner();
    void CopiesReplacingTheTarget();
    void MovesReplacingTheTargetInOneStep();
    void RemovesAFile();
    void FailuresNameTheFile_data();
    void FailuresNameTheFile();

  private:
    // Held by pointer so init can put a new folder in place. The old QTemporaryDir is destroyed
    // then and removes its folder along with its contents.
    std::unique_ptr<QTemporaryDir> folder_;
    QString Path(const QString& name) const { return folder_->filePath(name); }
};

void tst_FileSystem::init() {
    folder_ = std::make_unique<QTemporaryDir>();
    QVERIFY(folder_->isValid());
}

// SortAsListed compares names after upper-casing them, so case alone decides nothing.
void tst_FileSystem::SortsAsNtfsLists_data() {
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<QStringList>("sorted");
    QTest::newRow("case does not count")
        << QStringList{"b.t", "A.i", "c.t", "Zeta"} << QStringList{"A.i", "b.t", "c.t", "Zeta"};
    // "_" lies between the upper-case and the lower-case letters.
    QTest::newRow("compared after upper-casing")
        << QStringList{"_x.t", "a.i", "Z.i"} << QStringList{"a.i", "Z.i", "_x.t"};
    // Digits 0x30 to 0x39 lie below every letter, so numbered names come first, in digit order.
    QTest::newRow("digits before letters") << QStringList{"9900.i", "a", "0001.t", "1001.wav"}
                                           << QStringList{"0001.t", "1001.wav", "9900.i", "a"};
    // The two are equal after upper-casing, yet they still come out in one order, with "A.i" first
    // though given second.
    QTest::newRow("names equal but for case keep one order")
        << QStringList{"a.i", "A.i"} << QStringList{"A.i", "a.i"};
    // Upper-cased, "ñ" becomes "Ñ" (U+00D1), which sorts before "Ó" (U+00D3).
    QTest::newRow("accented letters upper-cased too")
        << QStringList{QString::fromUtf8("Ó"), QString::fromUtf8("ñ")}
        << QStringList{QString::fromUtf8("ñ"), QString::fromUtf8("Ó")};
}

void tst_FileSystem::SortsAsNtfsLists() {
    QFETCH(QStringList, names);
    QFETCH(QStringList, sorted);
    QCOMPARE(FileSystem::SortAsListed(names), sorted);
}

void tst_FileSystem::ListsNormalFilesOnly() {
    for (const char* name : {"b.t", "A.i", ".hidden", "_x.t", "9900.i"})
        QVERIFY(fixtures::WriteBytes(Path(name), "x"));
    QVERIFY(QDir(folder_->path()).mkdir("folder"));
    QVERIFY(QDir(folder_->path()).mkdir(".hiddenfolder"));
    QVERIFY(QFile::link(Path("A.i"), Path("link.i")));
    // The link points at "gone", which is never created.
    QVERIFY(QFile::link(Path("gone"), Path("broken.i")));
    QVERIFY(fixtures::WriteBytes(Path("readonly.t"), "x"));
    // The file is read-only for its owner, yet it still counts as a normal file.
    QVERIFY(QFile::setPermissions(Path("readonly.t"), QFileDevice::ReadOwner));
    // The list leaves out ".hidden", both folders and the broken link. It keeps the link to a file
    // and the read-only file, and it comes back in SortAsListed order.
    QCOMPARE(FileSystem::ListNormalFiles(folder_->path()),
             (QStringList{"9900.i", "A.i", "b.t", "link.i", "readonly.t", "_x.t"}));
}

void tst_FileSystem::AMissingFolderListsNothing() {
    // A folder that does not exist gives an empty list.
    QCOMPARE(FileSystem::ListNormalFiles(Path("missing")), QStringList());
}

void tst_FileSystem::TellsNormalFiles_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("normal");
    QTest::newRow("file") << "tembal.exe" << true;
    QTest::newRow("folder") << "folder" << false;
    QTest::newRow("hidden file") << ".tembal.exe" << false;
    QTest::newRow("missing") << "missing.exe" << false;
}

void tst_FileSystem::TellsNormalFiles() {
    QFETCH(QString, name);
    QFETCH(bool, normal);
    // The files are written in every row because init empties the folder first; "missing.exe" is
    // never created.
    QVERIFY(fixtures::WriteBytes(Path("tembal.exe"), "#!/bin/sh\n"));
    QVERIFY(fixtures::WriteBytes(Path(".tembal.exe"), "#!/bin/sh\n"));
    QVERIFY(QDir(folder_->path()).mkdir("folder"));
    QCOMPARE(FileSystem::IsNormalFile(Path(name)), normal);
}

// MakeNormal must add write permission for the owner, leave the read bits as they were and leave
// the content untouched.
void tst_FileSystem::MakesAFileWritableByItsOwner() {
    QVERIFY(fixtures::WriteBytes(Path("system.ini"), "[boot]\r\n"));
    QVERIFY(
        QFile::setPermissions(Path("system.ini"), QFileDevice::ReadOwner | QFileDevice::ReadOther));
    QString error;
    QVERIFY(FileSystem::MakeNormal(Path("system.ini"), &error));
    QCOMPARE(int(QFile::permissions(Path("system.ini")) & QFileDevice::Permissions(0x7077)),
             int(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadOther));
    QCOMPARE(fixtures::ReadBytes(Path("system.ini")), QByteArray("[boot]\r\n"));
}

void tst_FileSystem::CopiesReplacingTheTarget() {
    QVERIFY(fixtures::WriteBytes(Path("nsnmm.snc"), "codec"));
    QVERIFY(fixtures::WriteBytes(Path("l3codecx.acm"), "an older and longer codec"));
    QString error;
    // The target is longer than the source, so any tail left from the old content would show in
    // the comparison below; the source stays as it was.
    QVERIFY(FileSystem::CopyReplacing(Path("nsnmm.snc"), Path("l3codecx.acm"), &error));
    QCOMPARE(fixtures::ReadBytes(Path("l3codecx.acm")), QByteArray("codec"));
    QCOMPARE(fixtures::ReadBytes(Path("nsnmm.snc")), QByteArray("codec"));
    // A target that does not exist is created.
    QVERIFY(FileSystem::CopyReplacing(Path("nsnmm.snc"), Path("new.acm"), &error));
    QCOMPARE(fixtures::ReadBytes(Path("new.acm")), QByteArray("codec"));
}

void tst_FileSystem::MovesReplacingTheTargetInOneStep() {
    QVERIFY(fixtures::WriteBytes(Path("UNST.DAT"), "new log\r\n"));
    QVERIFY(fixtures::WriteBytes(Path("ST6UNST.LOG"), "old log\r\n"));
    QString error;
    // The existing target is replaced in one call, and afterwards the source name is gone.
    QVERIFY(FileSystem::MoveReplacing(Path("UNST.DAT"), Path("ST6UNST.LOG"), &error));
    QCOMPARE(fixtures::ReadBytes(Path("ST6UNST.LOG")), QByteArray("new log\r\n"));
    QVERIFY(!QFile::exists(Path("UNST.DAT")));
}

void tst_FileSystem::RemovesAFile() {
    QVERIFY(fixtures::WriteBytes(Path("tembal.exe"), "x"));
    QString error;
    QVERIFY(FileSystem::Remove(Path("tembal.exe"), &error));
    QVERIFY(!QFile::exists(Path("tembal.exe")));
}

// Failures that happen for root too: a missing file, a folder where a file should be, a
// folder that does not exist, a read-only file to be replaced. The message names the file and the
// data stay as they were.
void tst_FileSystem::FailuresNameTheFile_data() {
    // An operation is a verb, a first file and an optional second one; named is the file the error
    // message must contain.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("named");
    QTest::newRow("attributes of a missing file") << "normal missing.ini"
                                                  << "missing.ini";
    QTest::newRow("reading a missing file") << "read missing.log"
                                            << "missing.log";
    QTest::newRow("reading a folder") << "read folder"
                                      << "folder";
    QTest::newRow("writing over a folder") << "write folder"
                                           << "folder";
    QTest::newRow("writing into a missing folder") << "write missing/UNST.DAT"
                                                   << "missing/UNST.DAT";
    QTest::newRow("copying a missing file") << "copy missing.snc"
                                            << "missing.snc";
    QTest::newRow("copying over a folder") << "copy file.snc folder"
                                           << "folder";
    QTest::newRow("moving a missing file") << "move missing.dat"
                                           << "missing.dat";
    QTest::newRow("moving over a folder") << "move file.snc folder"
                                          << "folder";
    QTest::newRow("writing over a read-only file") << "write readonly.log"
                                                   << "readonly.log";
    QTest::newRow("copying over a read-only file") << "copy file.snc readonly.log"
                                                   << "readonly.log";
    QTest::newRow("moving over a read-only file") << "move file.snc readonly.log"
                                                  << "readonly.log";
    QTest::newRow("removing a missing file") << "remove missing.exe"
                                             << "missing.exe";
    QTest::newRow("removing a folder") << "remove folder"
                                       << "folder";
}

void tst_FileSystem::FailuresNameTheFile() {
    QFETCH(QString, operation);
    QFETCH(QString, named);
    // Every row gets the same fixtures: a file to copy, a folder with a file in it, and a log
    // readable by all but writable by none.
    QVERIFY(fixtures::WriteBytes(Path("file.snc"), "codec"));
    QVERIFY(QDir(folder_->path()).mkdir("folder"));
    QVERIFY(fixtures::WriteBytes(Path("folder/inside"), "x"));
    QVERIFY(fixtures::WriteBytes(Path("readonly.log"), "old log"));
    QVERIFY(QFile::setPermissions(Path("readonly.log"), QFileDevice::ReadOwner |
                                                            QFileDevice::ReadGroup |
                                                            QFileDevice::ReadOther));
    // Without a second file, copy and move go to "target", which never exists; the last check
    // shows that a failed copy or move creates nothing.
    const QStringList words = operation.split(' ');
    const QString first = Path(words.at(1));
    const QString second = words.size() > 2 ? Path(words.at(2)) : Path("target");
    QString error;
    QByteArray bytes;
    // Starts true, so a verb that matches none of the branches below fails the check after them.
    bool done = true;
    if (words.at(0) == "normal")
        done = FileSystem::MakeNormal(first, &error);
    if (words.at(0) == "read")
        done = FileSystem::ReadWhole(first, &bytes, &error);
    if (words.at(0) == "write")
        done = FileSystem::WriteWhole(first, "new", &error);
    if (words.at(0) == "copy")
        done = FileSystem::CopyReplacing(first, second, &error);
    if (words.at(0) == "move")
        done = FileSystem::MoveReplacing(first, second, &error);
    if (words.at(0) == "remove")
        done = FileSystem::Remove(first, &error);
    QVERIFY(!done);
    // The error must hold the full path, not only the file name.
    QVERIFY2(error.contains(Path(named)), qPrintable(error));
    // Whatever failed, the fixtures keep their content: a failed write, copy or move must not have
    // truncated or replaced anything.
    QCOMPARE(fixtures::ReadBytes(Path("file.snc")), QByteArray("codec"));
    QCOMPARE(fixtures::ReadBytes(Path("folder/inside")), QByteArray("x"));
    QCOMPARE(fixtures::ReadBytes(Path("readonly.log")), QByteArray("old log"));
    QVERIFY(!QFile::exists(Path("target")));
}

QTEST_GUILESS_MAIN(tst_FileSystem)
#include "tst_FileSystem.moc"
