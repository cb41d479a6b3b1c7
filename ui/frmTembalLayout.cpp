// The layout of the main window: every control at its twip position with its design-time
// values, made in the layout's order, which lists each container's controls from the top of
// the stack down.
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

#include "ui/Skin.h"
#include "ui/Stacking.h"
#include "ui/Twips.h"
#include "ui/frmTembal.h"
#include "ui/widgets/DayOption.h"
#include "ui/widgets/GraphicalOption.h"
#include "ui/widgets/PictureBox.h"
#include "ui/widgets/RichTextBox.h"

namespace {

template <typename Widget>
Widget* Make(QWidget* container, const Twips::Rect& rect) {
    auto* widget = new Widget(container);
    Twips::Place(widget, rect);
    return widget;
}

PictureBox* MakePicture(QWidget* container, const Twips::Rect& rect, const QString& skinName,
                        bool stretch) {
    auto* box = Make<PictureBox>(container, rect);
    box->SetStretch(true);  // keeps the layout's size while the design-time picture goes in
    if (!skinName.isEmpty())
        box->SetPicture(Skin::Picture(skinName), skinName);
    box->SetStretch(stretch);
    return box;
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
    c.window = this;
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
    c.cmdSalir = MakePicture(c.fraFunci, {120, 2310, 450, 450}, Skin::ExitButton, true);
    c.cmdInfo = MakePicture(c.fraFunci, {120, 1800, 450, 450}, Skin::HelpButton, true);
    c.cmdFin = MakePicture(c.fraFunci, {120, 1290, 450, 450}, Skin::FinishButton, true);
    c.cmdPausa = MakePicture(c.fraFunci, {120, 780, 450, 450}, Skin::PauseButton, true);
    c.cmdComenzar = MakePicture(c.fraFunci, {120, 240, 450, 450}, Skin::StartButton, true);

    c.fraImagen = MakeFrame(this, {7320, 360, 4305, 6195});
    c.lblImagen = Make<QLabel>(c.fraImagen, {120, 5640, 4095, 435});
    Skin::ApplyLabel(c.lblImagen, QColor(192, 192, 255), Skin::Font(8.25, false));
    c.lblImagen->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    c.lblImagen->setWordWrap(true);
    c.imgImagen = MakePicture(c.fraImagen, {120, 240, 4065, 5295}, {}, false);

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

    // Lies under the text frame and is never shown; the sequencer calls its Click.
    c.cmdPlay = Make<QPushButton>(this, {4080, 3840, 75, 210});
    c.cmdPlay->hide();

    c.Image1 = MakePicture(this, {0, 300, 210, 8280}, Skin::SideBorder, true);
    c.imgBrillo = MakePicture(this, {10080, 6780, 135, 135}, {}, true);
    c.imgRos = MakePicture(this, {6660, 6660, 5025, 1575}, {}, true);
    c.lblTitulo = Make<QLabel>(this, {330, 30, 7185, 255});
    c.lblTitulo->setText(QStringLiteral("El Santo Dorozav"));
    Skin::ApplyLabel(c.lblTitulo, Skin::SystemWindowColour(), Skin::Font(9.75, false));
    c.imgMax = MakePicture(this, {11400, 30, 255, 255}, Skin::MaximiseButton, false);
    c.imgMin = MakePicture(this, {11100, 30, 255, 255}, Skin::MinimiseButton, false);
    c.imgCerrar = MakePicture(this, {11700, 30, 255, 255}, Skin::CloseButton, false);
    c.imgControl = MakePicture(this, {30, 30, 210, 210}, Skin::SystemMenuIcon, false);
    c.Image3 = MakePicture(this, {11760, 300, 240, 8280}, Skin::SideBorder, true);
    c.imgTitulo = MakePicture(this, {-30, 0, 12000, 315}, Skin::TitleStrip, true);
    c.Image2 = MakePicture(this, {0, 8340, 11775, 225}, Skin::BottomBorder, true);

    StackFirstMadeOnTop({this, c.fraTexto, c.fraFunci, c.fraImagen, c.FraDias});

    // The program's icon over the window's own background; the arrow over every control,
    // and what lies in the frames with them (the text box keeps its text cursor).
    setCursor(Skin::ProgramCursor());
    for (QWidget* control : findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        control->setCursor(Qt::ArrowCursor);
}
