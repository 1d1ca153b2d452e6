#include "platform/qt/single_instance.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QLocalServer>
#include <QLocalSocket>
#include <QStandardPaths>
#include <QThread>

#include <memory>
#include <utility>

#include "platform/launch_files.h"

namespace orvanta {

namespace {
constexpr const char* kActivate = "activate\n";
// How long a second start keeps trying to reach the running copy, which may
// have taken the lock a moment ago and not be listening yet.
constexpr int kConnectWindowMs = 5000;
constexpr int kRetryPauseMs = 50;
}  // namespace

SingleInstance::SingleInstance(const QString& name, QObject* parent)
    : QObject(parent), name_(name), lock_(LockPath())
{
    // A lock left by a copy that crashed is taken over (QLockFile checks
    // whether its process still lives); a live one never goes stale.
    lock_.setStaleLockTime(0);
}

SingleInstance::~SingleInstance() = default;

QString SingleInstance::RuntimeFolder()
{
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return folder;
}

QString SingleInstance::LockPath() const
{
    return RuntimeFolder() + QLatin1Char('/') + name_ + QStringLiteral(".lock");
}

QString SingleInstance::SocketPath() const
{
    return RuntimeFolder() + QLatin1Char('/') + name_;
}

bool SingleInstance::Acquire()
{
    if (!lock_.tryLock(0))
        return false;
    // The lock is ours, so a socket file left behind belongs to no one.
    QLocalServer::removeServer(SocketPath());
    server_ = std::make_unique<QLocalServer>();
    server_->setSocketOptions(QLocalServer::UserAccessOption);
    connect(server_.get(), &QLocalServer::newConnection, this, &SingleInstance::readRequest);
    // Without the socket this copy still runs; it only cannot be activated.
    server_->listen(SocketPath());
    return true;
}

void SingleInstance::readRequest()
{
    while (QLocalSocket* socket = server_->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        auto files = std::make_shared<std::vector<std::string>>();
        auto readLines = [this, socket, files] {
            while (socket->canReadLine()) {
                const QByteArray line = socket->readLine();
                std::string path;
                if (OpenRequestPath(line.toStdString(), path)) {
                    files->push_back(path);
                } else if (line == kActivate) {
                    if (!files->empty())
                        emit openRequested(std::exchange(*files, {}));
                    emit activateRequested();
                }
            }
        };
        connect(socket, &QLocalSocket::readyRead, this, readLines);
        readLines();  // what arrived with the connection
    }
}

bool SingleInstance::ActivateRunningCopy(const std::vector<std::string>& files)
{
    const QDeadlineTimer deadline(kConnectWindowMs);
    QLocalSocket socket;
    while (true) {
        socket.connectToServer(SocketPath());
        if (socket.waitForConnected(kRetryPauseMs))
            break;
        if (deadline.hasExpired())
            return false;
        socket.abort();
        QThread::msleep(kRetryPauseMs);
    }
    QByteArray request;
    for (const std::string& file : files)
        request += QByteArray::fromStdString(OpenRequestLine(file));
    request += kActivate;
    socket.write(request);
    const bool sent = socket.waitForBytesWritten(kConnectWindowMs);
    socket.disconnectFromServer();
    if (socket.state() != QLocalSocket::UnconnectedState)
        socket.waitForDisconnected(kConnectWindowMs);
    return sent;
}

}  // namespace orvanta
