#pragma once

#include <array>

class PictureBox;
class RichTextBox;
class GraphicalOption;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QTimer;
class QWidget;

// The controls of the main window that the units of behaviour touch, by their layout
// names. The window owns them; units receive this struct and never the window class.
struct MainControls {
    QWidget* window = nullptr;
    PictureBox* cmdComenzar = nullptr;
    PictureBox* cmdPausa = nullptr;
    PictureBox* cmdFin = nullptr;
    PictureBox* cmdInfo = nullptr;
    PictureBox* cmdSalir = nullptr;
    PictureBox* imgImagen = nullptr;
    PictureBox* imgBrillo = nullptr;
    PictureBox* imgRos = nullptr;
    QLabel* lblImagen = nullptr;
    QLabel* lblTitulo = nullptr;
    RichTextBox* txtTexto = nullptr;
    QGroupBox* fraTexto = nullptr;
    QGroupBox* fraFunci = nullptr;
    QGroupBox* fraImagen = nullptr;
    QGroupBox* FraDias = nullptr;
    std::array<GraphicalOption*, 2> optTembal{};
    std::array<QRadioButton*, 7> Option1{};
    std::array<QLabel*, 7> lblDS{};
    QPushButton* cmdPlay = nullptr;
    QTimer* Timer1 = nullptr;
    // The frame of the skinned window.
    PictureBox* imgTitulo = nullptr;
    PictureBox* imgControl = nullptr;
    PictureBox* imgMin = nullptr;
    PictureBox* imgMax = nullptr;
    PictureBox* imgCerrar = nullptr;
    PictureBox* Image1 = nullptr;
    PictureBox* Image2 = nullptr;
    PictureBox* Image3 = nullptr;
};
