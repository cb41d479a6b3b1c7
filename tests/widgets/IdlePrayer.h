#pragma once

// The main window offscreen with the platform doubles and a script set directly, idle as
// after its load: the widget tests that play a prayer through the sequencer start here.
#include <QByteArray>
#include <QList>
#include <QTemporaryDir>

#include "controls/PictureBox.h"
#include "prayers/Tables.h"
#include "sequence/ControlButtons.h"
#include "sequence/Sequencer.h"
#include "tests/doubles/Doubles.h"
#include "ui/frmTembal.h"

struct IdlePrayer {
    QTemporaryDir files;
    doubles::TestServices platform;
    frmTembal window{platform.services};
    PrayerState& state = window.State();
    MainControls& c = window.Controls();
    Sequencer& sequence = window.Sequence();

    explicit IdlePrayer(const QList<QByteArray>& steps, qint16 mode = Modes::Rosary) {
        state.FilesPath = files.path() + QLatin1Char('/');
        FillWeekdayTable(state);
        FillMarkerTables(state);
        state.Mode = mode;
        state.DayIndex = 5;
        state.Steps = steps;
        state.StepCount = static_cast<qint16>(steps.size());
        state.FirstStep = 1;
        state.StepIndex = 1;
        window.Buttons().SetButtons(ControlButtons::ButtonSet::Idle);
        window.show();
        c.imgBrillo->hide();  // as every choice of prayer leaves it
    }

    // Ends the sound that is playing and lets the timer's tick carry the prayer on.
    void EndSoundAndTick() {
        platform.sound.Finish(state.SoundDevice);
        sequence.Timer1_Timer();
    }
};
