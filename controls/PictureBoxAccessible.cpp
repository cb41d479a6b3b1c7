#include "controls/PictureBoxAccessible.h"

#include <QTimer>

#include "controls/PictureBox.h"

namespace {

QAccessibleInterface* MakeInterface(const QString&, QObject* object) {
    if (auto* box = qobject_cast<PictureBox*>(object))
        return new PictureBoxAccessible(box);
    return nullptr;
}

}  // namespace

PictureBoxAccessible::PictureBoxAccessible(PictureBox* box) : QAccessibleWidget(box) {}

PictureBox* PictureBoxAccessible::Box() const {
    return static_cast<PictureBox*>(widget());
}

QAccessible::Role PictureBoxAccessible::role() const {
    return Box()->IsButton() ? QAccessible::Button : QAccessible::Graphic;
}

QStringList PictureBoxAccessible::actionNames() const {
    QStringList names = QAccessibleWidget::actionNames();
    if (Box()->IsButton())
        names.prepend(pressAction());
    return names;
}

void PictureBoxAccessible::doAction(const QString& actionName) {
    if (actionName != pressAction() || !Box()->IsButton()) {
        QAccessibleWidget::doAction(actionName);
        return;
    }
    // The click runs from the event loop, as a mouse click does: the screen reader's
    // request is answered at once, even when the click starts a prayer or ends the program.
    PictureBox* box = Box();
    QTimer::singleShot(0, box, [box] {
        if (box->isEnabled())
            emit box->Click();
    });
}

void PictureBoxAccessible::Install() {
    static const bool installed = [] {
        QAccessible::installFactory(MakeInterface);
        return true;
    }();
    Q_UNUSED(installed);
}
