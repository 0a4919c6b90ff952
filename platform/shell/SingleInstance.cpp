/*
 * Keeps one process per lock file: the start that gets the lock opens a local socket and serves,
 * and a start that finds it taken sends its request there as one line of JSON and reads one line
 * back. The answer "ok" means the request was taken; "closing" makes the new start poll for the
 * lock until the old process ends. The lock is taken before the socket is touched, so only its
 * holder replaces the socket file. When tryLock() fails, m_error tells the cases apart: empty
 * means the lock was not obtained, set means its file could not be opened.
 */
#include "platform/shell/SingleInstance.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDeadlineTimer>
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
// Bounds what a connection may send without ending its line: past 65,536 waiting bytes it is
// dropped.
constexpr qint64 maximumRequestBytes = 64 * 1024;
// Applies to each socket wait separately, so one forwarding attempt can last longer than this.
constexpr int waitMilliseconds = 3000;
// How long a start waits for a process that quits to end.
constexpr int closingWaitMilliseconds = 60000;

} // namespace

SingleInstance::SingleInstance(QString lockFile, QString socketFolder, QObject *parent)
    : QObject(parent)
    , m_lockFile(std::move(lockFile))
    , m_socketFolder(std::move(socketFolder))
{
}

SingleInstance::~SingleInstance()
{
    // The socket closes before the lock is released, so that closing cannot remove the socket file
    // of the next holder.
    if (m_server)
        m_server->close();
    if (m_lockDescriptor >= 0)
        ::close(m_lockDescriptor);
}

// Both processes must be given the same lock path text: the digest is taken of the path as
// written, so another spelling of the same file gives another socket.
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
        switch (forward(request)) {
        case Forwarding::taken:
            return Role::forwarded;
        case Forwarding::closing:
            return takeOverFromClosingInstance();
        case Forwarding::unanswered:
            break;
        }
        // Ten tries with 200 ms after each make about two seconds when connections fail at once.
        QThread::msleep(200);
    }
    m_error = tr("Brivalen est déjà ouvert mais ne répond pas.");
    return Role::failed;
}

SingleInstance::Role SingleInstance::takeOverFromClosingInstance()
{
    // The running process is quitting and serves nothing more: this start waits for its end and
    // serves its own request.
    QDeadlineTimer deadline(closingWaitMilliseconds);
    // Tries every 100 ms for up to 60 s. The lock also becomes free if the other process crashes,
    // because the kernel closes its descriptors.
    while (!deadline.hasExpired()) {
        if (tryLock())
            return listen() ? Role::primary : Role::failed;
        if (!m_error.isEmpty())
            return Role::failed;
        QThread::msleep(100);
    }
    m_error = tr("Brivalen est en train de se fermer. Relancez-le dans un instant.");
    return Role::failed;
}

void SingleInstance::setClosing()
{
    m_closing = true;
}

bool SingleInstance::tryLock()
{
    const QByteArray path = QFile::encodeName(m_lockFile);
    // O_CLOEXEC keeps programs started from this process from inheriting the descriptor and
    // holding the lock after it has ended.
    const int descriptor = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (descriptor < 0) {
        m_error = tr("Le verrou du coffre n'a pas pu être créé.");
        return false;
    }
    if (::flock(descriptor, LOCK_EX | LOCK_NB) != 0) {
        ::close(descriptor);
        return false;
    }
    // The lock lasts while this descriptor stays open, so it is kept until the destructor.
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

SingleInstance::Forwarding SingleInstance::forward(const QStringList &request)
{
    QLocalSocket socket;
    socket.connectToServer(socketPath());
    if (!socket.waitForConnected(waitMilliseconds))
        return Forwarding::unanswered;
    QByteArray line =
        QJsonDocument(QJsonArray::fromStringList(request)).toJson(QJsonDocument::Compact);
    // JSON escapes line breaks inside strings, so this newline is the only one and marks the end
    // of the request.
    line.append('\n');
    socket.write(line);
    if (!socket.waitForBytesWritten(waitMilliseconds))
        return Forwarding::unanswered;
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(waitMilliseconds))
            return Forwarding::unanswered;
    }
    const QByteArray answer = socket.readLine().trimmed();
    if (answer == "ok")
        return Forwarding::taken;
    return answer == "closing" ? Forwarding::closing : Forwarding::unanswered;
}

void SingleInstance::serveConnection()
{
    while (QLocalSocket *socket = m_server->nextPendingConnection()) {
        connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
        connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
            // A request may arrive in pieces; an unfinished line stays buffered until more data
            // calls this again.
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
            // A process that quits takes no request: the start that sent it waits for the end
            // and serves it itself.
            if (m_closing) {
                socket->write("closing\n");
                socket->flush();
                socket->disconnectFromServer();
                return;
            }
            QStringList request;
            for (const QJsonValue &value : document.array())
                request.append(value.toString());
            // The answer goes out before the signal is emitted, so the other process does not wait
            // for what the slots do.
            socket->write("ok\n");
            socket->flush();
            socket->disconnectFromServer();
            Q_EMIT requestReceived(request);
        });
    }
}

} // namespace brivalen
