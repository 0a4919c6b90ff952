#include "app/services/MemoWriteQueue.h"

#include "app/services/AppEnvironment.h"

#include <QFutureWatcher>
#include <QList>
#include <QMutex>
#include <QPromise>
#include <QScopeGuard>
#include <QThreadPool>

namespace brivalen {

// The writes not yet begun, and whether a pooled task takes them one by one. The mutex is held
// only to take or add a write, never while one runs.
struct MemoWriteQueue::Jobs {
    QMutex mutex;
    QList<std::function<void()>> waiting;
    bool draining = false;

    static void drain(const std::shared_ptr<Jobs> &jobs)
    {
        for (;;) {
            std::function<void()> job;
            {
                const QMutexLocker locker(&jobs->mutex);
                if (jobs->waiting.isEmpty()) {
                    jobs->draining = false;
                    return;
                }
                job = jobs->waiting.takeFirst();
            }
            job();
        }
    }
};

MemoWriteQueue::MemoWriteQueue(AppEnvironment &environment)
    : m_environment(environment)
    , m_jobs(std::make_shared<Jobs>())
{
}

MemoWriteQueue::~MemoWriteQueue() = default;

void MemoWriteQueue::enqueue(std::function<void()> write, std::function<void(const Outcome &)> done)
{
    // Erasing everything stops the write and waits for its result.
    auto run = m_environment.journalWriters().begin();
    const auto cancelled = run->cancellation();
    auto promise = std::make_shared<QPromise<Outcome>>();
    // The environment hears the write end, whether the model is still there or not.
    auto *watcher = new QFutureWatcher<Outcome>(&m_environment);
    QObject::connect(watcher, &QFutureWatcher<Outcome>::finished, watcher,
                     [watcher, run, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         const auto ended = qScopeGuard([&run] { run.reset(); });
                         done(watcher->result());
                     });
    watcher->setFuture(promise->future());
    promise->start();
    auto job = [promise, cancelled, write = std::move(write)] {
        Outcome outcome;
        if (cancelled->load()) {
            outcome.stopped = true;
        } else {
            try {
                write();
            } catch (...) {
                outcome.failure = std::current_exception();
            }
        }
        promise->addResult(outcome);
        promise->finish();
    };
    {
        const QMutexLocker locker(&m_jobs->mutex);
        m_jobs->waiting.append(std::move(job));
        if (m_jobs->draining)
            return;
        m_jobs->draining = true;
    }
    // Off the pool Qt paints with: a write held behind a long pass keeps a thread waiting.
    AppEnvironment::readingPool().start([jobs = m_jobs] { Jobs::drain(jobs); });
}

} // namespace brivalen
