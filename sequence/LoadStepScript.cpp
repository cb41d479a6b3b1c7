#include "sequence/LoadStepScript.h"

#include "platform/MessageBoxes.h"
#include "sequence/StepScript.h"

QString StepScriptName(const PrayerState& state) {
    if (state.DayIndex < 1 || state.DayIndex > 7)
        return QString();
    if (state.Mode == Modes::WayOfTheCross)
        return QStringLiteral("via1.gui");
    return QStringLiteral("ros%1.gui").arg(state.DayMysterySet.at(state.DayIndex - 1));
}

QString MissingScriptMessage(const QString& scriptName) {
    return QStringLiteral(
               "Se ha producido un error al leer el guion de la oración (\"%1\"). Este error "
               "no impedirá que el programa siga funcionando, pero esta oración no se podrá "
               "comenzar mientras su archivo falte o esté corrupto.")
        .arg(scriptName);
}

void LoadStepScript(PrayerState& state, platform::MessageBoxes& messages) {
    const QString name = StepScriptName(state);
    StepScript script;
    if (name.isEmpty())
        script.error = QStringLiteral("no day chosen");
    else
        script = ReadStepScript(state.FilesPath + name);
    if (!script.Ok()) {
        state.Steps.clear();
        state.StepCount = 0;
        state.FirstStep = 0;
        messages.Show(MissingScriptMessage(name));
        return;
    }
    state.Steps = std::move(script.steps);
    state.StepCount = static_cast<qint16>(state.Steps.size());
    state.FirstStep = 1;
}
