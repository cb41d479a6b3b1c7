#pragma once

#include <QObject>
#include <QString>

namespace platform {
class UserSettings;
}
class QEvent;
class QWidget;
class RichTextBox;

// The size of the prayer's text in the text box txtTexto: normal, as the layout gives it,
// or one of two larger ones, never smaller. Every text in the box comes at the size chosen,
// those written later included; the box scrolls what no longer fits, and nothing else of
// the window changes. Ctrl with the mouse wheel over the box changes the size a step for
// each notch. The size is kept in the person's settings and taken up at the next start,
// and the box's description tells it to the screen reader from the first larger size on.
class TextSize : public QObject {
    Q_OBJECT
  public:
    static const QString SettingKey;  // "text/size": "0" normal, "1" and "2" the larger ones

    // Takes the box's font as normal and its accessible description as the words that the
    // size is added to; applies the size kept in the settings.
    TextSize(RichTextBox* txtTexto, platform::UserSettings& settings);

    // One size larger (direction > 0) or smaller; nothing beyond the largest or normal.
    void Step(int direction);

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void Apply();

    RichTextBox* txtTexto_;
    platform::UserSettings& settings_;
    const double normalPoints_;
    const QString description_;
    QWidget* const viewport_;  // where the wheel turns over the text
    int level_ = 0;            // normal
    int wheelDelta_ = 0;       // wheel turns under one notch, kept until they make one
};
