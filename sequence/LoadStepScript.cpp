/*
 * Chooses the script file for the selected prayer and day, then loads it into the walk. On failure
 * it empties the walk and tells the person which file could not be read.
 */
#include "sequence/LoadStepScript.h"

#include "platform/MessageBoxes.h"
#include "sequence/StepScript.h"

QString StepScriptName(const Selection& selection, const WeekdayTable& weekdays) {
    if (selection.DayIndex < 1 || selection.DayIndex > 7)
        return QString();
    if (selection.Mode == Modes::WayOfTheCross)
        return QStringLiteral("via1.gui");
    // DayIndex 1, Sunday, reads DayMysterySet[0], which is 3, and gives "ros3.gui".
    return QStringLiteral("ros%1.gui").arg(weekdays.DayMysterySet.at(selection.DayIndex - 1));
}

QString MissingScriptMessage(const QString& scriptName) {
    return QStringLiteral(
               "Se ha producido un error al leer el guion de la oración (\"%1\"). Este error "
               "no impedirá que el programa siga funcionando, pero esta oración no se podrá "
               "comenzar mientras su archivo falte o esté corrupto.")
        .arg(scriptName);
}

void LoadStepScript(ScriptWalk& walk, const QString& filesPath, const QString& name,
                    platform::MessageBoxes& messages) {
    // The name is kept even when loading fails, so that Start can repeat the message with the same
    // file name.
    walk.ScriptName = name;
    StepScript script;
    // An empty name, meaning no valid day, only needs some error text so that Ok() is false.
    if (name.isEmpty())
        script.error = QStringLiteral("no day chosen");
    else
        script = ReadStepScript(filesPath + name);
    if (!script.Ok()) {
        walk.Steps.clear();
        walk.StepCount = 0;
        walk.FirstStep = 0;
        messages.Show(MissingScriptMessage(name));
        return;
    }
    walk.Steps = std::move(script.steps);
    walk.StepCount = static_cast<qint16>(walk.Steps.size());
    walk.FirstStep = 1;
}
