#pragma once

#include <QColor>
#include <QCursor>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QString>

#include "controls/Twips.h"

class PictureBox;
class QGroupBox;
class QLabel;
class QRadioButton;
class QWidget;

// The look shared by the program's windows: the panel colour, the fonts and the embedded
// skin pictures (drawn at build time and kept as resources).
namespace Skin {

inline const QColor PanelColour(88, 124, 151);
inline const QColor DayOptionColour(64, 124, 151);
// The two lines of a frame's etched border, darker and lighter than the panel colour.
inline const QColor FrameShadowColour(48, 70, 88);
inline const QColor FrameLightColour(166, 192, 212);

// Names of the embedded pictures; the design-time pictures of the layouts.
inline const QString TitleStrip = QStringLiteral("title");           // 223 x 21
inline const QString SideBorder = QStringLiteral("side");            // 12 x 330
inline const QString BottomBorder = QStringLiteral("bottom");        // 332 x 12
inline const QString MinimiseButton = QStringLiteral("minimise");    // 17 x 17
inline const QString MaximiseButton = QStringLiteral("maximise");    // 17 x 17
inline const QString CloseButton = QStringLiteral("close");          // 17 x 17
inline const QString SystemMenuIcon = QStringLiteral("systemmenu");  // 14 x 14
inline const QString StartButton = QStringLiteral("start");          // 30 x 30 each
inline const QString PauseButton = QStringLiteral("pause");
inline const QString FinishButton = QStringLiteral("finish");
inline const QString HelpButton = QStringLiteral("help");
inline const QString ExitButton = QStringLiteral("exit");
inline const QString RosaryOption = QStringLiteral("rosary");  // 191 x 27 each
inline const QString StationsOption = QStringLiteral("stations");

// The embedded picture of that name. On a screen that Qt scales, the picture drawn at
// twice its size, with a device pixel ratio of 2: it takes the same place, sharper.
QImage Picture(const QString& name);
// The program's icon at every size it is drawn at, for the windows and the task list.
QIcon ProgramIcon();
// The cursor over the main window's own background: the program's icon at 32 x 32, its hot
// spot in the middle, as a Windows icon used as a cursor has it.
QCursor ProgramCursor();

// Arial, which resolves to Liberation Sans (same metrics).
QFont Font(double points, bool bold);
// The operating system's window background colour, used for the title text.
QColor SystemWindowColour();

// A picture box at its twip place in the container, showing the skin picture of that name
// (none for an empty name) at the place's size; stretch: whether later pictures are
// stretched to that size too.
PictureBox* MakePicture(QWidget* container, const Twips::Rect& rect, const QString& skinName,
                        bool stretch);

void ApplyPanel(QWidget* widget);
void ApplyLabel(QLabel* label, const QColor& textColour, const QFont& font);
void ApplyDayOption(QRadioButton* option);
// A frame drawn in the classic way: a thin etched border whose top edge runs through the
// middle of the caption line, with or without a caption; a caption wider than the frame
// is cut off at its right edge.
void ApplyFrame(QGroupBox* frame);

}  // namespace Skin
