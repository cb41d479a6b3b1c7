#include "controls/MarkerAnnouncer.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QEvent>
#include <QTimer>

#include "controls/PictureBox.h"

namespace {

// Speaks the marker's new place and keeps imgRos's tooltip and description with it while
// the marker is shown.
//
// Why a notification: Qt 6.4's AT-SPI bridge sends a name or description change with a
// reference to the object where the screen reader expects the new text, and Orca drops
// such changes; it also reads them only for the object that has the keyboard focus or
// holds it, which during a prayer is a button, not the bead picture. An object of role
// notification that becomes showing is read by Orca whatever has the focus, so this
// object, a child of imgRos named by the place, is shown anew for every move. QWidget
// sends imgRos's description change itself, for screen readers that follow the picture.
class MarkerAnnouncer : public QObject {
    Q_OBJECT
  public:
    MarkerAnnouncer(PictureBox* imgRos, PictureBox* imgBrillo, const QString& hiddenDescription);

    QString Place() const { return place_; }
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
    QString place_;
};

class MarkerAnnouncerAccessible : public QAccessibleObject {
  public:
    explicit MarkerAnnouncerAccessible(MarkerAnnouncer* announcer) : QAccessibleObject(announcer) {}
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        return t == QAccessible::Name ? static_cast<MarkerAnnouncer*>(object())->Place()
                                      : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

MarkerAnnouncer::MarkerAnnouncer(PictureBox* imgRos, PictureBox* imgBrillo,
                                 const QString& hiddenDescription)
    : QObject(imgRos),
      imgRos_(imgRos),
      imgBrillo_(imgBrillo),
      hiddenDescription_(hiddenDescription) {
    QAccessible::registerAccessibleInterface(new MarkerAnnouncerAccessible(this));
    imgBrillo_->installEventFilter(this);
}

void MarkerAnnouncer::ShowPlace(const QString& tooltip, const QString& description) {
    imgRos_->setToolTip(tooltip);
    imgRos_->setAccessibleDescription(description);
}

void MarkerAnnouncer::Announce(const QString& place) {
    place_ = place;
    ShowPlace(place, place);
    QAccessibleEvent shown(this, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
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
