#include "controls/Stacking.h"

#include <QList>
#include <QWidget>
#include <iterator>

void StackFirstMadeOnTop(std::initializer_list<QWidget*> containers) {
    for (QWidget* container : containers) {
        // children() is kept in stacking order, the bottom one first; lowering changes it,
        // so the made order is read once before.
        QList<QWidget*> made;
        for (QObject* child : container->children()) {
            auto* widget = qobject_cast<QWidget*>(child);
            if (widget && !widget->isWindow())
                made << widget;
        }
        for (QWidget* widget : made)
            widget->lower();
    }
}

void StackFromTheTop(std::initializer_list<QWidget*> fromTheTop) {
    for (auto widget = std::rbegin(fromTheTop); widget != std::rend(fromTheTop); ++widget)
        (*widget)->raise();
}
