/*
 * Tracks background writes through shared handles: begin() lists a run, and dropping its last copy
 * takes it off the list. Both emit changed(), which whenIdle() listens to.
 */
#include "app/services/JournalWriters.h"

#include <QTimer>

namespace brivalen {

JournalWriters::Run::~Run()
{
    // The owner may be destroyed before the run, in which case there is no list left to update.
    if (m_owner)
        m_owner->end(this);
}

JournalWriters::JournalWriters(QObject *parent)
    : QObject(parent)
{
}

std::shared_ptr<JournalWriters::Run> JournalWriters::begin()
{
    std::shared_ptr<Run> run(new Run(this));
    // A bare pointer, since a shared one would keep the run alive and it would never end.
    m_runs.append(run.get());
    ++m_begun;
    Q_EMIT changed();
    return run;
}

void JournalWriters::cancelAll()
{
    // Cancelled runs stay listed until their handles are dropped, so the model is not idle yet.
    for (Run *run : std::as_const(m_runs))
        run->m_cancelled->store(true);
}

void JournalWriters::end(Run *run)
{
    if (m_runs.removeOne(run))
        Q_EMIT changed();
}

void JournalWriters::whenIdle(QObject *context, std::function<void()> done)
{
    if (isIdle()) {
        QTimer::singleShot(0, context, std::move(done));
        return;
    }
    // Checked again from the event loop: the last run ends inside its own completion, which must
    // not go on with the caller's work.
    auto connection = std::make_shared<QMetaObject::Connection>();
    auto fired = std::make_shared<bool>(false);
    *connection = connect(
        this, &JournalWriters::changed, context,
        [this, connection, fired, done = std::move(done)] {
            // Several queued calls may already be waiting when the first one fires, and a new run
            // may have begun since the signal.
            if (*fired || !isIdle())
                return;
            *fired = true;
            disconnect(*connection);
            done();
        },
        Qt::QueuedConnection);
}

} // namespace brivalen
