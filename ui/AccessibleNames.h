#pragma once

#include <QString>

struct MainControls;
struct PrayerState;
struct WebControls;

// Names and descriptions in Spanish for screen readers: the windows are made of pictures,
// which say nothing by themselves. The pictures, texts and tooltips stay as they are.

// Names every control of the main window. The Pause button is named "Pausa" or "Continuar"
// after the role it has in the prayer at each change of its picture, read from the state.
void NameMainWindowControls(MainControls& controls, const PrayerState& state);
void NameHelpWindowControls(WebControls& controls);

// The marker has moved: its new place (see MarkerPlaceText) becomes the tooltip and the
// description of the bead or station picture imgRos, and is spoken. Once the marker is
// hidden, imgRos has no tooltip again.
void AnnounceMarkerPlace(MainControls& controls, const QString& place);
