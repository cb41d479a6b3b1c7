#pragma once

#include <QString>

#include "sequence/PrayerState.h"

namespace platform {
class MessageBoxes;
}

// The script of the chosen prayer and day: "via1.gui" for the Way of the Cross,
// "ros" + N + ".gui" for the Rosary, N the mystery set of the day; empty while no day
// (1 to 7) is chosen.
QString StepScriptName(const Selection& selection, const WeekdayTable& weekdays);

// Reads the script name of the data folder filesPath into Steps, StepCount and FirstStep,
// and keeps its name. A script that is missing, unreadable or holds no step is reported to
// the person and leaves no script loaded (FirstStep 0), from which Start does nothing but
// say so again. The caller sets StepIndex to FirstStep afterwards.
void LoadStepScript(ScriptWalk& walk, const QString& filesPath, const QString& name,
                    platform::MessageBoxes& messages);

// The message for a script that could not be loaded.
QString MissingScriptMessage(const QString& scriptName);
