#pragma once

#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

// The pictures of the five control buttons ("99bs.i": b the button, s 0 normal, 1 pressed,
// 2 disabled) and of the four frame buttons ("8005.i" to "8012.i"), made from the skin
// pictures the windows embed, so that the Files folder and the skin look alike. Pressed is
// the picture pushed one pixel in and shaded; disabled is greyed towards the panel; the
// Continue look of the Pause button ("9921.i") is the Start arrow lit up.
namespace art {

// File name (without ".i") to picture; mistakes (a skin picture missing) go to errors.
QMap<QString, QImage> MakeControlPictures(const QString& skinFolder, QStringList* errors);

}  // namespace art
