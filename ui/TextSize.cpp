#include "ui/TextSize.h"

#include <QEvent>
#include <QWheelEvent>
#include <array>

#include "controls/RichTextBox.h"
#include "platform/UserSettings.h"

const QString TextSize::SettingKey = QStringLiteral("text/size");

namespace {

// Normal, then a third and two thirds larger: 12, 16 and 20 points for the layout's 12.
constexpr std::array<double, 3> Scale = {1.0, 4.0 / 3.0, 5.0 / 3.0};
constexpr int Normal = 0;
constexpr int Largest = static_cast<int>(Scale.size()) - 1;

// What the box's description adds for a level.
QString Words(int level) {
    switch (level) {
        case 1:
            return QStringLiteral("Texto grande");
        case 2:
            return QStringLiteral("Texto muy grande");
        default:
            return QString();
    }
}

// One notch of a mouse wheel, in eighths of a degree.
constexpr int Notch = 120;

}  // namespace

TextSize::TextSize(RichTextBox* txtTexto, platform::UserSettings& settings)
    : QObject(txtTexto),
      txtTexto_(txtTexto),
      settings_(settings),
      normalPoints_(txtTexto->font().pointSizeF()),
      description_(txtTexto->accessibleDescription()),
      viewport_(txtTexto->viewport()) {
    // A value that is not one of the levels (edited by hand, from another version) is
    // normal.
    bool ok = false;
    const int kept = settings_.Value(SettingKey).toInt(&ok);
    if (ok && kept > Normal && kept <= Largest) {
        level_ = kept;
        Apply();
    }
    // The box's own Ctrl+wheel would zoom without bounds, smaller than normal too.
    viewport_->installEventFilter(this);
}

void TextSize::Step(int direction) {
    const int level = qBound(Normal, level_ + (direction > 0 ? 1 : -1), Largest);
    if (direction == 0 || level == level_)
        return;
    level_ = level;
    Apply();
    settings_.SetValue(SettingKey, QString::number(level_));
}

void TextSize::Apply() {
    QFont font = txtTexto_->font();
    font.setPointSizeF(normalPoints_ * Scale.at(static_cast<size_t>(level_)));
    // The texts carry colours, never sizes of their own: the box's font sizes them all.
    txtTexto_->setFont(font);
    const QString words = Words(level_);
    txtTexto_->setAccessibleDescription(
        words.isEmpty() ? description_ : description_ + QStringLiteral(". ") + words);
}

bool TextSize::eventFilter(QObject* watched, QEvent* event) {
    // The box is not asked for its viewport here: the viewport's last events come while the
    // box is being destroyed.
    if (event->type() != QEvent::Wheel || watched != viewport_)
        return false;
    const auto* wheel = static_cast<const QWheelEvent*>(event);
    if (!wheel->modifiers().testFlag(Qt::ControlModifier)) {
        wheelDelta_ = 0;
        return false;  // the box scrolls
    }
    // A wheel without notches (a touchpad) sends small turns: a step once they make one.
    wheelDelta_ += wheel->angleDelta().y();
    while (wheelDelta_ >= Notch || wheelDelta_ <= -Notch) {
        const int direction = wheelDelta_ > 0 ? 1 : -1;
        wheelDelta_ -= direction * Notch;
        Step(direction);
    }
    return true;
}
