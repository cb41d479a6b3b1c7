#pragma once

#include <QString>

struct MainControls;
struct PrayerFlags;
struct WebControls;

// Names and descriptions in Spanish for screen readers: the windows are made of pictures,
// which say nothing by themselves. The pictures, texts and tooltips stay as they are.

// Names every control of the main window. The Pause button is named "Pausa" or "Continuar"
// after the role it has in the prayer at each change of its picture, read from the flags.
void NameMainWindowControls(MainControls& controls, const PrayerFlags& flags);
void NameHelpWindowControls(WebControls& controls);
