#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of the data files, byte for byte. The five bytes the code
// page leaves undefined (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the control characters of
// the same number and back, so that the colour marker 0x9D survives a round trip.
namespace Ansi {

QChar ToUnicode(unsigned char byte);
QString Decode(const QByteArray& bytes);
// Characters outside the code page become "?"; returns false when there were any.
bool Encode(const QString& text, QByteArray* bytes);

}  // namespace Ansi
