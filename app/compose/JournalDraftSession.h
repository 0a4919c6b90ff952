#pragma once

#include "app/compose/BackgroundWork.h"
#include "core/foundation/Scheduler.h"
#include "core/notes/JournalDraft.h"
#include "core/notes/JournalDraftAccess.h"
#include "core/notes/JournalDraftStore.h"

#include <QObject>
#include <QThreadPool>

#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

// The local draft of one composer: takes every new state, writes only the newest one 0.3 s after
// the last change (or at once on flush) into the drafts folder beside the vault, and removes it
// once the entry is saved. The file work runs on one serial worker of the session, through the
// application's draft gate. Every state carries a generation: the worker never writes a state
// older than one it accepted, and the main thread applies an outcome only while its generation is
// the newest. Main thread only.
class JournalDraftSession : public QObject {
    Q_OBJECT
    Q_PROPERTY(Status status READ status NOTIFY statusChanged)
public:
    enum class Status { idle, saving, saved, restored, failed };
    Q_ENUM(Status)

    static constexpr Scheduler::Duration writeDelay{300};

    explicit JournalDraftSession(std::shared_ptr<Scheduler> scheduler, QObject *parent = nullptr);
    ~JournalDraftSession() override;

    Status status() const { return m_status; }
    // Called after the stored draft of the newest state was written or removed.
    void setOnStored(std::function<void()> onStored) { m_onStored = std::move(onStored); }
    bool isFinished() const { return m_finished; }
    qint64 generation() const { return m_generation; }
    bool hasPending() const { return m_pending.has_value(); }

    using StartOutcome = WorkOutcome<std::optional<JournalDraft>>;
    // Creates the worker on first use (later calls keep the first one's store and edited
    // revision) and reads this composer's stored draft; done gets it, or the read's error.
    void start(const JournalDraftStore &store, const std::optional<JournalEntryFile> &editing,
               std::shared_ptr<JournalDraftAccess> access, std::function<void(StartOutcome)> done);
    // The composer's newest state; an empty one removes the stored draft.
    void change(const JournalDraft &draft);
    // Writes the pending state now.
    void flush();
    // After a successful save: forgets the pending state and removes the stored draft.
    void finish(std::function<void()> done = {});
    // Ends the session: removes the stored draft; later changes are ignored. done gets false
    // when the removal failed (the session then takes changes again).
    void discard(std::function<void(bool)> done = {});
    // Takes changes again after a discard: the composer goes on with what it shows.
    void resume() { m_finished = false; }

    // A draft that holds nothing worth keeping (only tags, collections or a folder position).
    static bool isEmpty(const JournalDraft &draft);

Q_SIGNALS:
    void statusChanged();

private:
    struct Pending {
        std::optional<JournalDraft> draft;
        qint64 generation = 0;
    };
    struct Writer;

    void setStatus(Status status);
    void cancelScheduled();
    void writePending();
    void notifyStored();
    // Runs the removal or write of generation on the worker; done(succeeded) on the main thread.
    void write(std::optional<JournalDraft> draft, qint64 generation,
               std::function<void(bool)> done);

    std::shared_ptr<Scheduler> m_scheduler;
    std::function<void()> m_onStored;
    Status m_status = Status::idle;
    std::shared_ptr<Writer> m_writer;
    std::optional<Scheduler::Token> m_scheduled;
    std::optional<Pending> m_pending;
    qint64 m_generation = 0;
    bool m_finished = false;
    // Declared last: destroyed first, it waits for the file work still running.
    QThreadPool m_worker;
};

} // namespace brivalen
