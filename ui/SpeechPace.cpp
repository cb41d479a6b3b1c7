/*
 * Keeps an index into Paces and passes that rate to the sound devices and to the window's
 * accessible description. Restore reads the kept value at start without showing anything. Step,
 * reached through Faster and Slower, moves and clamps the index, applies and stores it, speaks the
 * text, and shows lblRitmo. The single-shot timer hides the label ShownMs after the last step.
 */
#include "ui/SpeechPace.h"

#include <QLabel>
#include <QLocale>
#include <algorithm>
#include <iterator>

#include "controls/SpokenNotice.h"
#include "platform/SoundDevices.h"
#include "platform/UserSettings.h"

const QString SpeechPace::SettingKey = QStringLiteral("speech/pace");

namespace {
constexpr int PaceCount = static_cast<int>(std::size(SpeechPace::Paces));
// The names follow the order of Paces, slowest first, so index 2 is "normal".
const char* const PaceNames[PaceCount] = {"muy lento", "lento", "normal", "rápido", "muy rápido"};
}  // namespace

SpeechPace::SpeechPace(QLabel* lblRitmo, QWidget* window, platform::SoundDevices& sound,
                       platform::UserSettings& settings)
    : QObject(lblRitmo), lblRitmo_(lblRitmo), window_(window), sound_(sound), settings_(settings) {
    // Each Step restarts the timer, so the label stays up 3000 ms after the last key.
    hide_.setSingleShot(true);
    hide_.setInterval(ShownMs);
    connect(&hide_, &QTimer::timeout, lblRitmo_, &QWidget::hide);
}

// Text(1) gives "Ritmo de la voz: lento (0,85)", with the Spanish decimal comma. Normal gets no
// number.
QString SpeechPace::Text(int index) {
    QString text = QStringLiteral("Ritmo de la voz: ") + QString::fromUtf8(PaceNames[index]);
    if (index != Normal)
        text +=
            QStringLiteral(" (%1)").arg(QLocale(QLocale::Spanish).toString(Paces[index], 'f', 2));
    return text;
}

void SpeechPace::Restore() {
    bool number = false;
    const double kept = settings_.Value(SettingKey).toDouble(&number);
    const auto* found = std::find(std::begin(Paces), std::end(Paces), kept);
    // A stored "1.15" matches a pace. "1.2", an empty value or a word does not, and gives Normal.
    index_ = number && found != std::end(Paces) ? int(found - std::begin(Paces)) : Normal;
    Apply();
}

void SpeechPace::Step(int step) {
    // At index 4, Faster stays at 4, but the pace is still stored and shown.
    index_ = std::clamp(index_ + step, 0, PaceCount - 1);
    Apply();
    settings_.SetValue(SettingKey, QString::number(Pace()));
    // Shown and spoken also at either end, where the key changes nothing: the person sees
    // that it is as slow or as fast as it goes.
    lblRitmo_->setText(Text(index_));
    lblRitmo_->setAccessibleName(Text(index_));
    lblRitmo_->show();
    hide_.start();
    SpeakNotice(lblRitmo_->parentWidget(), Text(index_));
}

void SpeechPace::Apply() {
    sound_.SetPace(Pace());
    window_->setAccessibleDescription(Text(index_));
}
