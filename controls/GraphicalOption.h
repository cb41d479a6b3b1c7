#pragma once

#include <QAbstractButton>
#include <QImage>

// An option button in graphical style: a picture that looks raised while unselected and
// pressed in while selected.
class GraphicalOption : public QAbstractButton {
    Q_OBJECT
  public:
    explicit GraphicalOption(QWidget* parent = nullptr);
    void SetPicture(const QImage& picture) {
        picture_ = picture;
        update();
    }
    const QImage& Picture() const { return picture_; }

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QImage picture_;
};
