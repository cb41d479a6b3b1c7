#pragma once

#include <QAccessibleWidget>

class PictureBox;

// What a screen reader is told of a PictureBox: a picture whose Click does something is a
// button with the "Press" action, which runs that Click as a left click would; any other
// picture is a graphic. A disabled picture is unavailable and cannot be pressed.
class PictureBoxAccessible : public QAccessibleWidget {
  public:
    explicit PictureBoxAccessible(PictureBox* box);

    QAccessible::Role role() const override;
    QStringList actionNames() const override;
    void doAction(const QString& actionName) override;

    // Makes Qt's accessibility use this interface for every PictureBox; later calls do
    // nothing.
    static void Install();

  private:
    PictureBox* Box() const;
};
