/*
 * Runs the main window's start-up once. Load first shows the window and stops Timer1, then ends
 * the program and returns false if another copy already runs or there is no sound output.
 * Otherwise it sets the data folder, builds the prayer tables, and selects the Rosary and the
 * current day through PrayerChoice, letting queued events run between those steps. It then warns
 * about the display, clears the prayer flags and leaves the buttons idle. state_.flags stays under
 * a SettingUpScope until Load returns.
 */
#include "ui/MainWindowLoad.h"

#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QWidget>
#include <utility>

#include "controls/GraphicalOption.h"
#include "platform/Display.h"
#include "platform/Events.h"
#include "platform/MessageBoxes.h"
#include "platform/ProcessControl.h"
#include "platform/SingleInstance.h"
#include "platform/SoundDevices.h"
#include "prayers/PrayerChoice.h"
#include "sequence/ControlButtons.h"
#include "sequence/StepMedia.h"

const QString MainWindowLoad::SoundCardMessage = QStringLiteral(
    " ESTE SISTEMA NO DISPONE DE TARJETA DE SONIDO \r       PULSE [ACEPTAR] PARA CONTINUAR. ");
const QString MainWindowLoad::ColourDepthMessage = QStringLiteral(
    "La paleta de colores de pantalla debe tener mas 256 colores.\rPara cambiarlo salga de este "
    "programa, entre en [Propiedades de pantalla] / [Configuración]\ry reinicie el sistema.");
const QString MainWindowLoad::FontDetectionMessage =
    QStringLiteral("Error al detectar el tamaño de las fuentes");
const QString MainWindowLoad::SmallFontsMessage = QStringLiteral(
    "Para ver adecuadamente la pantalla del programa debe \rcambiar el tamaño de las fuentes a "
    "FUENTES PEQUEÑAS \ren Propiedades de pantalla / Configuración / Tamaño de fuente.");

namespace {
const QString SecondCopyTitle = QStringLiteral("newcopy");
constexpr int LargeFontsDpi = 120;
constexpr int FewestColourBits = 16;
}  // namespace

MainWindowLoad::MainWindowLoad(const State& state, const Controls& controls,
                               const Services& services, ControlButtons& buttons,
                               PrayerChoice& choice, StepMedia& media,
                               std::function<void()> bringForward)
    : state_(state),
      controls_(controls),
      services_(services),
      buttons_(buttons),
      choice_(choice),
      media_(media),
      bringForward_(std::move(bringForward)) {}

// Returns false when this copy claims the single instance and listens for later copies with
// bringForward_. Returns true after asking the first copy to come forward and ending this process.
bool MainWindowLoad::HandOverToFirstCopy() {
    if (services_.instance.Claim()) {
        services_.instance.Listen(bringForward_);
        return false;
    }
    // This copy's windows take another title, so that they are not taken for the first
    // copy's while it is asked to come to the front.
    QApplication::setApplicationDisplayName(SecondCopyTitle);
    controls_.window->setWindowTitle(SecondCopyTitle);
    services_.instance.AskOtherCopyToRaise();
    services_.process.EndProcess(0);
    return true;
}

// A depth under 16 bits only shows the message; the load carries on.
void MainWindowLoad::CheckColourDepth() {
    if (services_.display.ColourDepth() < FewestColourBits)
        services_.messages.Show(ColourDepthMessage);
}

// Zero or less means detection failed. Only exactly 120 counts as large fonts, so 96 or 144 pass
// without a message.
void MainWindowLoad::CheckFontSize() {
    const int dpi = services_.display.LogicalDpi();
    if (dpi <= 0)
        services_.messages.Show(FontDetectionMessage);
    else if (dpi == LargeFontsDpi)
        services_.messages.Show(SmallFontsMessage);
}

bool MainWindowLoad::Load(const QString& applicationFolder) {
    const SettingUpScope settingUp(state_.flags);
    controls_.window->show();
    // Timer1 polls the sound, so it stays stopped through the set-up below.
    controls_.Timer1->stop();
    if (HandOverToFirstCopy())
        return false;
    if (services_.sound.OutputCount() < 1) {
        services_.messages.Show(SoundCardMessage);
        services_.process.EndProcess(0);
        return false;
    }
    // For the folder "/app" this gives "/app/Files/", with the trailing slash. It must be set
    // before InitTables and the selections, which read the data files.
    state_.filesPath = QDir(applicationFolder).filePath(QStringLiteral("Files")) + QLatin1Char('/');
    choice_.InitTables();
    // Selecting the Rosary sets up today's Rosary in full: title, marker pictures, opening
    // picture, introductory text and script.
    const bool rosaryWasSelected = controls_.rosaryOption->isChecked();
    // SelectPrayer may change the option, so rosaryWasSelected is read just before it.
    choice_.SelectPrayer(Modes::Rosary);
    state_.selection.Mode = Modes::Rosary;
    services_.events.Process();
    // The day is passed one lower: a DayIndex of 1 selects index 0.
    choice_.SelectDay(state_.selection.DayIndex - 1);
    services_.events.Process();
    CheckColourDepth();
    CheckFontSize();
    // The flags are cleared after both selections and the display checks, so the window starts
    // neither running nor paused.
    state_.flags.Running = false;
    state_.flags.Paused = false;
    services_.events.Process();
    // Resuming is reset only after the queued events have run.
    state_.flags.Resuming = 0;
    buttons_.SetButtons(ControlButtons::ButtonSet::Idle);
    // The selection above has just shown the opening picture and text and read the script;
    // doing it again would only repeat any message about a missing file.
    if (rosaryWasSelected) {
        media_.ShowOpeningPicture();
        media_.ShowIntroText();
    }
    buttons_.SetButtons(ControlButtons::ButtonSet::Idle);
    if (rosaryWasSelected)
        choice_.LoadScript();
    // Puts the walk at its first step, so the next Start plays from the beginning of the script.
    state_.walk.StepIndex = state_.walk.FirstStep;
    return true;
}
