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

    Role start(const QStringList &request);
    QString errorString() const { return m_error; }
    QString socketPath() const;

Q_SIGNALS:
    // In the primary process, for each request forwarded by a later start.
    void requestReceived(const QStringList &request);

private:
    bool tryLock();
    bool listen();
    bool forward(const QStringList &request);
    void serveConnection();

    QString m_lockFile;
    QString m_socketFolder;
    int m_lockDescriptor = -1;
    QLocalServer *m_server = nullptr;
    QString m_error;
};

} // namespace brivalen
