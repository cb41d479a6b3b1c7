#include "ui/AccessibleNames.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QEvent>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "sequence/PrayerState.h"
#include "ui/MainControls.h"
#include "ui/SkinnedFrame.h"
#include "ui/frmWeb.h"
#include "ui/widgets/GraphicalOption.h"
#include "ui/widgets/HelpBrowser.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/PictureBoxAccessible.h"
#include "ui/widgets/RichTextBox.h"

namespace {

const QString MarkerPictureDescription =
    QStringLiteral("Muestra la cuenta o la estación en que va la oración");

void Name(QWidget* widget, const QString& name, const QString& description) {
    widget->setAccessibleName(name);
    widget->setAccessibleDescription(description);
}

// A label is read by its own text, which changes as the prayer goes on.
void Describe(QLabel* label, const QString& description) {
    label->setAccessibleDescription(description);
}

void NameFrame(const FrameControls& frame, const QString& closeDescription) {
    Name(frame.imgTitulo, QStringLiteral("Barra de título"),
         QStringLiteral("Arrastrándola se mueve la ventana"));
    Describe(frame.lblTitulo, QStringLiteral("Título de la ventana"));
    Name(frame.imgControl, QStringLiteral("Icono de la ventana"),
         QStringLiteral("El icono del programa"));
    Name(frame.imgMin, QStringLiteral("Minimizar"), QStringLiteral("Minimiza la ventana"));
    Name(frame.imgMax, QStringLiteral("Maximizar"),
         QStringLiteral("La ventana tiene un tamaño fijo y no se maximiza"));
    Name(frame.imgCerrar, QStringLiteral("Cerrar"), closeDescription);
}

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
    MarkerAnnouncer(PictureBox* imgRos, PictureBox* imgBrillo);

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

MarkerAnnouncer::MarkerAnnouncer(PictureBox* imgRos, PictureBox* imgBrillo)
    : QObject(imgRos), imgRos_(imgRos), imgBrillo_(imgBrillo) {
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
                ShowPlace(QString(), MarkerPictureDescription);
        });
    }
    return false;
}

}  // namespace

void NameMainWindowControls(MainControls& c, const PrayerState& state) {
    PictureBoxAccessible::Install();
    Name(c.cmdComenzar, QStringLiteral("Comenzar"), QStringLiteral("Comienza la oración elegida"));
    Name(c.cmdPausa, QStringLiteral("Pausa"),
         QStringLiteral("Detiene la oración; pulsado otra vez, la continúa"));
    PictureBox* pause = c.cmdPausa;
    // Every change of the name is told to the screen reader: the pressed look, which shows
    // a picture too, keeps the name.
    QObject::connect(pause, &PictureBox::PictureChanged, pause, [pause, &state] {
        const QString role =
            state.Running && state.Paused ? QStringLiteral("Continuar") : QStringLiteral("Pausa");
        if (pause->accessibleName() != role)
            pause->setAccessibleName(role);
    });
    Name(c.cmdFin, QStringLiteral("Terminar"),
         QStringLiteral("Termina la oración y vuelve al principio"));
    Name(c.cmdInfo, QStringLiteral("Ayuda"), QStringLiteral("Abre la ventana de ayuda"));
    Name(c.cmdSalir, QStringLiteral("Salir"), QStringLiteral("Cierra el programa"));

    Name(c.optTembal[0], QStringLiteral("Santo Zidedivev"),
         QStringLiteral("Elige el Santo Zidedivev, las catorce estaciones"));
    Name(c.optTembal[1], QStringLiteral("Santo Dorozav"),
         QStringLiteral("Elige el Santo Dorozav con los misterios del día"));
    // The day buttons are named by their tooltips, the days of the week.
    for (QRadioButton* day : c.Option1)
        Name(day, day->toolTip(), QStringLiteral("Elige el día cuyos misterios se rezan"));

    NameFrame({c.window, c.imgTitulo, c.lblTitulo, c.imgControl, c.imgMin, c.imgMax, c.imgCerrar},
              QStringLiteral("Cierra el programa"));
    Name(c.txtTexto, QStringLiteral("Texto de la oración"),
         QStringLiteral("El texto que se reza en cada momento"));
    Name(c.imgImagen, QStringLiteral("Imagen de la oración"),
         QStringLiteral("La imagen del misterio o de la estación que se reza"));
    Describe(c.lblImagen, QStringLiteral("Pie de la imagen"));
    Name(c.imgRos, QStringLiteral("Avance de la oración"), MarkerPictureDescription);
    Name(c.imgBrillo, QStringLiteral("Marca"),
         QStringLiteral("Señala la cuenta o la estación en que va la oración"));
    new MarkerAnnouncer(c.imgRos, c.imgBrillo);
}

void NameHelpWindowControls(WebControls& c) {
    PictureBoxAccessible::Install();
    NameFrame({c.window, c.imgTitulo, c.lblTitulo, c.imgControl, c.imgMin, c.imgMax, c.imgCerrar},
              QStringLiteral("Cierra la ayuda y vuelve a la ventana principal"));
    Name(c.wbRosario, QStringLiteral("Página de ayuda"),
         QStringLiteral("Introducción y ayuda del programa"));
}

void AnnounceMarkerPlace(MainControls& controls, const QString& place) {
    if (auto* announcer = controls.imgRos->findChild<MarkerAnnouncer*>())
        announcer->Announce(place);
}

#include "AccessibleNames.moc"
