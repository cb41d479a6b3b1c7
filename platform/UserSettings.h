#pragma once

#include <QString>

namespace platform {

// The person's own choices that outlive the program (the pace of the speech, the size of
// the text), kept in the user's settings and never in the application folder, which may
// be shared or read-only. A value never kept reads as empty; what a value means, and
// whether a kept one still makes sense, is the caller's to decide.
class UserSettings {
  public:
    virtual ~UserSettings() = default;
    virtual QString Value(const QString& key) = 0;
    // Kept at once, so a program that is killed later keeps it.
    virtual void SetValue(const QString& key, const QString& value) = 0;
};

}  // namespace platform
