/*
 * Gives Spanish screen-reader names and descriptions to the picture-built controls of the main and
 * help windows. Each entry point installs PictureBoxAccessible first, names the shared frame
 * controls through NameFrame with its own close description, then names the rest of its window.
 * The main window also keeps the Pause button's name in step with the prayer flags on each picture
 * change. It attaches a marker announcer to the progress picture and its mark, using the same
 * description as the progress picture.
 */
#include "ui/AccessibleNames.h"

#include <QLabel>
#include <QRadioButton>

#include "controls/GraphicalOption.h"
#include "controls/HelpBrowser.h"
#include "controls/MarkerAnnouncer.h"
#include "controls/PictureBox.h"
#include "controls/PictureBoxAccessible.h"
#include "controls/RichTextBox.h"
#include "controls/SkinnedFrame.h"
#include "sequence/PrayerState.h"
#include "ui/MainControls.h"
#include "ui/frmWeb.h"

namespace {

// Shared by the progress picture's description and the announcer, so both describe it in the same
// words.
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

// Only the title bar pictures and the title label are named here; the two windows differ only in
// what their close button says.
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

}  // namespace

void NameMainWindowControls(MainControls& c, const PrayerFlags& flags) {
    // Runs before any name is set; the help window's entry point calls it too.
    PictureBoxAccessible::Install();
    Name(c.cmdComenzar, QStringLiteral("Comenzar"), QStringLiteral("Comienza la oración elegida"));
    Name(c.cmdPausa, QStringLiteral("Pausa"),
         QStringLiteral("Detiene la oración; pulsado otra vez, la continúa"));
    PictureBox* pause = c.cmdPausa;
    // Every change of the name is told to the screen reader: the pressed look, which shows
    // a picture too, keeps the name.
    QObject::connect(pause, &PictureBox::PictureChanged, pause, [pause, &flags] {
        const QString role =
            flags.Running && flags.Paused ? QStringLiteral("Continuar") : QStringLiteral("Pausa");
        // The name is set only when the role differs, so a picture change that keeps the role does
        // not rename the button.
        if (pause->accessibleName() != role)
            pause->setAccessibleName(role);
    });
    Name(c.cmdFin, QStringLiteral("Terminar"),
         QStringLiteral("Termina la oración y vuelve al principio"));
    Name(c.cmdInfo, QStringLiteral("Ayuda"), QStringLiteral("Abre la ventana de ayuda"));
    Name(c.cmdSalir, QStringLiteral("Salir"), QStringLiteral("Cierra el programa"));

    // Index 0 and index 1 are the two prayer choices.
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
    // The caption label keeps its changing text as what is read, and only gets a description.
    Describe(c.lblImagen, QStringLiteral("Pie de la imagen"));
    Name(c.imgRos, QStringLiteral("Avance de la oración"), MarkerPictureDescription);
    Name(c.imgBrillo, QStringLiteral("Marca"),
         QStringLiteral("Señala la cuenta o la estación en que va la oración"));
    // The announcer gets the same description text that the progress picture was given.
    InstallMarkerAnnouncer(c.imgRos, c.imgBrillo, MarkerPictureDescription);
}

void NameHelpWindowControls(WebControls& c) {
    PictureBoxAccessible::Install();
    NameFrame({c.window, c.imgTitulo, c.lblTitulo, c.imgControl, c.imgMin, c.imgMax, c.imgCerrar},
              QStringLiteral("Cierra la ayuda y vuelve a la ventana principal"));
    // The help page is the only control beyond the frame in this window.
    Name(c.wbRosario, QStringLiteral("Página de ayuda"),
         QStringLiteral("Introducción y ayuda del programa"));
}
