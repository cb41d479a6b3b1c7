/*
 * Handles the choice of prayer and weekday on the start screen. InitTables runs once: it sets
 * tooltips, fills the weekday and marker tables, marks today, titles the window and loads the
 * colour table. Each click handler then resets the day, title, pictures, introductory text and
 * step script for the new choice while holding a SettingUpScope on the shared flags. Each handler
 * ends with LoadScript, so the walk restarts at the script's first step. A missing picture or
 * colour table is reported through a message box and the set-up carries on.
 */
#include "prayers/PrayerChoice.h"

#include <QLabel>
#include <QRadioButton>
#include <QSignalBlocker>

#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "controls/Twips.h"
#include "media/PictureStep.h"
#include "platform/Clock.h"
#include "platform/MessageBoxes.h"
#include "prayers/ColourTable.h"
#include "prayers/Tables.h"
#include "sequence/LoadStepScript.h"
#include "sequence/StepMedia.h"

const QString PrayerChoice::ColourTableMessage = QStringLiteral(
    "Se ha producido un error al leer la tabla de colores de los textos (\"coltex.txt\"). Este "
    "error no impedirá que el programa siga funcionando: los textos se mostrarán con los "
    "colores propios del programa.");

PrayerChoice::PrayerChoice(const State& state, const Controls& controls, const Services& services,
                           StepMedia& media)
    : state_(state), controls_(controls), services_(services), media_(media) {}

// The rows differ in a leading blank and, for a Way of the Cross prayer click, three trailing
// blanks; Rosary titles also append the mystery name. With today "T" and mysteries "M", Rosary
// DayClick gives " El Santo Dorozav  (T)   M". Any other mode gives an empty title, which SetTitle
// leaves unshown.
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
    const int d = state_.selection.DayIndex - 1;
    // A day index outside 1..7 gives an empty mystery name instead of an out-of-range .at.
    const QString mysteries = d >= 0 && d < 7 ? state_.weekdays.DayMysteryNames.at(d) : QString();
    const QString title = Title(row, state_.selection.Mode, state_.todayText, mysteries);
    if (!title.isEmpty())
        controls_.lblTitulo->setText(title);
}

void PrayerChoice::InitTables() {
    const QString tooltips[] = {QStringLiteral("Comenzar"), QStringLiteral("Pausa/Continuar"),
                                QStringLiteral("Finalizar"), QStringLiteral("Ayudas"),
                                QStringLiteral("Salir")};
    for (size_t b = 0; b < controls_.buttons.size(); ++b)
        controls_.buttons[b]->setToolTip(tooltips[b]);
    FillWeekdayTable(state_.weekdays);
    state_.selection.DayIndex = static_cast<qint16>(services_.clock.Weekday());
    {
        // Only marked here: the choice of prayer that follows sets up the day in full, so a
        // nested set-up now would read files only to have its work replaced at once.
        const QSignalBlocker quiet(controls_.Option1.at(state_.selection.DayIndex - 1));
        controls_.Option1.at(state_.selection.DayIndex - 1)->setChecked(true);
    }
    state_.todayText = platform::Clock::LongDate(services_.clock.Today());
    SetTitle(TitleRow::InitTables);
    FillMarkerTables(state_.markerTables);
    ReadColourTable();
}

void PrayerChoice::ReadColourTable() {
    // A readable table replaces TextColors whole. Otherwise the nine built-in colours go in before
    // the message, so the texts have colours even while the message waits.
    if (std::optional<QList<QByteArray>> colours =
            ColourTable::Read(state_.filesPath + QStringLiteral("coltex.txt"))) {
        state_.colours.TextColors = std::move(*colours);
        return;
    }
    state_.colours.TextColors = ColourTable::BuiltIn();
    services_.messages.Show(ColourTableMessage);
}

void PrayerChoice::LoadPicture(PictureBox* box, const QString& fileName) {
    if (!box->LoadPicture(services_.pictures, state_.filesPath + fileName))
        services_.messages.Show(PictureStep::PictureMessage(fileName));
}

void PrayerChoice::LoadMarkerPictures(const QString& picture, const QString& marker, int width,
                                      int height) {
    LoadPicture(controls_.imgRos, picture);
    // The marker is hidden before it is resized and reloaded, and nothing here shows it again.
    controls_.imgBrillo->hide();
    Twips::Resize(controls_.imgBrillo, width, height);
    LoadPicture(controls_.imgBrillo, marker);
}

void PrayerChoice::optTembal_Click(int index) {
    const SettingUpScope settingUp(state_.flags);
    if (index == 0) {
        state_.selection.Mode = Modes::WayOfTheCross;
        LoadMarkerPictures(QStringLiteral("9903.i"), QStringLiteral("9904.i"), 390, 600);
    } else if (index == 1) {
        state_.selection.Mode = Modes::Rosary;
        LoadMarkerPictures(QStringLiteral("9900.i"), QStringLiteral("9901.i"), 135, 135);
    } else {
        // Any other index returns before the set-up steps, leaving mode and day unchanged.
        return;
    }
    // Choosing a prayer always goes back to today's day, whatever day was checked before.
    state_.selection.DayIndex = static_cast<qint16>(services_.clock.Weekday());
    SetTitle(TitleRow::PrayerClick);
    // Unlike the check in InitTables, this one is not signal-blocked.
    SelectDay(state_.selection.DayIndex - 1);
    media_.ShowOpeningPicture();
    media_.ShowIntroText();
    // Loading last lets the script name use the final mode and day.
    LoadScript();
}

void PrayerChoice::Option1_Click(int index) {
    // Out-of-range indexes return before the SettingUpScope is taken, so the flags are untouched.
    if (index < 0 || index > 6)
        return;
    const SettingUpScope settingUp(state_.flags);
    state_.selection.DayIndex = static_cast<qint16>(index + 1);
    SetTitle(TitleRow::DayClick);
    media_.ShowOpeningPicture();
    media_.ShowIntroText();
    LoadScript();
}

void PrayerChoice::LoadScript() {
    LoadStepScript(state_.walk, state_.filesPath, StepScriptName(state_.selection, state_.weekdays),
                   services_.messages);
    // Resets the walk to the new script's first step, dropping any earlier position.
    state_.walk.StepIndex = state_.walk.FirstStep;
}

void PrayerChoice::SelectPrayer(int index) {
    // Out-of-range indexes are ignored rather than passed to .at.
    if (index >= 0 && index < 2)
        controls_.optTembal.at(index)->setChecked(true);
}

void PrayerChoice::SelectDay(int index) {
    if (index >= 0 && index < 7)
        controls_.Option1.at(index)->setChecked(true);
}
