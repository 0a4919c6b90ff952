/*
 * Runs two independent refreshes, voice and journal, in one pattern: compare a key with the last
 * one, cancel the run before, raise a generation number, work on the pool, then publish through a
 * watcher back on the object's thread. A finished result is used only while its generation is
 * current and the window is unlocked. The journal passes through two stages, where publishing the
 * quick summaries also schedules the full index. Its first stage may already have been started by
 * the function from journalFollower, in which case refreshJournal takes over both its future and
 * its cancel flag.
 */
#include "app/library/LibraryBackgroundRefresh.h"

#include "app/library/LibraryWindowContext.h"
#include "app/services/AppEnvironment.h"
#include "app/services/LibraryModel.h"
#include "core/foundation/ChunkedWork.h"
#include "core/foundation/Scheduler.h"
#include "core/foundation/WorkPool.h"
#include "core/knowledge/LibraryRefreshTasks.h"

#include <QFutureWatcher>
#include <QHash>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>
#include <QtConcurrent/qtconcurrenttask.h>

#include <chrono>
#include <mutex>

namespace brivalen {

namespace {

// The wait before the full knowledge index is built.
constexpr std::chrono::milliseconds fullIndexDelay{400};

} // namespace

LibraryBackgroundRefresh::LibraryBackgroundRefresh(LibraryWindowContext &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
}

// Belongs before the first refreshJournal: that method records its key even when there is no
// maker, so a later call with the same listing and lock state returns early. Followers handed out
// earlier keep the maker they copied.
void LibraryBackgroundRefresh::setSummaryMaker(JournalKnowledgeIndex::SummaryMaker maker)
{
    m_summaryMaker = std::move(maker);
}

LibraryBackgroundRefresh::OverviewID LibraryBackgroundRefresh::overviewID() const
{
    const LibraryModel *model = m_window.model();
    return {model ? model->journalFiles() : QList<JournalEntryFile>{}, m_window.isLocked()};
}

LibraryBackgroundRefresh::VoiceOverviewID LibraryBackgroundRefresh::voiceOverviewID() const
{
    const LibraryModel *model = m_window.model();
    return {model ? model->memos() : QList<Memo>{}, m_window.isLocked()};
}

void LibraryBackgroundRefresh::refreshVoiceIndex()
{
    // The lock state is part of the key, so unlocking starts a refresh even though the memos are
    // the same as before.
    const VoiceOverviewID key = voiceOverviewID();
    if (m_voiceKey && *m_voiceKey == key)
        return;
    m_voiceKey = key;
    // The old flag is raised and then replaced, not reset: the earlier task still holds it and
    // would carry on if it went back to false.
    m_voiceCancel->store(true);
    m_voiceCancel = std::make_shared<std::atomic_bool>(false);
    // Raised before the lock is tested, so that locking alone also outdates a run that is still
    // under way.
    const quint64 generation = ++m_voiceGeneration;
    if (!m_window.model() || key.appLocked)
        return;

    AppEnvironment &environment = m_window.environment();
    QHash<QString, MemoMetadata> current;
    // The lookup is built only for an index that holds memos; with an empty one the loop below has
    // nothing to compare.
    if (!environment.voiceIndex().memos().isEmpty()) {
        current.reserve(key.memos.size());
        for (const Memo &memo : key.memos)
            current.insert(memo.metadata.id.rawValue(), memo.metadata);
    }
    // The published index is dropped at once when it holds a memo that is gone or whose metadata
    // changed. With A and B indexed, a list of A, B and C keeps the old index until the new one is
    // ready, while a list of A alone clears it.
    for (const JournalVoiceSummary &summary : environment.voiceIndex().memos()) {
        const auto found = current.constFind(summary.id().rawValue());
        if (found == current.constEnd() || *found != summary.memo.metadata) {
            environment.setVoiceIndex(JournalVoiceIndex());
            break;
        }
    }

    // A local copy, so that the task polls the flag of its own run and not whichever one the
    // member holds later.
    auto cancelled = m_voiceCancel;
    auto *watcher = new QFutureWatcher<JournalVoiceIndex>(this);
    connect(watcher, &QFutureWatcher<JournalVoiceIndex>::finished, this,
            [this, watcher, generation] {
                watcher->deleteLater();
                // The lock is tested on its own because the window may have been locked without a
                // refresh raising the generation.
                if (generation != m_voiceGeneration || m_window.isLocked())
                    return;
                m_window.environment().setVoiceIndex(watcher->result());
                Q_EMIT voiceIndexPublished();
            });
    // The future is set after connecting, so that a task that ends quickly cannot finish unheard.
    // The task owns its memos and flag and does not touch this object.
    watcher->setFuture(QtConcurrent::run(&workPool(), [memos = key.memos, cancelled] {
        return LibraryRefreshTasks::voiceIndexTask(memos,
                                                   [cancelled] { return cancelled->load(); });
    }));
}

LibraryBackgroundRefresh::SummaryStage LibraryBackgroundRefresh::summaryStage(
    const JournalKnowledgeIndex &previous, const QList<JournalEntryFile> &files,
    const JournalKnowledgeIndex::SummaryMaker &maker, const CancellationCheck &isCancelled)
{
    // The window shows the journal once these are made: they go before other queued work.
    const PooledPriority awaited(PooledPriority::awaited);
    const JournalKnowledgeIndex refreshed = previous.refreshed(files);
    SummaryStage stage;
    stage.summaries =
        LibraryRefreshTasks::knowledgeSummariesTask(files, refreshed.groups(), maker, isCancelled);
    // Joins the groups and notes that survived the listing with the new quick summaries, so that
    // this index can be published before the full one exists.
    stage.index = JournalKnowledgeIndex(refreshed.groups(), stage.summaries, refreshed.notes());
    stage.fileNames.reserve(files.size());
    for (const JournalEntryFile &file : files)
        stage.fileNames.append(file.filename);
    return stage;
}

QFuture<LibraryBackgroundRefresh::SummaryStage> LibraryBackgroundRefresh::startSummaryStage(
    const JournalKnowledgeIndex &previous, const QList<JournalEntryFile> &files,
    const JournalKnowledgeIndex::SummaryMaker &maker, const CancellationCheck &isCancelled)
{
    // Everything is captured by value, since the task may start after the caller's references have
    // ended.
    return QtConcurrent::task([previous, files, maker, isCancelled] {
               return summaryStage(previous, files, maker, isCancelled);
           })
        .onThreadPool(workPool())
        .withPriority(PooledPriority::awaited)
        .spawn();
}

LibraryModel::JournalFollower LibraryBackgroundRefresh::journalFollower() const
{
    const LibraryModel *model = m_window.model();
    if (!m_summaryMaker || !model || m_window.isLocked())
        return {};
    // The returned function works on these copies and the shared last stage, without this object,
    // so it does not depend on this object's lifetime or later changes to its members.
    const JournalKnowledgeIndex previous = m_window.environment().knowledgeIndex();
    const QList<JournalEntryFile> held = model->journalFiles();
    const JournalKnowledgeIndex::SummaryMaker maker = m_summaryMaker;
    return [previous, held, maker, last = m_lastEarlyStage](
               const QList<JournalEntryFile> &files) -> std::any {
        // A listing the model holds already starts no refresh.
        if (files == held)
            return {};
        // Held over both the test and the start. If two readings list the same files at once, the
        // second waits and then receives the stage the first began.
        std::lock_guard lock(last->mutex);
        if (last->stage && !last->stage->cancelled->load() && last->stage->files == files)
            return last->stage;
        auto cancelled = std::make_shared<std::atomic_bool>(false);
        const CancellationCheck isCancelled = [cancelled] { return cancelled->load(); };
        // Stored as a pointer to const because refreshJournal casts the std::any to exactly this
        // type; any other type would make the cast give null and the stage would go unused.
        last->stage = std::make_shared<const EarlyStage>(
            EarlyStage{files, startSummaryStage(previous, files, maker, isCancelled), cancelled});
        return last->stage;
    };
}

void LibraryBackgroundRefresh::refreshJournal()
{
    const OverviewID key = overviewID();
    if (m_journalKey && *m_journalKey == key)
        return;
    m_journalKey = key;
    m_journalCancel->store(true);
    m_journalCancel = std::make_shared<std::atomic_bool>(false);
    const quint64 generation = ++m_journalGeneration;
    const LibraryModel *model = m_window.model();
    if (!model || key.appLocked)
        return;
    // Without the summary builder the journal cannot be listed: the window stays loading.
    if (!m_summaryMaker)
        return;

    m_window.update([](LibraryViewState &s) { s.journalLoading = true; });
    // The stage begun by the reading that listed these files, unless a refresh dropped it since.
    QFuture<SummaryStage> stage;
    // The pointer form of any_cast gives null for an empty value instead of throwing. The files
    // are compared because the stage is of use only for the very listing in the key.
    if (const auto *early =
            std::any_cast<std::shared_ptr<const EarlyStage>>(&model->journalFollowUp());
        early && (*early)->files == key.files && !(*early)->cancelled->load()) {
        stage = (*early)->future;
        // Taking over the flag lets the next refresh cancel this stage, and a cancelled stage is
        // no longer handed out by the follower.
        m_journalCancel = (*early)->cancelled;
    }
    // Read only after a possible takeover, so that one flag covers both the first stage and the
    // full index.
    auto cancelled = m_journalCancel;
    const JournalKnowledgeIndex::SummaryMaker maker = m_summaryMaker;
    const CancellationCheck isCancelled = [cancelled] { return cancelled->load(); };
    // A default-constructed future is invalid, which here means that no early stage was taken.
    if (!stage.isValid())
        stage = startSummaryStage(m_window.environment().knowledgeIndex(), key.files, maker,
                                  isCancelled);
    auto *watcher = new QFutureWatcher<SummaryStage>(this);
    connect(watcher, &QFutureWatcher<SummaryStage>::finished, this,
            [this, watcher, generation, files = key.files, maker, isCancelled] {
                watcher->deleteLater();
                QFuture<SummaryStage> future = watcher->future();
                // The validity test comes before takeResult, which needs a future whose result has
                // not been taken yet.
                if (generation != m_journalGeneration || m_window.isLocked() ||
                    !future.isValid())
                    return;
                // Taken, not copied: the readings that began the stage keep its future, and the
                // result would stay with it after the full index replaced it.
                const SummaryStage result = future.takeResult();
                publishSummaries(result);
                scheduleFullIndex(generation, files, result.index, maker, isCancelled);
            });
    watcher->setFuture(stage);
}

void LibraryBackgroundRefresh::applyJournalReload(const QList<JournalSummary> &summaries,
                                                  const QStringList &fileNames)
{
    QList<QDateTime> memoDates;
    if (const LibraryModel *model = m_window.model()) {
        for (const Memo &memo : model->memos())
            memoDates.append(memo.metadata.createdAt);
    }
    // The state is updated first because publishKnownOrganization reads it, and the signal comes
    // last so that listeners find both in place.
    m_window.update(
        [&](LibraryViewState &s) { s.applyJournalReload(summaries, fileNames, memoDates); });
    publishKnownOrganization();
    Q_EMIT journalSummariesPublished();
}

void LibraryBackgroundRefresh::publishKnownOrganization()
{
    const JournalOrganization known = m_window.state().knownOrganization(m_window.model());
    m_window.environment().setKnownOrganization(known.tags, known.collections);
}

void LibraryBackgroundRefresh::publishSummaries(const SummaryStage &stage)
{
    // The index first: the timeline's search reads it when the summaries are announced.
    m_window.environment().setKnowledgeIndex(stage.index);
    // Its texts are folded in the background before the first search needs them.
    workPool().start([index = stage.index] { index.prepareSearch(); });
    applyJournalReload(stage.summaries, stage.fileNames);
}

void LibraryBackgroundRefresh::scheduleFullIndex(quint64 generation,
                                                 const QList<JournalEntryFile> &files,
                                                 const JournalKnowledgeIndex &refreshed,
                                                 const JournalKnowledgeIndex::SummaryMaker &maker,
                                                 const CancellationCheck &isCancelled)
{
    // The parameters are references, so the lambda copies them to outlast the delay. If generation
    // 5 is waiting here and a new refresh raises the number to 6, the full build for 5 never
    // starts.
    m_window.scheduler().schedule(fullIndexDelay, this, [=, this] {
        if (generation != m_journalGeneration || m_window.isLocked())
            return;
        auto *watcher = new QFutureWatcher<JournalKnowledgeIndex>(this);
        connect(watcher, &QFutureWatcher<JournalKnowledgeIndex>::finished, this,
                [this, watcher, generation] {
                    watcher->deleteLater();
                    if (generation != m_journalGeneration || m_window.isLocked())
                        return;
                    const JournalKnowledgeIndex built = watcher->result();
                    m_window.environment().setKnowledgeIndex(built);
                    // The values point at the notes instead of copying them, so the built index
                    // has to stay alive until the update below is done.
                    QHash<JournalEntryFile, const JournalSummary *> notes;
                    notes.reserve(built.notes().size());
                    for (const JournalSummary &note : built.notes())
                        notes.insert(note.file, &note);
                    m_window.update([&](LibraryViewState &s) {
                        // Written only where the full stage changed a summary: the list is
                        // shared with the views, and a write copies it whole.
                        for (qsizetype i = 0; i < s.journalSummaries.size(); ++i) {
                            // Read through as_const because the non-const operator[] of a shared
                            // QList would copy the list even for a comparison. Summaries without a
                            // matching note keep their quick version, and the list's order and
                            // length stay the same.
                            const JournalSummary &summary = std::as_const(s.journalSummaries)[i];
                            const auto found = notes.constFind(summary.file);
                            if (found != notes.constEnd() && !(summary == **found))
                                s.journalSummaries[i] = **found;
                        }
                    });
                    // Announced even when no summary differed, since the index that the search
                    // reads was replaced.
                    Q_EMIT journalSummariesPublished();
                });
        // The build starts from the groups the first stage kept, and runs under the same cancel
        // flag as that stage.
        watcher->setFuture(QtConcurrent::run(
            &workPool(), [files, groups = refreshed.groups(), maker, isCancelled] {
                return LibraryRefreshTasks::knowledgeIndexTask(files, groups, maker, isCancelled);
            }));
    });
}

} // namespace brivalen
