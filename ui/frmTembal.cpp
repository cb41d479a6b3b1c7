#include "ui/frmTembal.h"

#include <QCloseEvent>
#include <QDir>
#include <QPushButton>
#include <QTimer>

#include "media/MediaSteps.h"
#include "media/PictureStep.h"
#include "media/SoundStep.h"
#include "media/TextStep.h"
#include "platform/Services.h"
#include "prayers/IntroText.h"
#include "prayers/Tables.h"
#include "sequence/ControlButtons.h"
#include "sequence/LoadStepScript.h"
#include "sequence/Sequencer.h"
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
    sequencer_ =
        std::make_unique<Sequencer>(state_, controls_, services_, *media_, *buttons_);
    ConnectEvents();
}

frmTembal::~frmTembal() = default;

StepMedia& frmTembal::Media() { return *media_; }

void frmTembal::ConnectEvents() {
    MainControls& c = controls_;
    Sequencer* s = sequencer_.get();
    connect(c.cmdComenzar, &PictureBox::Click, this, [s] { s->cmdComenzar_Click(); });
    connect(c.cmdPausa, &PictureBox::Click, this, [s] { s->cmdPausa_Click(); });
    connect(c.cmdFin, &PictureBox::Click, this, [s] { s->cmdFin_Click(); });
    connect(c.cmdSalir, &PictureBox::Click, this, [s] { s->CloseProgram(); });
    connect(c.cmdPlay, &QPushButton::clicked, this, [s] { s->cmdPlay_Click(); });
    connect(c.Timer1, &QTimer::timeout, this, [s] { s->Timer1_Timer(); });
    for (PictureBox* button : {c.cmdComenzar, c.cmdPausa, c.cmdFin, c.cmdInfo, c.cmdSalir}) {
        ControlButtons* b = buttons_.get();
        connect(button, &PictureBox::MouseDown, this,
                [b, button](int mouseButton) { b->MouseDown(button, mouseButton); });
        connect(button, &PictureBox::MouseUp, this,
                [b, button](int mouseButton) { b->MouseUp(button, mouseButton); });
    }
}

void frmTembal::Load(const QString& applicationFolder) {
    show();
    controls_.Timer1->stop();
    state_.FilesPath = QDir(applicationFolder).filePath(QStringLiteral("Files")) + QLatin1Char('/');
    FillWeekdayTable(state_);
    FillMarkerTables(state_);
    state_.Mode = Modes::Rosary;
    state_.DayIndex = static_cast<qint16>(services_.clock.Weekday());
    state_.Running = false;
    state_.Paused = false;
    buttons_->ShowPicture(controls_.cmdPausa, QStringLiteral("9922.i"));
    state_.Resuming = 0;
    buttons_->SetButtons(true, false, false, true);
    media_->ShowOpeningPicture();
    media_->ShowIntroText();
    buttons_->SetButtons(true, false, false, true);
    LoadStepScript(state_, services_.messages);
    state_.StepIndex = state_.FirstStep;
}

void frmTembal::closeEvent(QCloseEvent* event) {
    // Closing the window by any route ends the program.
    event->accept();
    sequencer_->CloseProgram();
}
