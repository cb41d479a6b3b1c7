#include "platform/LocalSingleInstance.h"

#include <QCryptographicHash>
#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>
#include <QTimer>
#include <QtGlobal>

#ifdef Q_OS_UNIX
#include <unistd.h>
#endif

namespace platform {

namespace {

QString UserId() {
#ifdef Q_OS_UNIX
    return QString::number(::getuid());
#else
    return QString::fromLocal8Bit(qgetenv("USERNAME"));
#endif
}

// The folder and the start of the name of the lock file and of the socket: the user's
// runtime folder, or the temporary folder with the user in the name.
QString PerUserBase(const QString& name) {
    const QString runtime = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (!runtime.isEmpty() && QDir().mkpath(runtime))
        return QDir(runtime).filePath(name);
    return QDir(QDir::tempPath()).filePath(name + QLatin1Char('-') + UserId());
}

// What one connection has sent so far, and whether the server is done with it.
struct Conversation {
    QByteArray received;
    bool over = false;
};

// Keeps at most one byte beyond the request: that byte already tells the two apart.
void ReadSome(QLocalSocket* socket, Conversation& conversation) {
    const qint64 room = LocalSingleInstance::RaiseRequest.size() + 1 - conversation.received.size();
    if (room > 0 && socket->bytesAvailable() > 0)
        conversation.received += socket->read(room);
}

void EndConversation(QLocalSocket* socket, Conversation& conversation) {
    conversation.over = true;
    QObject::disconnect(socket, nullptr, socket, nullptr);
    socket->abort();
    socket->deleteLater();
}

}  // namespace

const QByteArray LocalSingleInstance::RaiseRequest = QByteArrayLiteral("orvalen:raise\n");

LocalSingleInstance::LocalSingleInstance(const QString& name) {
    const QString base = PerUserBase(name);
    lockFilePath_ = base + QStringLiteral(".lock");
#ifdef Q_OS_WIN
    // Pipe names are shared by all users: the per-user folder in the name keeps them apart.
    const QByteArray folderHash =
        QCryptographicHash::hash(base.toUtf8(), QCryptographicHash::Sha256).toHex().left(24);
    serverName_ = name + QLatin1Char('-') + QString::fromLatin1(folderHash);
#else
    serverName_ = base + QStringLiteral(".socket");
#endif
    lock_ = std::make_unique<QLockFile>(lockFilePath_);
    // The lock lasts as long as the program: only a lock whose process has ended is stale.
    lock_->setStaleLockTime(0);
}

LocalSingleInstance::~LocalSingleInstance() {
    if (server_) {
        // Conversations still open end unheard: closing them must not raise anything.
        const auto sockets = server_->findChildren<QLocalSocket*>();
        for (QLocalSocket* socket : sockets)
            QObject::disconnect(socket, nullptr, socket, nullptr);
    }
    // The socket goes before the lock, so that a copy that claims next finds neither.
    server_.reset();
    lock_->unlock();
}

bool LocalSingleInstance::Claim() {
    if (lock_->isLocked() || lock_->tryLock(0))
        return true;
    if (lock_->error() != QLockFile::LockFailedError) {
        // No lock file can be made here (no permission, a full disk): this copy runs
        // without the guard rather than not at all.
        qWarning("Orvalen: cannot create the lock file %s", qPrintable(lockFilePath_));
        return true;
    }
    return TakeLeftoverLock();
}

// The lock file is there. QLockFile has already taken it over if it names a process that
// has ended; a lock file that names no process at all (a copy ended while it wrote it) is
// taken over here, after a short wait that lets a copy that is starting finish writing it.
bool LocalSingleInstance::TakeLeftoverLock() {
    constexpr unsigned long WriteGraceMs = 100;
    if (lock_->getLockInfo(nullptr, nullptr, nullptr))
        return false;
    QThread::msleep(WriteGraceMs);
    if (lock_->getLockInfo(nullptr, nullptr, nullptr))
        return false;
    // Fails while a running copy holds the file; then tryLock fails too.
    lock_->removeStaleLockFile();
    return lock_->tryLock(0);
}

void LocalSingleInstance::Listen(std::function<void()> raise) {
    raise_ = std::move(raise);
    // Only the copy that holds the lock listens: any socket left in its place is stale.
    if (!lock_->isLocked() || server_)
        return;
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    QLocalServer::removeServer(serverName_);
    if (!server_->listen(serverName_)) {
        qWarning("Orvalen: cannot listen on %s: %s", qPrintable(serverName_),
                 qPrintable(server_->errorString()));
        server_.reset();
        return;
    }
    QObject::connect(server_.get(), &QLocalServer::newConnection, server_.get(),
                     [this] { AcceptConnections(); });
}

void LocalSingleInstance::AcceptConnections() {
    while (server_->hasPendingConnections())
        WatchConnection(server_->nextPendingConnection());
}

// A connection raises the window when, by the time its sender closes it, it has carried
// exactly the request. Anything else, or a connection still open at the deadline, is
// dropped. Nothing here waits: every step runs when the socket has something to say.
void LocalSingleInstance::WatchConnection(QLocalSocket* socket) {
    auto conversation = std::make_shared<Conversation>();
    socket->setReadBufferSize(RaiseRequest.size() + 1);

    const auto readSome = [socket, conversation] {
        if (conversation->over)
            return;
        ReadSome(socket, *conversation);
        if (!RaiseRequest.startsWith(conversation->received))
            EndConversation(socket, *conversation);
    };
    QObject::connect(socket, &QLocalSocket::readyRead, socket, readSome);
    QObject::connect(socket, &QLocalSocket::disconnected, socket, [this, socket, conversation] {
        if (conversation->over)
            return;
        ReadSome(socket, *conversation);
        const bool whole = conversation->received == RaiseRequest;
        EndConversation(socket, *conversation);
        if (whole)
            RaiseSoon();
    });
    QTimer::singleShot(ReadDeadlineMs, socket, [socket, conversation] {
        if (!conversation->over)
            EndConversation(socket, *conversation);
    });
    if (socket->bytesAvailable() > 0)
        readSome();
}

// From the event loop rather than from inside the socket's handlers, so that the window
// may be raised however it likes.
void LocalSingleInstance::RaiseSoon() {
    if (!server_)
        return;
    QTimer::singleShot(0, server_.get(), [this] {
        if (raise_)
            raise_();
    });
}

bool LocalSingleInstance::AskOtherCopyToRaise() {
    constexpr int RetryPauseMs = 50;
    if (lock_->isLocked())
        return false;
    const QDeadlineTimer deadline(ConnectTimeoutMs);
    QLocalSocket socket;
    for (;;) {
        socket.connectToServer(serverName_, QIODevice::WriteOnly);
        if (socket.waitForConnected(int(deadline.remainingTime())))
            break;
        socket.abort();
        // A first copy that has only just claimed may not listen yet.
        if (deadline.hasExpired())
            return false;
        QThread::msleep(qMin<qint64>(RetryPauseMs, deadline.remainingTime()));
    }
    if (socket.write(RaiseRequest) != RaiseRequest.size())
        return false;
    while (socket.bytesToWrite() > 0) {
        if (!socket.waitForBytesWritten(ConnectTimeoutMs))
            return false;
    }
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(ConnectTimeoutMs);
    return true;
}

}  // namespace platform
