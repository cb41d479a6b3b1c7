#pragma once

#include <array>

#include "controls/SkinnedFrame.h"

class PictureBox;
class RichTextBox;
class GraphicalOption;
class QGroupBox;
class QLabel;
class QRadioButton;
class QTimer;

// The controls of the main window by their layout names, its frame's among them. The
// window owns them and hands each unit the few it touches.
struct MainControls : FrameControls {
    PictureBox* cmdComenzar = nullptr;
    PictureBox* cmdPausa = nullptr;
    PictureBox* cmdFin = nullptr;
    PictureBox* cmdInfo = nullptr;
    PictureBox* cmdSalir = nullptr;
    PictureBox* imgImagen = nullptr;  // the picture of the step, in fraImagen
    PictureBox* imgBrillo = nullptr;  // the marker over the beads or stations
    PictureBox* imgRos = nullptr;     // the beads of the rosary or the fourteen stations
    QLabel* lblImagen = nullptr;      // the caption of the picture
    QLabel* lblRitmo = nullptr;       // the pace of the speech, shown a moment when changed
    RichTextBox* txtTexto = nullptr;
    QGroupBox* fraTexto = nullptr;
    QGroupBox* fraFunci = nullptr;  // holds the five buttons
    QGroupBox* fraImagen = nullptr;
    QGroupBox* FraDias = nullptr;                 // the days of the week
    std::array<GraphicalOption*, 2> optTembal{};  // 0 the Way of the Cross, 1 the Rosary
    std::array<QRadioButton*, 7> Option1{};       // the day options, 0 Sunday ... 6 Saturday
    std::array<QLabel*, 7> lblDS{};               // the day options' letters, D L M X J V S
    QTimer* Timer1 = nullptr;                     // polls the sound every 500 ms
};
