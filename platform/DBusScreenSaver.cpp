#include "platform/DBusScreenSaver.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>

namespace platform {

namespace {

// An error that says the interface is not served at this path, as opposed to no
// service at all or one that refused.
bool NotAtThisPath(const QDBusError& error) {
    return error.type() == QDBusError::UnknownObject || error.type() == QDBusError::UnknownMethod ||
           error.type() == QDBusError::UnknownInterface;
}

}  // namespace

DBusScreenSaver::DBusScreenSaver() : DBusScreenSaver(QDBusConnection::sessionBus()) {}

DBusScreenSaver::DBusScreenSaver(const QDBusConnection& bus) : bus_(bus) {}

// A hold still in place when the program ends normally is handed back; when the process
// ends at once, the desktop drops the hold itself as the program leaves the bus.
DBusScreenSaver::~DBusScreenSaver() {
    Release();
}

void DBusScreenSaver::HoldOff(const QString& reason) {
    if (held_)
        return;
    held_ = true;
    // An Inhibit still on its way will do: its answer finds the hold wanted again.
    if (inhibiting_)
        return;
    CallInhibit(0, reason);
}

void DBusScreenSaver::Release() {
    if (!held_)
        return;
    held_ = false;
    // Without a cookie yet, the Inhibit still on its way hands its cookie back on arrival.
    if (cookiePath_.isEmpty())
        return;
    CallUnInhibit(cookie_);
    cookiePath_.clear();
}

void DBusScreenSaver::CallInhibit(int pathIndex, const QString& reason) {
    if (!bus_.isConnected())
        return;
    QDBusMessage call = QDBusMessage::createMethodCall(Service, Paths.at(pathIndex), Interface,
                                                       QStringLiteral("Inhibit"));
    call << Application << reason;
    inhibiting_ = true;
    auto* watcher = new QDBusPendingCallWatcher(bus_.asyncCall(call, CallTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, pathIndex, reason](QDBusPendingCallWatcher* answered) {
                InhibitAnswered(answered, pathIndex, reason);
            });
}

void DBusScreenSaver::InhibitAnswered(QDBusPendingCallWatcher* watcher, int pathIndex,
                                      const QString& reason) {
    watcher->deleteLater();
    inhibiting_ = false;
    const QDBusPendingReply<quint32> reply = *watcher;
    if (reply.isError()) {
        if (held_ && NotAtThisPath(reply.error()) && pathIndex + 1 < Paths.size())
            CallInhibit(pathIndex + 1, reason);
        return;
    }
    cookie_ = reply.value();
    cookiePath_ = Paths.at(pathIndex);
    // Released while the answer was on its way.
    if (!held_) {
        CallUnInhibit(cookie_);
        cookiePath_.clear();
    }
}

void DBusScreenSaver::CallUnInhibit(quint32 cookie) {
    QDBusMessage call = QDBusMessage::createMethodCall(Service, cookiePath_, Interface,
                                                       QStringLiteral("UnInhibit"));
    call << cookie;
    // Nobody waits for the answer: a hold the desktop has forgotten is no hold either.
    bus_.send(call);
}

}  // namespace platform
