#pragma once

#include <QString>

namespace platform {

// Modal message boxes in the program's style: OK button only, no icon, the program's
// title. A single carriage return in the text is a line break.
class MessageBoxes {
  public:
    static inline const QString Title = QStringLiteral("Orvalen");

    virtual ~MessageBoxes() = default;
    // Returns when the person has closed the box.
    virtual void Show(const QString& text) = 0;
};

}  // namespace platform
