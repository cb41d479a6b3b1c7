#include "app/frmCarga.h"

#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "platform/Services.h"
#include "ui/Skin.h"
#include "ui/Twips.h"

const QString frmCarga::FirstRunStatus = QStringLiteral(
    "Esta aplicación se está ejecutando por primera vez. Espere unos segundos por favor.");

QString frmCarga::TitleAndVersion() {
    return QStringLiteral("Orvalen ") + QStringLiteral(ORVALEN_VERSION);
}

frmCarga::frmCarga(platform::Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(TitleAndVersion());
    setFixedSize(Twips::ToPixels(6735), Twips::ToPixels(3315));
    Skin::ApplyPanel(this);

    prgCarga = new QProgressBar(this);
    Twips::Place(prgCarga, {390, 2520, 6045, 315});
    prgCarga->setRange(0, 2000);
    prgCarga->setValue(0);
    prgCarga->setTextVisible(false);

    Label1 = new QLabel(TitleAndVersion(), this);
    Twips::Place(Label1, {420, 270, 5955, 495});
    QFont title = Skin::Font(13.5, false);
    title.setItalic(true);
    Skin::ApplyLabel(Label1, QColor(255, 255, 128), title);

    lblCarga = new QLabel(this);
    Twips::Place(lblCarga, {420, 1050, 5985, 1245});
    Skin::ApplyLabel(lblCarga, palette().color(QPalette::HighlightedText), Skin::Font(13.5, false));
    lblCarga->setWordWrap(true);

    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

void frmCarga::Load() {
    show();
    lblCarga->setText(FirstRunStatus);
    services_.events.Process();
}
