#include <QApplication>

#include "platform/SystemServices.h"
#include "ui/frmTembal.h"

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Orvalen"));
    platform::SystemServices services;
    frmTembal window(services.Get());
    window.Load(QCoreApplication::applicationDirPath());
    return QApplication::exec();
}
