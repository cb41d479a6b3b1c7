/*
 * The first-run set-up window, with its size and places given in twips. Load marks the set-up as
 * running so that closeEvent refuses to close, and RunSetUp runs the steps in order. Every failure
 * ends the program through FailSetUp. PackageWait drives this window's bar and status label during
 * the wait.
 */
#include "app/frmCarga.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>

#include "app/CheckAudioCodec.h"
#include "app/RewriteUninstallLog.h"
#include "app/SetUpFailure.h"
#include "controls/Skin.h"
#include "controls/Twips.h"
#include "platform/FileSystem.h"
#include "platform/Services.h"

const QString frmCarga::PackageName = QStringLiteral("tembal.exe");

const QString frmCarga::FirstRunStatus = QStringLiteral(
    "Esta aplicación se está ejecutando por primera vez. Espere unos segundos por favor.");

QString frmCarga::TitleAndVersion() {
    // QStringLiteral needs ORVALEN_VERSION to expand to a string literal.
    return QStringLiteral("Orvalen ") + QStringLiteral(ORVALEN_VERSION);
}

QString frmCarga::PackageUnfinishedError(qint64 limitMs) {
    return QStringLiteral(
               "No se han podido desempaquetar las oraciones: el paquete de datos \"%1\" no "
               "ha terminado en %2 minutos.\rLa próxima vez que inicie el programa se "
               "volverá a intentar.")
        .arg(PackageName)
        .arg(limitMs / 60000);
}

QString frmCarga::PackageFailedError(std::optional<int> exitCode) {
    // With a code this reads, for example, "código 3"; with none it reads as interrupted.
    const QString how = exitCode
                            ? QStringLiteral("ha terminado con un error (código %1)").arg(*exitCode)
                            : QStringLiteral("se ha interrumpido");
    return QStringLiteral(
               "No se han podido desempaquetar las oraciones: el paquete de datos \"%1\" %2. "
               "Compruebe que queda espacio libre en el disco.\rLa próxima vez que inicie el "
               "programa se volverá a intentar.")
        .arg(PackageName, how);
}

frmCarga::frmCarga(platform::Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    setWindowTitle(TitleAndVersion());
    setFixedSize(Twips::ToPixels(6735), Twips::ToPixels(3315));
    Skin::ApplyPanel(this);

    prgCarga = new QProgressBar(this);
    Twips::Place(prgCarga, {390, 2520, 6045, 315});
    // The bar's range is FullBar, so ProgressAt's units are the bar's values.
    prgCarga->setRange(0, PackageWait::FullBar);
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

    // Centred on the primary screen's available area; with no screen the window stays where it was
    // placed.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

bool frmCarga::Load(const QString& applicationFolder) {
    applicationFolder_ = applicationFolder;
    // settingUp_ is true only while RunSetUp runs, failure messages included; afterwards a close
    // goes on to QWidget.
    settingUp_ = true;
    const bool done = RunSetUp();
    settingUp_ = false;
    return done;
}

bool frmCarga::RunSetUp() {
    // The window and its status line are shown, and events processed, before the package starts,
    // so the text is on screen during the start.
    show();
    lblCarga->setText(FirstRunStatus);
    services_.events.Process();
    // The package is started in the application folder whatever the current directory.
    QString error;
    // The application folder is passed along with the name, so the package runs there.
    if (!services_.shell.Start(PackageName, applicationFolder_, &error))
        return FailSetUp(services_, error);
    services_.events.Process();
    if (!WaitForPackage()) {
        // The package is ended and left in place, so that the next start runs it again;
        // nothing has been installed or recorded yet.
        services_.shell.Stop();
        return FailSetUp(services_, PackageUnfinishedError(PackageLimitMs));
    }
    // A package that failed (no room on the disk, a damaged archive) has unpacked part of
    // the prayers or none: going on would delete it and leave them missing for good.
    if (const std::optional<int> code = services_.shell.ExitCode(); code != 0)
        return FailSetUp(services_, PackageFailedError(code));
    services_.events.Process();
    // The && chain stops at the first false. The package is deleted only after the codec and log
    // steps succeed, so any failure leaves it for the next start.
    return CheckAudioCodec() && RewriteUninstallLog(services_, applicationFolder_) &&
           DeletePackage();
}

bool frmCarga::WaitForPackage() {
    return PackageWait(services_.clock, services_.shell, prgCarga, lblCarga)
        .Run(WaitTickMs, PackageLimitMs);
}

bool frmCarga::CheckAudioCodec() {
    // The :: prefix calls the free function; without it this member would call itself.
    return ::CheckAudioCodec(services_, applicationFolder_);
}

bool frmCarga::DeletePackage() {
    QString error;
    if (!FileSystem::Remove(applicationFolder_ + QLatin1Char('/') + PackageName, &error))
        return FailSetUp(services_, error);
    services_.events.Process();
    return true;
}

void frmCarga::closeEvent(QCloseEvent* event) {
    if (settingUp_) {
        // Ignoring the event keeps the window open while the set-up runs.
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}
