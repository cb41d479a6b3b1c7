#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The pictures of the steps and the opening screens: a symbol or a calm stylised scene in
// an arched window under its sky, framed in gold on deep blue, with its title beneath.
namespace art {

// 271 x 353 pixels: centred in the picture frame, it leaves the caption strip below free.
constexpr int StepPictureWidth = 271;
constexpr int StepPictureHeight = 353;

// The picture of a motif under a sky with a title of one or two lines; a null image,
// with the reason, for a motif or sky the generator does not draw.
QImage PaintStepPicture(const QString& motif, const QString& sky, const QStringList& title,
                        QString* error);

bool IsKnownMotif(const QString& motif);

}  // namespace art
