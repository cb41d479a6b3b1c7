#include "platform/SystemServices.h"

#include <QApplication>
#include <QImageReader>
#include <QLocale>
#include <QGuiApplication>
#include <QMessageBox>
#include <QScreen>
#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "platform/DBusScreenSaver.h"
#include "platform/LocalSingleInstance.h"
#include "platform/QtSoundDevices.h"

namespace platform {

QString Clock::LongDate(const QDate& date) {
    return QLocale::system().toString(date, QLocale::LongFormat);
}

QString QtMessageBoxes::ScreenText(const QString& text) {
    QString screen = text;
    screen.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    screen.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return screen;
}

void QtMessageBoxes::Show(const QString& text) {
    QMessageBox box(QMessageBox::NoIcon, Title, ScreenText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

qint64 SystemClock::MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QtEvents::Process() { QCoreApplication::processEvents(QEventLoop::AllEvents); }

QImage QtPictures::Load(const QString& path) {
    // The format comes from the content: our picture files all end in ".i".
    QImageReader reader(path);
    reader.setDecideFormatFromContent(true);
    reader.setAutoTransform(true);
    return reader.read();
}

int QtDisplay::ColourDepth() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->depth() : 0;
}

int QtDisplay::LogicalDpi() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch()) : 0;
}

void QtProcessControl::EndProcess(int exitCode) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

SystemServices::SystemServices()
    : sound_(std::make_unique<QtSoundDevices>()),
      instance_(std::make_unique<LocalSingleInstance>()),
      screenSaver_(std::make_unique<DBusScreenSaver>()),
      services_{*sound_,  messages_, events_,    pictures_, clock_,
                process_, display_,  *instance_, shell_,    folders_,
                *screenSaver_} {}

SystemServices::~SystemServices() = default;

}  // namespace platform
