/*
 * Shows a step's picture centred in its frame with its caption below. The Show methods report
 * failures to the user, while the Recall methods stay silent. Show loads the file named by the
 * code plus ".i", moves it to the frame's centre in twips, then reads the caption record numbered
 * by the code's last digits. The opening picture's code comes from the selected mode and day.
 */
#include "media/PictureStep.h"

#include <QGroupBox>
#include <QLabel>
#include <cmath>
#include <limits>

#include "controls/PictureBox.h"
#include "controls/Twips.h"
#include "media/CaptionFile.h"
#include "platform/Events.h"
#include "platform/MessageBoxes.h"

QString PictureStep::PictureMessage(const QString& fileName) {
    return QStringLiteral(
               "Se ha producido un error al leer la imagen \"%1\". Este error no impedirá que "
               "el programa siga funcionando, pero el archivo de imagen falta o está corrupto.")
        .arg(fileName);
}

const QString PictureStep::CaptionMessage = QStringLiteral(
    "Se ha producido un error al leer el texto que acompaña a la imagen. Este error no "
    "impedirá que el programa siga funcionando, pero el archivo de textos de imagen falta o "
    "está corrupto.");

namespace {

// The caption strip below the picture, in twips.
constexpr int CaptionStrip = 390;

// Half the value, rounded to the nearest whole number with halves to even, held in 16 bits.
int HalfToEven16(int value) {
    // With the default rounding mode, nearbyint takes halves to even: 3 gives 1.5 and then 2, and
    // 5 gives 2.5 and then 2.
    const double half = std::nearbyint(value / 2.0);
    // The result is clamped to -32768..32767.
    return static_cast<int>(std::clamp<double>(half, std::numeric_limits<qint16>::min(),
                                               std::numeric_limits<qint16>::max()));
}

}  // namespace

PictureStep::PictureStep(const QString& filesPath, const Selection& selection,
                         const Controls& controls, const Services& services)
    : filesPath_(filesPath), selection_(selection), controls_(controls), services_(services) {}

void PictureStep::ShowPictureStep(const StepCode& code) {
    Show(code, true);
}

bool PictureStep::RecallPictureStep(const StepCode& code) {
    return Show(code, false);
}

bool PictureStep::Show(const StepCode& code, bool tell) {
    PictureBox* picture = controls_.imgImagen;
    const QString fileName = QString::fromLatin1(code) + QStringLiteral(".i");
    // On a failed load this returns before moving the picture or reading a caption, so the
    // previous picture and caption stay.
    if (!picture->LoadPicture(services_.pictures, filesPath_ + fileName)) {
        if (tell)
            services_.messages.Show(PictureMessage(fileName));
        return false;
    }
    const int frameWidth = Twips::Width(controls_.fraImagen);
    const int frameHeight = Twips::Height(controls_.fraImagen);
    // For example, a frame 6000 wide and a picture 4000 wide give x = 1000. A frame 5000 high and
    // a picture 3000 high give (5000 - 3000 - 390) / 2 = 805.
    Twips::Move(picture, HalfToEven16(frameWidth - Twips::Width(picture)),
                HalfToEven16(frameHeight - Twips::Height(picture) - CaptionStrip));
    // The caption is read only after the picture loaded, and `tell` is passed on, so the Recall
    // methods stay silent here too.
    ShowCaption(code, tell);
    return true;
}

void PictureStep::ShowPictureCaption(const StepCode& code) {
    ShowCaption(code, true);
}

void PictureStep::ShowCaption(const StepCode& code, bool tell) {
    const std::optional<QString> caption = CaptionFile::ReadCaption(
        filesPath_ + QStringLiteral("TexImage.dat"), CaptionFile::RecordNumber(code));
    // No caption comes back for a record number below 1 or a file that cannot be opened or sought.
    // A record past the end still comes back, as an empty caption that clears the label.
    if (!caption) {
        if (tell)
            services_.messages.Show(CaptionMessage);
        return;
    }
    controls_.lblImagen->setText(*caption);
}

StepCode PictureStep::OpeningPictureCode(qint16 mode, qint16 dayIndex) {
    if (mode == Modes::WayOfTheCross)
        return "00" + QByteArray::number(dayIndex + 45);
    // The entries are indexed by day 1 to 7.
    static const char* const rosary[] = {"0025", "0026", "0027", "0028", "0059", "0030", "0029"};
    if (mode == Modes::Rosary && dayIndex >= 1 && dayIndex <= 7)
        return rosary[dayIndex - 1];
    // An empty code means no opening picture is shown.
    return {};
}

void PictureStep::ShowOpeningPicture() {
    const StepCode code = OpeningPictureCode(selection_.Mode, selection_.DayIndex);
    if (!code.isEmpty())
        ShowPictureStep(code);
    // Pending events run even when no picture was shown.
    services_.events.Process();
}

void PictureStep::RecallOpeningPicture() {
    const StepCode code = OpeningPictureCode(selection_.Mode, selection_.DayIndex);
    if (!code.isEmpty())
        Show(code, false);
}
