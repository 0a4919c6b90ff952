#include "app/compose/JournalDraftSession.h"

namespace brivalen {

struct JournalDraftSession::Writer {
    JournalDraftStore store;
    std::optional<JournalEntryFile> editing;
    std::shared_ptr<JournalDraftAccess> access;
    // The highest generation accepted; touched on the worker only.
    qint64 generation = 0;

    std::optional<JournalDraft> load()
    {
        return access->perform([&] { return store.load(editing); });
    }

    void write(const std::optional<JournalDraft> &draft, qint64 newGeneration)
    {
        // A state older than one already accepted would undo a later write or removal.
        if (newGeneration < generation)
            return;
        generation = newGeneration;
        access->perform([&] {
            if (draft)
                store.save(*draft, editing);
            else
                store.remove(editing);
        });
    }
};

JournalDraftSession::JournalDraftSession(std::shared_ptr<Scheduler> scheduler, QObject *parent)
    : QObject(parent)
    , m_scheduler(std::move(scheduler))
{
    m_worker.setMaxThreadCount(1);
    m_worker.setExpiryTimeout(2000);
}

JournalDraftSession::~JournalDraftSession()
{
    cancelScheduled();
}

bool JournalDraftSession::isEmpty(const JournalDraft &draft)
{
    return draft.text.isEmpty() && !draft.photo && !draft.extraPhotos && !draft.place &&
           !draft.handwriting && !draft.audio && !draft.attachments && !draft.knowledge;
}

void JournalDraftSession::setStatus(Status status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT statusChanged();
}

void JournalDraftSession::cancelScheduled()
{
    if (m_scheduled) {
        m_scheduler->cancel(*m_scheduled);
        m_scheduled.reset();
    }
}

void JournalDraftSession::notifyStored()
{
    if (m_onStored)
        m_onStored();
}

void JournalDraftSession::start(const JournalDraftStore &store,
                                const std::optional<JournalEntryFile> &editing,
                                std::shared_ptr<JournalDraftAccess> access,
                                std::function<void(StartOutcome)> done)
{
    if (!m_writer)
        m_writer = std::make_shared<Writer>(Writer{store, editing, std::move(access)});
    runInBackground(
        &m_worker, this, [writer = m_writer] { return writer->load(); },
        [this, done = std::move(done)](StartOutcome outcome) {
            if (outcome.succeeded() && outcome.value && *outcome.value)
                setStatus(Status::restored);
            done(std::move(outcome));
        });
}

void JournalDraftSession::change(const JournalDraft &draft)
{
    if (m_finished)
        return;
    ++m_generation;
    m_pending =
        Pending{isEmpty(draft) ? std::nullopt : std::optional<JournalDraft>(draft), m_generation};
    setStatus(Status::saving);
    cancelScheduled();
    m_scheduled = m_scheduler->schedule(writeDelay, [this] {
        m_scheduled.reset();
        writePending();
    });
}

void JournalDraftSession::flush()
{
    cancelScheduled();
    if (m_finished || !m_pending)
        return;
    writePending();
}

void JournalDraftSession::write(std::optional<JournalDraft> draft, qint64 generation,
                                std::function<void(bool)> done)
{
    runInBackground(
        &m_worker, this,
        [writer = m_writer, draft = std::move(draft), generation] {
            writer->write(draft, generation);
        },
        [done = std::move(done)](const WorkOutcome<bool> &outcome) { done(outcome.succeeded()); });
}

void JournalDraftSession::writePending()
{
    if (m_finished || !m_pending || !m_writer)
        return;
    const Pending copy = *m_pending;
    write(copy.draft, copy.generation, [this, copy](bool succeeded) {
        if (copy.generation != m_generation)
            return;
        if (!succeeded) {
            setStatus(Status::failed);
            return;
        }
        m_pending.reset();
        setStatus(copy.draft ? Status::saved : Status::idle);
        notifyStored();
    });
}

void JournalDraftSession::finish(std::function<void()> done)
{
    cancelScheduled();
    const qint64 generation = ++m_generation;
    m_pending.reset();
    if (!m_writer) {
        if (m_generation == generation) {
            setStatus(Status::idle);
            notifyStored();
        }
        if (done)
            done();
        return;
    }
    write(std::nullopt, generation, [this, generation, done = std::move(done)](bool succeeded) {
        if (m_generation == generation) {
            if (succeeded) {
                setStatus(Status::idle);
                notifyStored();
            } else {
                setStatus(Status::failed);
            }
        }
        if (done)
            done();
    });
}

void JournalDraftSession::discard(std::function<void(bool)> done)
{
    m_finished = true;
    cancelScheduled();
    const qint64 generation = ++m_generation;
    if (!m_writer) {
        m_pending.reset();
        setStatus(Status::idle);
        notifyStored();
        if (done)
            done(true);
        return;
    }
    write(std::nullopt, generation, [this, done = std::move(done)](bool succeeded) {
        if (succeeded) {
            m_pending.reset();
            setStatus(Status::idle);
            notifyStored();
        } else {
            m_finished = false;
            setStatus(Status::failed);
        }
        if (done)
            done(succeeded);
    });
}

} // namespace brivalen
