#pragma once

#include <QImage>
#include <QString>

namespace platform {

// The picture loader: BMP, JPEG, GIF, ICO or PNG, recognised by content (our picture
// files end in ".i"). A missing or undecodable file gives a null image; the caller
// decides what to report.
class Pictures {
  public:
    virtual ~Pictures() = default;
    virtual QImage Load(const QString& path) = 0;
};

}  // namespace platform
