#include "controls/MarkerAnnouncer.h"

#include <QEvent>
#include <QTimer>

#include "controls/PictureBox.h"
#include "controls/SpokenNotice.h"

namespace {

// Speaks the marker's new place and keeps imgRos's tooltip and description with it while
// the marker is shown. QWidget sends imgRos's description change itself, for screen readers
// that follow the picture.
class MarkerAnnouncer : public QObject {
    Q_OBJECT
  public:
    MarkerAnnouncer(PictureBox* imgRos, PictureBox* imgBrillo, const QString& hiddenDescription);

    void Announce(const QString& place);

  protected:
    // imgBrillo hidden for good, by a hiding step, Finish, a failed move or a new choice:
    // no place.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void ShowPlace(const QString& tooltip, const QString& description);

    PictureBox* imgRos_;
    PictureBox* imgBrillo_;
    const QString hiddenDescription_;
};

MarkerAnnouncer::MarkerAnnouncer(PictureBox* imgRos, PictureBox* imgBrillo,
                                 const QString& hiddenDescription)
    : QObject(imgRos),
      imgRos_(imgRos),
      imgBrillo_(imgBrillo),
      hiddenDescription_(hiddenDescription) {
    imgBrillo_->installEventFilter(this);
    InstallSpokenNotice(imgRos_);
}

void MarkerAnnouncer::ShowPlace(const QString& tooltip, const QString& description) {
    imgRos_->setToolTip(tooltip);
    imgRos_->setAccessibleDescription(description);
}

void MarkerAnnouncer::Announce(const QString& place) {
    ShowPlace(place, place);
    SpeakNotice(imgRos_, place);
}

bool MarkerAnnouncer::eventFilter(QObject* watched, QEvent* event) {
    // A move hides the marker and shows it again at once; only a marker that stays hidden
    // takes the place away, so the picture's description does not flicker at every bead.
    if (watched == imgBrillo_ && event->type() == QEvent::HideToParent) {
        QTimer::singleShot(0, this, [this] {
            if (imgBrillo_->isHidden())
                ShowPlace(QString(), hiddenDescription_);
        });
    }
    return false;
}

}  // namespace

void InstallMarkerAnnouncer(PictureBox* imgRos, PictureBox* imgBrillo,
                            const QString& hiddenDescription) {
    new MarkerAnnouncer(imgRos, imgBrillo, hiddenDescription);
}

void AnnounceMarkerPlace(PictureBox* imgRos, const QString& place) {
    if (auto* announcer = imgRos->findChild<MarkerAnnouncer*>())
        announcer->Announce(place);
}

#include "MarkerAnnouncer.moc"
