#include <QApplication>

#include "app/ProgramEntry.h"
#include "controls/Skin.h"
#include "platform/SpanishQtTexts.h"
#include "platform/SystemServices.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    // Every text of the program is Spanish, Qt's own buttons included.
    const platform::SpanishQtTexts spanishTexts;
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    // Every window shows the program's icon; the desktop finds the menu entry's name and
    // icon through the entry's file name.
    QApplication::setWindowIcon(Skin::ProgramIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("orvalen"));
    platform::SystemServices services;
    return modComun::Main(services.Get(), QCoreApplication::applicationDirPath());
}
