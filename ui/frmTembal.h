#pragma once

#include <QWidget>
#include <memory>

#include "sequence/PrayerState.h"
#include "ui/MainControls.h"

namespace platform {
struct Services;
}
class ControlButtons;
class HelpButton;
class IntroText;
class MainWindowLoad;
class PrayerChoice;
class MainWindowStepMedia;
class PictureStep;
class Sequencer;
class StepMedia;
class SkinnedFrame;
class SoundStep;
class SpeechPace;
class TextSize;
class TextStep;

// The main window: owns its controls and the prayer state, wires the units together, and
// routes its events to them.
class frmTembal : public QWidget {
    Q_OBJECT
  public:
    explicit frmTembal(platform::Services& services, QWidget* parent = nullptr);
    ~frmTembal() override;

    MainControls& Controls() { return controls_; }
    PrayerState& State() { return state_; }
    Sequencer& Sequence() { return *sequencer_; }
    ControlButtons& Buttons() { return *buttons_; }
    StepMedia& Media();

    PrayerChoice& Choice() { return *choice_; }
    MainWindowLoad& Loader() { return *load_; }
    SkinnedFrame& Frame() { return *frame_; }
    HelpButton& Help() { return *help_; }
    SpeechPace& Pace() { return *pace_; }
    TextSize& TextSizing() { return *textSize_; }

    // The window's load: shown, tables filled, today's Rosary selected, idle. False when
    // the load ended the program (a second copy, no sound device).
    bool Load(const QString& applicationFolder);

  protected:
    void closeEvent(QCloseEvent* event) override;

  private:
    // Creates every control of the layout at its place, in its stacking order, with its
    // design-time values (frmTembalLayout.cpp).
    void BuildLayout();
    void ConnectEvents();

    platform::Services& services_;
    MainControls controls_;
    PrayerState state_;
    std::unique_ptr<ControlButtons> buttons_;
    std::unique_ptr<PictureStep> pictureStep_;
    std::unique_ptr<TextStep> textStep_;
    std::unique_ptr<SoundStep> soundStep_;
    std::unique_ptr<IntroText> introText_;
    std::unique_ptr<MainWindowStepMedia> media_;
    std::unique_ptr<Sequencer> sequencer_;
    std::unique_ptr<PrayerChoice> choice_;
    std::unique_ptr<MainWindowLoad> load_;
    std::unique_ptr<SkinnedFrame> frame_;
    std::unique_ptr<HelpButton> help_;
    SpeechPace* pace_ = nullptr;    // owned by its label
    TextSize* textSize_ = nullptr;  // owned by the text box
};
