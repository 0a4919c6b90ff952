#include "app/services/AppShutdown.h"

#include <QThread>
#include <QThreadPool>
#include <QTimer>

namespace brivalen {

AppShutdown::AppShutdown(QObject *parent)
    : QObject(parent)
{
}

AppShutdown::~AppShutdown() = default;

void AppShutdown::add(QObject *owner, AboutToShutdown aboutToShutdown)
{
    auto added = std::make_shared<Owner>();
    added->object = owner;
    added->aboutToShutdown = std::move(aboutToShutdown);
    m_owners.append(added);
    // An owner that goes while it is waited for has nothing left running.
    connect(owner, &QObject::destroyed, this, [this, added] {
        m_owners.removeOne(added);
        if (m_quitting)
            checkFinished();
    });
    if (m_quitting)
        ask(added);
}

void AppShutdown::begin()
{
    if (m_quitting)
        return;
    m_quitting = true;
    Q_EMIT quittingChanged();
    // An owner asked may add another one or end: the list asked is the one of this moment.
    const QList<std::shared_ptr<Owner>> owners = m_owners;
    for (const std::shared_ptr<Owner> &owner : owners)
        ask(owner);
    checkFinished();
}

void AppShutdown::ask(const std::shared_ptr<Owner> &owner)
{
    if (owner->asked)
        return;
    owner->asked = true;
    QPointer<AppShutdown> self(this);
    std::weak_ptr<Owner> weak = owner;
    owner->aboutToShutdown([self, weak] {
        const std::shared_ptr<Owner> told = weak.lock();
        if (!self || !told || told->done)
            return;
        told->done = true;
        self->checkFinished();
    });
}

int AppShutdown::waitingCount() const
{
    int waiting = 0;
    for (const std::shared_ptr<Owner> &owner : m_owners)
        waiting += owner->asked && !owner->done && owner->object ? 1 : 0;
    return waiting;
}

bool AppShutdown::isWaitingFor(const QObject *owner) const
{
    for (const std::shared_ptr<Owner> &candidate : m_owners)
        if (candidate->object == owner)
            return candidate->asked && !candidate->done;
    return false;
}

void AppShutdown::checkFinished()
{
    if (m_finished || !m_quitting || m_checkQueued)
        return;
    // From the event loop: an owner that says it is done from inside its own work goes on with
    // that work first, and what it posted on its way out is delivered before the end.
    m_checkQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_checkQueued = false;
        if (m_finished || waitingCount() > 0)
            return;
        m_finished = true;
        Q_EMIT finished();
    });
}

PoolsWaiter::~PoolsWaiter()
{
    for (const std::unique_ptr<QThread> &thread : m_threads)
        thread->wait();
}

void PoolsWaiter::whenDone(QList<QThreadPool *> pools, QObject *context, std::function<void()> done)
{
    // The context's owner keeps the waiter, whose destructor waits for this thread: the context
    // is still there when the thread posts to it.
    std::unique_ptr<QThread> thread(QThread::create([pools, context, done = std::move(done)] {
        for (QThreadPool *pool : pools)
            pool->waitForDone();
        QMetaObject::invokeMethod(context, done, Qt::QueuedConnection);
    }));
    thread->setObjectName(QStringLiteral("PoolsWaiter"));
    thread->start();
    m_threads.push_back(std::move(thread));
}

} // namespace brivalen
