/*
 * Keeps one notification object per owner widget. NoticeOf makes it on first use and finds it
 * again among the owner's direct children. Its accessible interface is registered when it is made,
 * and reports the last text as its name. SpeakNotice stores the text, then announces the object as
 * shown.
 */
#include "controls/SpokenNotice.h"

#include <QAccessible>
#include <QAccessibleObject>
#include <QWidget>

namespace {

class SpokenNotice : public QObject {
    Q_OBJECT
  public:
    explicit SpokenNotice(QWidget* owner);
    QString text;
};

class SpokenNoticeAccessible : public QAccessibleObject {
  public:
    explicit SpokenNoticeAccessible(SpokenNotice* notice) : QAccessibleObject(notice) {}
    QAccessibleInterface* parent() const override {
        return QAccessible::queryAccessibleInterface(object()->parent());
    }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }
    QString text(QAccessible::Text t) const override {
        // Only the name carries the text; every other kind of text asked for is empty.
        return t == QAccessible::Name ? static_cast<SpokenNotice*>(object())->text : QString();
    }
    QAccessible::Role role() const override { return QAccessible::Notification; }
    QAccessible::State state() const override { return {}; }
};

SpokenNotice::SpokenNotice(QWidget* owner) : QObject(owner) {
    QAccessible::registerAccessibleInterface(new SpokenNoticeAccessible(this));
}

}  // namespace

namespace {
SpokenNotice* NoticeOf(QWidget* owner) {
    // Direct children only, so a notice belonging to a child widget is never reused for this
    // owner.
    auto* notice = owner->findChild<SpokenNotice*>(QString(), Qt::FindDirectChildrenOnly);
    return notice ? notice : new SpokenNotice(owner);
}
}  // namespace

void InstallSpokenNotice(QWidget* owner) {
    NoticeOf(owner);
}

void SpeakNotice(QWidget* owner, const QString& text) {
    SpokenNotice* notice = NoticeOf(owner);
    // The text is set before the event is sent, so an interface queried in answer to it already
    // reports the new name.
    notice->text = text;
    QAccessibleEvent shown(notice, QAccessible::ObjectShow);
    QAccessible::updateAccessibility(&shown);
}

#include "SpokenNotice.moc"
