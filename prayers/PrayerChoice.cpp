#include "prayers/PrayerChoice.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "media/PictureStep.h"
#include "platform/Services.h"
#include "prayers/ColourTable.h"
#include "prayers/Tables.h"
#include "sequence/LoadStepScript.h"
#include "sequence/StepMedia.h"
#include "ui/Twips.h"
#include "ui/widgets/GraphicalOption.h"
#include "ui/widgets/PictureBox.h"

const QString PrayerChoice::ColourTableMessage = QStringLiteral(
    "Se ha producido un error al leer la tabla de colores de los textos (\"coltex.txt\"). Este "
    "error no impedirá que el programa siga funcionando: los textos se mostrarán con los "
    "colores propios del programa.");

PrayerChoice::PrayerChoice(PrayerState& state, MainControls& controls, platform::Services& services,
                           StepMedia& media)
    : state_(state), controls_(controls), services_(services), media_(media) {}

QString PrayerChoice::Title(TitleRow row, qint16 mode, const QString& today,
                            const QString& mysteries) {
    const QString date = QStringLiteral("  (") + today + QLatin1Char(')');
    if (mode == Modes::WayOfTheCross) {
        switch (row) {
            case TitleRow::InitTables:
                return QStringLiteral("Santo Zidedivev") + date;
            case TitleRow::PrayerClick:
                return QStringLiteral(" El Santo Zidedivev") + date + "   ";
            case TitleRow::DayClick:
                return QStringLiteral(" El Santo Zidedivev") + date;
        }
    }
    if (mode == Modes::Rosary) {
        const QString prayer = row == TitleRow::InitTables ? QStringLiteral("Santo Dorozav")
                                                           : QStringLiteral(" El Santo Dorozav");
        return prayer + date + QStringLiteral("   ") + mysteries;
    }
    return {};
}

void PrayerChoice::SetTitle(TitleRow row) {
    const int d = state_.DayIndex - 1;
    const QString mysteries = d >= 0 && d < 7 ? state_.DayMysteryNames.at(d) : QString();
    const QString title = Title(row, state_.Mode, state_.TodayText, mysteries);
    if (!title.isEmpty())
        controls_.lblTitulo->setText(title);
}

void PrayerChoice::InitTables() {
    controls_.cmdComenzar->setToolTip(QStringLiteral("Comenzar"));
    controls_.cmdPausa->setToolTip(QStringLiteral("Pausa/Continuar"));
    controls_.cmdFin->setToolTip(QStringLiteral("Finalizar"));
    controls_.cmdInfo->setToolTip(QStringLiteral("Ayudas"));
    controls_.cmdSalir->setToolTip(QStringLiteral("Salir"));
    FillWeekdayTable(state_);
    state_.DayIndex = static_cast<qint16>(services_.clock.Weekday());
    {
        // Only marked here: the choice of prayer that follows sets up the day in full, so a
        // nested set-up now would read files only to have its work replaced at once.
        const QSignalBlocker quiet(controls_.Option1.at(state_.DayIndex - 1));
        controls_.Option1.at(state_.DayIndex - 1)->setChecked(true);
    }
    state_.TodayText = platform::Clock::LongDate(services_.clock.Today());
    SetTitle(TitleRow::InitTables);
    FillMarkerTables(state_);
    ReadColourTable();
}

void PrayerChoice::ReadColourTable() {
    if (std::optional<QList<QByteArray>> colours =
            ColourTable::Read(state_.FilesPath + QStringLiteral("coltex.txt"))) {
        state_.TextColors = std::move(*colours);
        return;
    }
    state_.TextColors = ColourTable::BuiltIn();
    services_.messages.Show(ColourTableMessage);
}

void PrayerChoice::LoadPicture(PictureBox* box, const QString& fileName) {
    if (!box->LoadPicture(services_.pictures, state_.FilesPath + fileName))
        services_.messages.Show(PictureStep::PictureMessage(fileName));
}

void PrayerChoice::LoadMarkerPictures(const QString& picture, const QString& marker, int width,
                                      int height) {
    LoadPicture(controls_.imgRos, picture);
    controls_.imgBrillo->hide();
    Twips::Resize(controls_.imgBrillo, width, height);
    LoadPicture(controls_.imgBrillo, marker);
}

void PrayerChoice::optTembal_Click(int index) {
    const SettingUpScope settingUp(state_);
    if (index == 0) {
        state_.Mode = Modes::WayOfTheCross;
        LoadMarkerPictures(QStringLiteral("9903.i"), QStringLiteral("9904.i"), 390, 600);
    } else if (index == 1) {
        state_.Mode = Modes::Rosary;
        LoadMarkerPictures(QStringLiteral("9900.i"), QStringLiteral("9901.i"), 135, 135);
    } else {
        return;
    }
    state_.DayIndex = static_cast<qint16>(services_.clock.Weekday());
    SetTitle(TitleRow::PrayerClick);
    SelectDay(state_.DayIndex - 1);
    media_.ShowOpeningPicture();
    media_.ShowIntroText();
    LoadStepScript(state_, services_.messages);
    state_.StepIndex = state_.FirstStep;
}

void PrayerChoice::Option1_Click(int index) {
    if (index < 0 || index > 6)
        return;
    const SettingUpScope settingUp(state_);
    state_.DayIndex = static_cast<qint16>(index + 1);
    SetTitle(TitleRow::DayClick);
    media_.ShowOpeningPicture();
    media_.ShowIntroText();
    LoadStepScript(state_, services_.messages);
    state_.StepIndex = state_.FirstStep;
}

void PrayerChoice::SelectPrayer(int index) {
    if (index >= 0 && index < 2)
        controls_.optTembal.at(index)->setChecked(true);
}

void PrayerChoice::SelectDay(int index) {
    if (index >= 0 && index < 7)
        controls_.Option1.at(index)->setChecked(true);
}
