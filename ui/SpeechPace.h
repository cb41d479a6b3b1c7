#pragma once

#include <QObject>
#include <QString>
#include <QTimer>

namespace platform {
class SoundDevices;
class UserSettings;
}  // namespace platform
class QLabel;
class QWidget;

// The pace of the recorded speech, which the person sets with the + and - keys: slower for
// whoever needs time to follow, faster for the daily prayer. Each change is heard at once,
// shown for a moment in the title strip (lblRitmo), told to the screen reader and kept in
// the user's settings, where the next start finds it. Untouched, the speech plays as
// recorded and nothing is shown.
class SpeechPace : public QObject {
  public:
    // The paces, slowest first; Normal is the recording's own.
    static constexpr double Paces[] = {0.75, 0.85, 1.0, 1.15, 1.3};
    static constexpr int Normal = 2;
    static constexpr int ShownMs = 3000;
    static const QString SettingKey;

    // window: whose accessible description carries the pace.
    SpeechPace(QLabel* lblRitmo, QWidget* window, platform::SoundDevices& sound,
               platform::UserSettings& settings);

    // The kept pace, applied without showing it; a value that is none of the paces is
    // taken for the normal one.
    void Restore();
    void Faster() { Step(+1); }
    void Slower() { Step(-1); }
    double Pace() const { return Paces[index_]; }

    // "Ritmo de la voz: lento (0,85)" and the like.
    static QString Text(int index);

  private:
    void Step(int step);
    void Apply();

    QLabel* lblRitmo_;
    QWidget* window_;
    platform::SoundDevices& sound_;
    platform::UserSettings& settings_;
    int index_ = Normal;
    QTimer hide_;
};
