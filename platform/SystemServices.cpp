#include "platform/SystemServices.h"

#include <QApplication>
#include <QGuiApplication>
#include <QImageReader>
#include <QLocale>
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

QByteArray QtMessageBoxes::StandardErrorLine(const QString& text) {
    QString line = text;
    line.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    line = ScreenText(line);
    line.replace(QLatin1Char('\n'), QStringLiteral("\\n"));
    return (Title + QStringLiteral(": ") + line + QLatin1Char('\n')).toUtf8();
}

void QtMessageBoxes::Show(const QString& text) {
    // Each message also goes to standard error, one line each, for support and for tests
    // that read what a running program said.
    const QByteArray line = StandardErrorLine(text);
    std::fwrite(line.constData(), 1, size_t(line.size()), stderr);
    std::fflush(stderr);
    QMessageBox box(QMessageBox::NoIcon, Title, ScreenText(text), QMessageBox::Ok,
                    QApplication::activeWindow());
    box.setTextFormat(Qt::PlainText);
    box.exec();
}

qint64 SystemClock::MonotonicMs() {
    using namespace std::chrono;
    return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

void QtEvents::Process() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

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
    // Qt scales for the desktop's font resolution (Xft.dpi, QT_FONT_DPI, QT_SCALE_FACTOR):
    // its logical resolution then stays at 96 and the scale factor carries the rest, so a
    // desktop of large fonts reads 96 x 1.25.
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? qRound(screen->logicalDotsPerInch() * screen->devicePixelRatio()) : 0;
}

void QtProcessControl::EndProcess(int exitCode) {
    std::fflush(nullptr);
    std::_Exit(exitCode);
}

SystemServices::SystemServices()
    : sound_(std::make_unique<QtSoundDevices>()),
      instance_(std::make_unique<LocalSingleInstance>()),
      screenSaver_(std::make_unique<DBusScreenSaver>()),
      services_{*sound_,  messages_,  events_, pictures_, clock_,        process_,
                display_, *instance_, shell_,  folders_,  *screenSaver_, settings_} {}

SystemServices::~SystemServices() = default;

}  // namespace platform
