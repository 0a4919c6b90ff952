#include "platform/shell/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLocalServer>
#include <QLocalSocket>
#include <QThread>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace brivalen {

namespace {
constexpr qint64 maximumRequestBytes = 64 * 1024;
constexpr int waitMilliseconds = 3000;

} // namespace

SingleInstance::SingleInstance(QString lockFile, QString socketFolder, QObject *parent)
    : QObject(parent)
    , m_lockFile(std::move(lockFile))
    , m_socketFolder(std::move(socketFolder))
{
}

SingleInstance::~SingleInstance()
{
    if (m_server)
        m_server->close();
    if (m_lockDescriptor >= 0)
        ::close(m_lockDescriptor);
}

QString SingleInstance::socketPath() const
{
    // Unix socket paths are short: name the socket after a digest of the lock file's path.
    const QByteArray digest =
        QCryptographicHash::hash(QFile::encodeName(m_lockFile), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return m_socketFolder + QStringLiteral("/instance-") + QString::fromLatin1(digest);
}

SingleInstance::Role SingleInstance::start(const QStringList &request)
{
    if (tryLock())
        return listen() ? Role::primary : Role::failed;
    if (!m_error.isEmpty())
        return Role::failed;
    // The running process may still be starting: give it a moment to listen.
    for (int attempt = 0; attempt < 10; ++attempt) {
        if (forward(request))
            return Role::forwarded;
        QThread::msleep(200);
    }
    m_error = tr("Brivalen est déjà ouvert mais ne répond pas.");
    return Role::failed;
}

bool SingleInstance::tryLock()
{
    const QByteArray path = QFile::encodeName(m_lockFile);
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        m_error = tr("Le verrou du coffre n'a pas pu être créé.");
        return false;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    m_lockDescriptor = descriptor;
    return true;
}

bool SingleInstance::listen()
{
    m_server = new QLocalServer(this);
    m_server->setSocketOptions(QLocalServer::UserAccessOption);
    // We hold the lock, so a socket file left there belongs to a process that is gone.
    QLocalServer::removeServer(socketPath());
    if (!m_server->listen(socketPath())) {
        m_error = tr("Brivalen ne peut pas recevoir les demandes d'autres lancements.");
        return false;
    }
    connect(m_server, &QLocalServer::newConnection, this, &SingleInstance::serveConnection);
    return true;
}

bool SingleInstance::forward(const QStringList &request)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(waitMilliseconds))
        return false;
    QByteArray line =
        QJsonDocument(QJsonArray::fromStringList(request)).toJson(QJsonDocument::Compact);
    line.append('\n');
    socket.write(line);
    if (!socket.waitForBytesWritten(waitMilliseconds))
        return false;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(waitMilliseconds))
            return false;
    }
    return socket.readLine().trimmed() == "ok";
}

void SingleInstance::serveConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            if (!socket->canReadLine()) {
                if (socket->bytesAvailable() > maximumRequestBytes)
                    socket->abort();
                return;
            }
            const QJsonDocument document = QJsonDocument::fromJson(socket->readLine());
            if (!document.isArray()) {
                socket->abort();
                return;
            }
            QStringList request;
            for (const QJsonValue &value : document.array())
                request.append(value.toString());
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            Q_EMIT requestReceived(request);
        });
    }
}

} // namespace brivalen
