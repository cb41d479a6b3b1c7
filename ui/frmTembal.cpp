#include "ui/frmTembal.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QRadioButton>
#include <QTimer>

#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "controls/SkinnedFrame.h"
#include "media/PictureStep.h"
#include "media/SoundStep.h"
#include "media/TextStep.h"
#include "platform/Services.h"
#include "prayers/IntroText.h"
#include "prayers/PrayerChoice.h"
#include "sequence/ControlButtons.h"
#include "sequence/Sequencer.h"
#include "ui/AccessibleNames.h"
#include "ui/HelpButton.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/MainWindowLoad.h"
#include "ui/MainWindowStepMedia.h"
#include "ui/SpeechPace.h"
#include "ui/TextSize.h"

frmTembal::frmTembal(platform::Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    BuildLayout();
    // Each unit is handed its parts of the state (each `s` below becomes the part that the
    // unit's member of that place names: its Selection, its ScriptWalk, ...), the controls
    // it touches and the services it calls.
    MainControls& c = controls_;
    PrayerState& s = state_;
    platform::Services& p = services_;
    buttons_ = std::make_unique<ControlButtons>(
        s.FilesPath,
        ControlButtons::Buttons{c.cmdComenzar, c.cmdPausa, c.cmdFin, c.cmdInfo, c.cmdSalir},
        p.pictures, p.screenSaver);
    pictureStep_ = std::make_unique<PictureStep>(
        s.FilesPath, s, PictureStep::Controls{c.imgImagen, c.fraImagen, c.lblImagen},
        PictureStep::Services{p.pictures, p.messages, p.events});
    textStep_ =
        std::make_unique<TextStep>(s.FilesPath, s, s, TextStep::Controls{c.txtTexto, c.cmdPausa},
                                   TextStep::Services{p.messages, p.events});
    soundStep_ =
        std::make_unique<SoundStep>(SoundStep::State{s.FilesPath, s, s, s, s, s.SoundDevice},
                                    SoundStep::Controls{c.imgRos, c.imgBrillo, c.Timer1},
                                    SoundStep::Services{p.sound, p.messages});
    introText_ =
        std::make_unique<IntroText>(IntroText::State{s, s, s.MysteryIntros},
                                    IntroText::Controls{c.txtTexto, c.cmdComenzar}, p.events);
    media_ =
        std::make_unique<MainWindowStepMedia>(*pictureStep_, *textStep_, *soundStep_, *introText_);
    sequencer_ = std::make_unique<Sequencer>(
        Sequencer::State{s, s, s, s.SoundDevice},
        Sequencer::Controls{this, c.Timer1, c.FraDias, c.optTembal, c.imgBrillo},
        Sequencer::Services{p.sound, p.messages, p.events, p.process}, *media_, *buttons_);
    choice_ = std::make_unique<PrayerChoice>(
        PrayerChoice::State{s.FilesPath, s, s, s, s, s.TodayText, s, s},
        PrayerChoice::Controls{c.lblTitulo,
                               {c.cmdComenzar, c.cmdPausa, c.cmdFin, c.cmdInfo, c.cmdSalir},
                               c.imgRos,
                               c.imgBrillo,
                               c.optTembal,
                               c.Option1},
        PrayerChoice::Services{p.clock, p.messages, p.pictures}, *media_);
    // A second copy brings forward the help window while it stands in for this one.
    load_ = std::make_unique<MainWindowLoad>(
        MainWindowLoad::State{s.FilesPath, s, s, s},
        MainWindowLoad::Controls{this, c.Timer1, c.optTembal.at(Modes::Rosary)},
        MainWindowLoad::Services{p.instance, p.process, p.sound, p.messages, p.display, p.events},
        *buttons_, *choice_, *media_, [this] { help_->BringForward(); });
    frame_ = std::make_unique<SkinnedFrame>(c, p.pictures, s.FilesPath);
    help_ = std::make_unique<HelpButton>(s.FilesPath, this, p.pictures, p.clock);
    pace_ = new SpeechPace(c.lblRitmo, this, p.sound, p.settings);
    ConnectEvents();
    NameMainWindowControls(c, s);
    textSize_ = new TextSize(c.txtTexto, p.settings);  // after the box's description is set
    new KeyboardShortcuts(c, *sequencer_, *textSize_, *pace_);  // owned by the window
}

frmTembal::~frmTembal() = default;

StepMedia& frmTembal::Media() {
    return *media_;
}

void frmTembal::ConnectEvents() {
    MainControls& c = controls_;
    Sequencer* s = sequencer_.get();
    connect(c.cmdComenzar, &PictureBox::Click, this, [s] { s->cmdComenzar_Click(); });
    connect(c.cmdPausa, &PictureBox::Click, this, [s] { s->cmdPausa_Click(); });
    connect(c.cmdFin, &PictureBox::Click, this, [s] { s->cmdFin_Click(); });
    connect(c.cmdSalir, &PictureBox::Click, this, [s] { s->CloseProgram(); });
    HelpButton* help = help_.get();
    connect(c.cmdInfo, &PictureBox::Click, this, [help] { help->cmdInfo_Click(); });
    // The rest of the frame's events are wired by the frame itself (SkinnedFrame).
    connect(c.imgCerrar, &PictureBox::Click, this, [s] { s->CloseProgram(); });
    connect(c.Timer1, &QTimer::timeout, this, [s] { s->Timer1_Timer(); });
    // Each row of options is one exclusive group: selecting the selected option changes
    // nothing, and the two rows never take each other's selection away.
    auto* prayers = new QButtonGroup(this);
    for (GraphicalOption* option : c.optTembal)
        prayers->addButton(option);
    auto* days = new QButtonGroup(this);
    for (QRadioButton* option : c.Option1)
        days->addButton(option);

    // An option's Click runs when it becomes selected, by the person or from code.
    PrayerChoice* choice = choice_.get();
    for (int i = 0; i < 2; ++i)
        connect(c.optTembal.at(i), &GraphicalOption::toggled, this, [choice, i](bool on) {
            if (on)
                choice->optTembal_Click(i);
        });
    for (int d = 0; d < 7; ++d)
        connect(c.Option1.at(d), &QRadioButton::toggled, this, [choice, d](bool on) {
            if (on)
                choice->Option1_Click(d);
        });
    for (PictureBox* button : {c.cmdComenzar, c.cmdPausa, c.cmdFin, c.cmdInfo, c.cmdSalir}) {
        ControlButtons* b = buttons_.get();
        connect(button, &PictureBox::MouseDown, this,
                [b, button](int mouseButton) { b->MouseDown(button, mouseButton); });
        connect(button, &PictureBox::MouseUp, this,
                [b, button](int mouseButton) { b->MouseUp(button, mouseButton); });
    }
}

bool frmTembal::Load(const QString& applicationFolder) {
    help_->SetApplicationFolder(applicationFolder);
    pace_->Restore();
    return load_->Load(applicationFolder);
}

void frmTembal::closeEvent(QCloseEvent* event) {
    // Closing the window by any route ends the program.
    event->accept();
    sequencer_->CloseProgram();
}
