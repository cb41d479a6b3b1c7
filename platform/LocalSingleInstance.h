#pragma once

#include <QByteArray>
#include <QLockFile>
#include <QString>
#include <functional>
#include <memory>

#include "platform/SingleInstance.h"

class QLocalServer;
class QLocalSocket;

namespace platform {

// SingleInstance over a per-user lock file and a local socket that only the same user can
// reach. The first copy holds the lock and listens; a second copy sends one fixed request.
class LocalSingleInstance : public SingleInstance {
  public:
    // The one request a second copy sends, whole, before it closes the connection.
    static const QByteArray RaiseRequest;
    // How long a connection may take to deliver the request before it is dropped.
    static constexpr int ReadDeadlineMs = 2000;
    // How long a second copy tries to reach the first one.
    static constexpr int ConnectTimeoutMs = 1000;

    // name: the program's name; the lock file and the socket are made from it.
    explicit LocalSingleInstance(const QString& name = QStringLiteral("orvalen"));
    ~LocalSingleInstance() override;

    bool Claim() override;
    void Listen(std::function<void()> raise) override;
    bool AskOtherCopyToRaise() override;

    // Where the claim is kept and where the first copy listens; both are per user.
    QString LockFilePath() const { return lockFilePath_; }
    QString ServerName() const { return serverName_; }

  private:
    bool TakeLeftoverLock();
    void AcceptConnections();
    void WatchConnection(QLocalSocket* socket);
    void RaiseSoon();

    QString lockFilePath_;
    QString serverName_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
    std::function<void()> raise_;
};

}  // namespace platform
