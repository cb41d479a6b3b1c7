#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QStringList>

#include "platform/ScreenSaver.h"

class QDBusPendingCallWatcher;

namespace platform {

// The freedesktop screen saver service on the session bus: Inhibit(application, reason)
// gives a cookie that UnInhibit(cookie) hands back. Every call is asynchronous, so a
// desktop that is slow or has no such service never holds up the window, and a failure is
// silently taken as "nothing held". The service is looked up at each hold: one that
// appears on the bus later is used from the next hold on.
class DBusScreenSaver : public QObject, public ScreenSaver {
    Q_OBJECT
  public:
    static inline const QString Service = QStringLiteral("org.freedesktop.ScreenSaver");
    static inline const QString Interface = QStringLiteral("org.freedesktop.ScreenSaver");
    // The standard path first; some desktops serve the interface only at the second.
    static inline const QStringList Paths = {QStringLiteral("/org/freedesktop/ScreenSaver"),
                                             QStringLiteral("/ScreenSaver")};
    static inline const QString Application = QStringLiteral("Orvalen");
    // How long a call may take before it counts as failed; it never blocks meanwhile.
    static constexpr int CallTimeoutMs = 3000;

    // On the user's session bus.
    DBusScreenSaver();
    // On the bus given, as the tests use a private one.
    explicit DBusScreenSaver(const QDBusConnection& bus);
    ~DBusScreenSaver() override;

    void HoldOff(const QString& reason) override;
    void Release() override;

  private:
    void CallInhibit(int pathIndex, const QString& reason);
    void InhibitAnswered(QDBusPendingCallWatcher* watcher, int pathIndex, const QString& reason);
    void CallUnInhibit(quint32 cookie);

    QDBusConnection bus_;
    // Held from the hold to the release, whether or not the desktop has answered yet.
    bool held_ = false;
    // The cookie of the desktop's hold, and the path that gave it; the path is empty while
    // nothing is held on the desktop's side.
    quint32 cookie_ = 0;
    QString cookiePath_;
    // True while an Inhibit call waits for its answer.
    bool inhibiting_ = false;
};

}  // namespace platform
