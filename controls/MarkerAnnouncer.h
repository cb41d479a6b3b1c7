#pragma once

#include <QString>

class PictureBox;

// Makes the marker's moves heard: once installed (the window names its controls), each
// AnnounceMarkerPlace gives the place (see MarkerPlaceText) to the bead or station picture
// imgRos as its tooltip and description, and speaks it. Once the marker imgBrillo stays
// hidden, imgRos has no tooltip again and hiddenDescription as its description.
void InstallMarkerAnnouncer(PictureBox* imgRos, PictureBox* imgBrillo,
                            const QString& hiddenDescription);
void AnnounceMarkerPlace(PictureBox* imgRos, const QString& place);
