// The real message boxes also write each message to standard error as one line, before
// the box waits for the person, so that a running program can be followed from outside;
// with Qt's Spanish texts installed, as the program installs them, their button reads
// "Aceptar" on a system of any language.
#include <unistd.h>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryFile>
#include <QTimer>
#include <QtTest>
#include <cstdio>
#include <functional>

#include "platform/SpanishQtTexts.h"
#include "platform/SystemServices.h"
#include "tests/fixtures/Files.h"

using platform::QtMessageBoxes;

namespace {

// What the open box showed: its text and the text of each of its buttons.
struct OpenBox {
    QString text;
    QStringList buttons;
};

// Shows the message through QtMessageBoxes and closes the box once it is open; `whileOpen`
// runs while it is.
OpenBox ShowAndClose(const QString& message, const std::function<void()>& whileOpen = {}) {
    OpenBox seen;
    QTimer closer;
    closer.setInterval(20);
    QObject::connect(&closer, &QTimer::timeout, [&] {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box)
            return;
        closer.stop();
        seen.text = box->text();
        for (const QAbstractButton* button : box->buttons())
            seen.buttons.append(button->text());
        if (whileOpen)
            whileOpen();
        box->accept();
    });
    closer.start();
    QtMessageBoxes().Show(message);
    return seen;
}

}  // namespace

class tst_QtMessageBoxes : public QObject {
    Q_OBJECT
  private slots:
    void StandardErrorLineKeepsTheMessageOnOneLine_data();
    void StandardErrorLineKeepsTheMessageOnOneLine();
    void ShowWritesTheLineWhileTheBoxIsOpen();
    void TheButtonReadsAceptarOnASystemInAnotherLanguage();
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
    const OpenBox box = ShowAndClose(QStringLiteral("Primera línea\rsegunda"), [&] {
        writtenWhileOpen = fixtures::ReadBytes(capture.fileName());
    });
    std::fflush(stderr);
    dup2(savedError, STDERR_FILENO);
    close(savedError);

    QCOMPARE(box.text, QStringLiteral("Primera línea\nsegunda"));
    QCOMPARE(writtenWhileOpen, QByteArray("Orvalen: Primera l\xc3\xadnea\\nsegunda\n"));
}

void tst_QtMessageBoxes::TheButtonReadsAceptarOnASystemInAnotherLanguage() {
    // The tests run in the C locale: nothing of the system asks for Spanish.
    QVERIFY2(QLocale::system().language() != QLocale::Spanish,
             qPrintable(QLocale::system().name()));
    QCOMPARE(ShowAndClose(QStringLiteral("Sin textos")).buttons, QStringList{"OK"});

    const platform::SpanishQtTexts spanish;
    QVERIFY(spanish.Installed());
    QCOMPARE(ShowAndClose(QStringLiteral("Con textos")).buttons, QStringList{"Aceptar"});
}

QTEST_MAIN(tst_QtMessageBoxes)
#include "tst_QtMessageBoxes.moc"
