#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

namespace platform {
class Pictures;
}

// A picture control that also serves as a button. It remembers which file it shows, so
// the program (and a test) can ask any control for its picture. Mouse buttons are
// reported in the codes the layouts' handlers read: 1 left, 2 right, 4 middle.
class PictureBox : public QWidget {
    Q_OBJECT
  public:
    static constexpr int LeftButton = 1;
    static constexpr int RightButton = 2;
    static constexpr int MiddleButton = 4;

    explicit PictureBox(QWidget* parent = nullptr);

    // Stretched pictures fill the control; unstretched ones give the control their size.
    void SetStretch(bool stretch) { stretch_ = stretch; }

    // Loads the file through the picture loader and shows it. A file that does not load
    // leaves the control as it was and returns false.
    bool LoadPicture(platform::Pictures& pictures, const QString& path);
    // Shows a picture that does not come from a file (the embedded skin).
    void SetPicture(const QImage& picture, const QString& name);
    void ClearPicture();

    // The keyboard's click on the control: a Click when the control is enabled.
    void Activate();

    // The path of the file shown, or the name of an embedded picture; empty for none.
    QString PictureFile() const { return file_; }
    const QImage& Picture() const { return picture_; }

    // A picture whose Click does something is a button to a screen reader; the others are
    // plain pictures.
    bool IsButton() const;

  signals:
    void MouseDown(int button);
    void MouseUp(int button);
    // The buttons held during the move, as a sum of the codes above.
    void MouseMove(int buttons);
    // A left press and release over the control.
    void Click();
    // Another picture is shown, or none.
    void PictureChanged();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    // The focus mark comes and goes with the focus.
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

  private:
    void Show(const QImage& picture, const QString& name);

    QImage picture_;
    QString file_;
    bool stretch_ = false;
    bool leftPressed_ = false;
};
