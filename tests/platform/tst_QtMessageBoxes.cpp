// The real message boxes also write each message to standard error as one line, before
// the box waits for the person, so that a running program can be followed from outside.
#include <unistd.h>
#include <QMessageBox>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>
#include <cstdio>

#include "platform/SystemServices.h"
#include "tests/fixtures/Files.h"

using platform::QtMessageBoxes;

class tst_QtMessageBoxes : public QObject {
    Q_OBJECT
private slots:
    void StandardErrorLineKeepsTheMessageOnOneLine_data();
    void StandardErrorLineKeepsTheMessageOnOneLine();
    void ShowWritesTheLineWhileTheBoxIsOpen();
};

void tst_QtMessageBoxes::StandardErrorLineKeepsTheMessageOnOneLine_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("line");
    QTest::newRow("carriage returns, spaces kept")
        << QStringLiteral(" ESTE SISTEMA \r       PULSE [ACEPTAR]. ")
        << QByteArray("Orvalen:  ESTE SISTEMA \\n       PULSE [ACEPTAR]. \n");
    QTest::newRow("CR LF is one break, a lone LF another")
        << QStringLiteral("a\r\nb\nc") << QByteArray("Orvalen: a\\nb\\nc\n");
    QTest::newRow("backslash doubled")
        << QStringLiteral("C:\\n\\Files") << QByteArray("Orvalen: C:\\\\n\\\\Files\n");
    QTest::newRow("Spanish in UTF-8") << QStringLiteral("preparación, tamaño")
                                      << QByteArray("Orvalen: preparaci\xc3\xb3n, tama\xc3\xb1o\n");
    QTest::newRow("empty") << QString() << QByteArray("Orvalen: \n");
}

void tst_QtMessageBoxes::StandardErrorLineKeepsTheMessageOnOneLine() {
    QFETCH(QString, text);
    QFETCH(QByteArray, line);
    QCOMPARE(QtMessageBoxes::StandardErrorLine(text), line);
}

void tst_QtMessageBoxes::ShowWritesTheLineWhileTheBoxIsOpen() {
    QTemporaryFile capture;
    QVERIFY(capture.open());
    std::fflush(stderr);
    const int savedError = dup(STDERR_FILENO);
    QVERIFY(savedError >= 0);
    QVERIFY(dup2(capture.handle(), STDERR_FILENO) >= 0);

    QByteArray writtenWhileOpen;
    QString boxText;
    QTimer closer;
    closer.setInterval(20);
    connect(&closer, &QTimer::timeout, this, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        closer.stop();
        boxText = box->text();
        writtenWhileOpen = fixtures::ReadBytes(capture.fileName());
        box->accept();
    });
    closer.start();
    QtMessageBoxes().Show(QStringLiteral("Primera línea\rsegunda"));
    std::fflush(stderr);
    dup2(savedError, STDERR_FILENO);
    close(savedError);

    QCOMPARE(boxText, QStringLiteral("Primera línea\nsegunda"));
    QCOMPARE(writtenWhileOpen, QByteArray("Orvalen: Primera l\xc3\xadnea\\nsegunda\n"));
}

QTEST_MAIN(tst_QtMessageBoxes)
#include "tst_QtMessageBoxes.moc"
