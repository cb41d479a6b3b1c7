#pragma once

#include <QRadioButton>

// A day option of the day frame: a plain option button that draws the focus mark around
// itself when the keyboard brought the focus to it.
class DayOption : public QRadioButton {
    Q_OBJECT
  public:
    using QRadioButton::QRadioButton;

  protected:
    void paintEvent(QPaintEvent* event) override;
};
