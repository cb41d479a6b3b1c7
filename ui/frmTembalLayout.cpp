// The layout of the main window: every control at its twip position with its design-time
// values, made in the layout's order, which lists each container's controls from the top of
// the stack down.
#include <QGroupBox>
#include <QLabel>
#include <QRadioButton>
#include <QTimer>

#include "controls/DayOption.h"
#include "controls/GraphicalOption.h"
#include "controls/PictureBox.h"
#include "controls/RichTextBox.h"
#include "controls/Skin.h"
#include "controls/Stacking.h"
#include "controls/Twips.h"
#include "ui/frmTembal.h"

namespace {

template <typename Widget>
Widget* Make(QWidget* container, const Twips::Rect& rect) {
    auto* widget = new Widget(container);
    Twips::Place(widget, rect);
    return widget;
}

QGroupBox* MakeFrame(QWidget* container, const Twips::Rect& rect, const QString& caption = {}) {
    auto* frame = Make<QGroupBox>(container, rect);
    frame->setTitle(caption);
    Skin::ApplyFrame(frame);
    return frame;
}

}  // namespace

void frmTembal::BuildLayout() {
    MainControls& c = controls_;
    setWindowFlags(Qt::Window | Qt::FramelessWindowHint);
    setWindowTitle(QStringLiteral("Santo Dorozav"));
    setFixedSize(Twips::ToPixels(12000), Twips::ToPixels(8565));
    Skin::ApplyPanel(this);
    setFont(Skin::Font(9.75, true));

    for (int i : {1, 0}) {
        c.optTembal[i] = Make<GraphicalOption>(this, {i == 1 ? 3480 : 420, 7800, 2865, 405});
        c.optTembal[i]->SetPicture(
            Skin::Picture(i == 1 ? Skin::RosaryOption : Skin::StationsOption));
        c.optTembal[i]->setFont(Skin::Font(8.25, false));
    }

    c.fraTexto = MakeFrame(this, {300, 360, 6195, 7275});
    c.txtTexto = Make<RichTextBox>(c.fraTexto, {120, 240, 5955, 6915});
    Skin::ApplyPanel(c.txtTexto);
    c.txtTexto->setFont(Skin::Font(12, true));

    c.fraFunci = MakeFrame(this, {6600, 360, 675, 2985});
    c.cmdSalir = Skin::MakePicture(c.fraFunci, {120, 2310, 450, 450}, Skin::ExitButton, true);
    c.cmdInfo = Skin::MakePicture(c.fraFunci, {120, 1800, 450, 450}, Skin::HelpButton, true);
    c.cmdFin = Skin::MakePicture(c.fraFunci, {120, 1290, 450, 450}, Skin::FinishButton, true);
    c.cmdPausa = Skin::MakePicture(c.fraFunci, {120, 780, 450, 450}, Skin::PauseButton, true);
    c.cmdComenzar = Skin::MakePicture(c.fraFunci, {120, 240, 450, 450}, Skin::StartButton, true);

    c.fraImagen = MakeFrame(this, {7320, 360, 4305, 6195});
    c.lblImagen = Make<QLabel>(c.fraImagen, {120, 5640, 4095, 435});
    Skin::ApplyLabel(c.lblImagen, QColor(192, 192, 255), Skin::Font(8.25, false));
    c.lblImagen->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.lblImagen->setWordWrap(true);
    c.imgImagen = Skin::MakePicture(c.fraImagen, {120, 240, 4065, 5295}, {}, false);

    c.FraDias = MakeFrame(this, {6600, 3540, 615, 2325}, QStringLiteral("Días de la Semana"));
    const struct {
        const char16_t* tip;
        Twips::Rect option;
        const char16_t* letter;
        Twips::Rect label;
    } days[] = {
        {u"Domingo", {120, 300, 195, 210}, u"D", {360, 270, 165, 225}},
        {u"Lunes", {120, 540, 195, 195}, u"L", {360, 525, 165, 225}},
        {u"Martes", {120, 780, 195, 210}, u"M", {360, 795, 165, 225}},
        {u"Miércoles", {120, 1050, 195, 210}, u"X", {360, 1050, 165, 225}},
        {u"Jueves", {120, 1320, 195, 210}, u"J", {360, 1305, 165, 225}},
        {u"Viernes", {120, 1560, 195, 210}, u"V", {360, 1575, 165, 225}},
        {u"Sábado", {120, 1830, 195, 210}, u"S", {345, 1830, 165, 225}},
    };
    for (int d = 0; d < 7; ++d) {
        c.Option1[d] = Make<DayOption>(c.FraDias, days[d].option);
        c.Option1[d]->setToolTip(QString::fromUtf16(days[d].tip));
        Skin::ApplyDayOption(c.Option1[d]);
    }
    for (int d = 0; d < 7; ++d) {
        c.lblDS[d] = Make<QLabel>(c.FraDias, days[d].label);
        c.lblDS[d]->setText(QString::fromUtf16(days[d].letter));
        Skin::ApplyLabel(c.lblDS[d], QColor(224, 224, 224), Skin::Font(9.75, false));
    }

    c.Timer1 = new QTimer(this);
    c.Timer1->setInterval(500);

    // The layout's push button cmdPlay, grey under the text frame and never shown, is not
    // made: only its Click is used, and that is the sequencer's cmdPlay_Click.

    c.imgBrillo = Skin::MakePicture(this, {10080, 6780, 135, 135}, {}, true);
    c.imgRos = Skin::MakePicture(this, {6660, 6660, 5025, 1575}, {}, true);
    FrameControls& frame = c;
    frame = BuildSkinnedFrame(this, {/*imgTitulo*/ {-30, 0, 12000, 315},
                                     /*lblTitulo*/ {330, 30, 7185, 255},
                                     /*imgControl*/ {30, 30, 210, 210},
                                     /*imgMin*/ {11100, 30, 255, 255},
                                     /*imgMax*/ {11400, 30, 255, 255},
                                     /*imgCerrar*/ {11700, 30, 255, 255},
                                     /*Image1*/ {0, 300, 210, 8280},
                                     /*Image2*/ {0, 8340, 11775, 225},
                                     /*Image3*/ {11760, 300, 240, 8280}});
    c.lblTitulo->setText(QStringLiteral("El Santo Dorozav"));
    // Ours, not the layout's: on the free right end of the title strip, hidden until the
    // person changes the pace of the speech.
    c.lblRitmo = Make<QLabel>(this, {7650, 30, 3300, 255});
    Skin::ApplyLabel(c.lblRitmo, Skin::SystemWindowColour(), Skin::Font(9.75, false));
    c.lblRitmo->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    c.lblRitmo->hide();

    // The layout's order, the top of the stack first: the marker over the rosary picture,
    // the title text and the frame pictures over the title strip.
    StackFromTheTop({c.optTembal[1], c.optTembal[0], c.fraTexto, c.fraFunci, c.fraImagen, c.FraDias,
                     c.Image1, c.imgBrillo, c.imgRos, c.lblRitmo, c.lblTitulo, c.imgMax, c.imgMin,
                     c.imgCerrar, c.imgControl, c.Image3, c.imgTitulo, c.Image2});
    StackFirstMadeOnTop({c.fraTexto, c.fraFunci, c.fraImagen, c.FraDias});

    // The program's icon over the window's own background; the arrow over every control,
    // and what lies in the frames with them (the text box keeps its text cursor).
    setCursor(Skin::ProgramCursor());
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setCursor(Qt::ArrowCursor);
}
