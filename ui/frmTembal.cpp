#include "ui/frmTembal.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "media/MainWindowLoad.h"
#include "media/MediaSteps.h"
#include "media/PictureStep.h"
#include "media/SoundStep.h"
#include "media/TextStep.h"
#include "platform/Services.h"
#include "prayers/IntroText.h"
#include "prayers/PrayerChoice.h"
#include "sequence/ControlButtons.h"
#include "sequence/Sequencer.h"
#include "ui/AccessibleNames.h"
#include "ui/HelpWindow.h"
#include "ui/KeyboardShortcuts.h"
#include "ui/SkinnedFrame.h"
#include "ui/widgets/GraphicalOption.h"
#include "ui/widgets/PictureBox.h"

frmTembal::frmTembal(platform::Services& services, QWidget* parent)
    : QWidget(parent), services_(services) {
    BuildLayout();
    buttons_ = std::make_unique<ControlButtons>(state_, controls_, services_.pictures);
    pictureStep_ = std::make_unique<PictureStep>(state_, controls_, services_);
    textStep_ = std::make_unique<TextStep>(state_, controls_, services_);
    soundStep_ = std::make_unique<SoundStep>(state_, controls_, services_);
    introText_ = std::make_unique<IntroText>(state_, controls_, services_);
    media_ = std::make_unique<MediaSteps>(*pictureStep_, *textStep_, *soundStep_, *introText_);
    sequencer_ = std::make_unique<Sequencer>(state_, controls_, services_, *media_, *buttons_);
    choice_ = std::make_unique<PrayerChoice>(state_, controls_, services_, *media_);
    // A second copy brings forward the help window while it stands in for this one.
    load_ = std::make_unique<MainWindowLoad>(state_, controls_, services_, *buttons_, *choice_,
                                             *media_, [this] { help_->BringForward(); });
    frame_ = std::make_unique<SkinnedFrame>(
        FrameControls{this, controls_.imgTitulo, controls_.lblTitulo, controls_.imgControl,
                      controls_.imgMin, controls_.imgMax, controls_.imgCerrar},
        services_.pictures, state_.FilesPath);
    help_ = std::make_unique<HelpWindow>(state_, controls_, services_);
    ConnectEvents();
    NameMainWindowControls(controls_, state_);
    new KeyboardShortcuts(controls_);  // owned by the window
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
    HelpWindow* help = help_.get();
    connect(c.cmdInfo, &PictureBox::Click, this, [help] { help->cmdInfo_Click(); });
    // The rest of the frame's events are wired by the frame itself (SkinnedFrame).
    connect(c.imgCerrar, &PictureBox::Click, this, [s] { s->CloseProgram(); });
    connect(c.cmdPlay, &QPushButton::clicked, this, [s] { s->cmdPlay_Click(); });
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
    return load_->Load(applicationFolder);
}

void frmTembal::closeEvent(QCloseEvent* event) {
    // Closing the window by any route ends the program.
    event->accept();
    sequencer_->CloseProgram();
}
