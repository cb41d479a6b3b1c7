#include <QApplication>

#include "app/ProgramEntry.h"
#include "platform/SystemServices.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    platform::SystemServices services;
    return modComun::Main(services.Get(), QCoreApplication::applicationDirPath());
}
