#pragma once

#include <QObject>
#include <QStringList>

class QLocalServer;

namespace brivalen {

// One process per vault. The first process holds an exclusive lock on a file beside the vault
// for its whole run and listens on a private local socket; a later start hands its request (its
// command-line arguments) to the running process over that socket and exits.
class SingleInstance : public QObject {
    Q_OBJECT
public:
    enum class Role {
        primary,   // this process holds the lock and serves later starts
        forwarded, // another process runs this vault and took the request
        failed     // the lock or the running process could not be reached
    };

    // lockFile: the lock file beside the vault; socketFolder: a private, owner-only folder.
    SingleInstance(QString lockFile, QString socketFolder, QObject *parent = nullptr);
    ~SingleInstance() override;

    // A later start while this process quits (see setClosing) waits for its end, then is the
    // primary process itself.
    Role start(const QStringList &request);
    // This process quits: a later start is not served here any more; it waits for the end and
    // serves its request itself.
    void setClosing();
    QString errorString() const { return m_error; }
    QString socketPath() const;

Q_SIGNALS:
    // In the primary process, for each request forwarded by a later start.
    void requestReceived(const QStringList &request);

private:
    bool tryLock();
    bool listen();
    enum class Forwarding { taken, closing, unanswered };
    Forwarding forward(const QStringList &request);
    Role takeOverFromClosingInstance();
    void serveConnection();

    QString m_lockFile;
    QString m_socketFolder;
    int m_lockDescriptor = -1;
    QLocalServer *m_server = nullptr;
    QString m_error;
    bool m_closing = false;
};

} // namespace brivalen
