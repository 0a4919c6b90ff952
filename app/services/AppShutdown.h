#pragma once

#include <QList>
#include <QObject>
#include <QPointer>

#include <functional>
#include <memory>
#include <vector>

class QThread;
class QThreadPool;

namespace brivalen {

// The application's one way out. Every way of quitting (the menu's command, the last window's
// close, the desktop session's end, SIGTERM, SIGINT, SIGHUP) leads here once the windows are
// left: each owner of running work is asked to stop it, and the quit is finished only once every
// one of them has said that its work is over. As with Qt Creator's IPlugin::aboutToShutdown, an
// owner says so at once (calling done before it returns) or later, from the event loop: a write of
// the vault is made, never dropped; a request to a server is cancelled, so that nothing waits on
// a server. Main thread only.
class AppShutdown : public QObject {
    Q_OBJECT
public:
    // Stops or completes the owner's running work, then calls done on the main thread, once,
    // when nothing of it runs any more.
    using AboutToShutdown = std::function<void(std::function<void()> done)>;

    explicit AppShutdown(QObject *parent = nullptr);
    ~AppShutdown() override;

    // An owner of running work, asked in the order of adding when quitting begins (at once when
    // it has begun already). An owner destroyed has no work left: it is not waited for.
    void add(QObject *owner, AboutToShutdown aboutToShutdown);
    // Asks every owner to stop; finished follows, from the event loop, once all have said they
    // are done. Later calls do nothing.
    void begin();

    bool isQuitting() const { return m_quitting; }
    bool isFinished() const { return m_finished; }
    // The owners asked that have not said they are done yet.
    int waitingCount() const;
    // Whether the quit waits for this owner: asked, and not done yet.
    bool isWaitingFor(const QObject *owner) const;

Q_SIGNALS:
    void quittingChanged();
    // Every owner is done: the process may end.
    void finished();

private:
    struct Owner {
        QPointer<QObject> object;
        AboutToShutdown aboutToShutdown;
        bool asked = false;
        bool done = false;
    };

    void ask(const std::shared_ptr<Owner> &owner);
    void checkFinished();

    QList<std::shared_ptr<Owner>> m_owners;
    bool m_quitting = false;
    bool m_finished = false;
    bool m_checkQueued = false;
};

// Calls done on the thread of context once each of the pools has run all the work it was given,
// without that thread waiting: a thread of its own waits for the pools. The pools must outlive
// the waiter, whose destructor waits for that thread (which ends once the pools are empty).
class PoolsWaiter {
public:
    PoolsWaiter() = default;
    ~PoolsWaiter();
    PoolsWaiter(const PoolsWaiter &) = delete;
    PoolsWaiter &operator=(const PoolsWaiter &) = delete;

    void whenDone(QList<QThreadPool *> pools, QObject *context, std::function<void()> done);

private:
    std::vector<std::unique_ptr<QThread>> m_threads;
};

} // namespace brivalen
