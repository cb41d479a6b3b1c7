#pragma once

#include <QLockFile>
#include <QString>
#include <memory>

#include "platform/SingleInstance.h"

class QLocalServer;

namespace platform {

// SingleInstance over a per-user lock file and a local socket that only the same user can
// reach. The first copy holds the lock and listens; a second copy sends one fixed request.
class LocalSingleInstance : public SingleInstance {
public:
    // name: the program's name; the lock file and the socket are made from it.
    explicit LocalSingleInstance(const QString& name = QStringLiteral("orvalen"));
    ~LocalSingleInstance() override;

    bool Claim() override;
    void Listen(std::function<void()> raise) override;
    bool AskOtherCopyToRaise() override;

private:
    QString name_;
    std::unique_ptr<QLockFile> lock_;
    std::unique_ptr<QLocalServer> server_;
};

}  // namespace platform
