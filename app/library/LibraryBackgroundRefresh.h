#pragma once

#include "app/services/LibraryModel.h"
#include "core/foundation/CancellationError.h"
#include "core/journal/JournalEntryFile.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "core/notes/JournalSummary.h"
#include "core/vault/MemoMetadata.h"

#include <QFuture>
#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <mutex>
#include <memory>
#include <optional>

namespace brivalen {

class LibraryWindowContext;

// The background refreshes of one library window: the voice index of the memos, and the journal's
// summaries with the knowledge index, quick summaries first and the full index 0.4 s later. Each
// is keyed by the library model's list and the lock: a change of either starts it again, and a
// result whose key changed meanwhile is dropped. Nothing runs while the application is locked.
// Main thread only; the work runs on the thread pool.
class LibraryBackgroundRefresh : public QObject {
    Q_OBJECT
public:
    // The keys of the two refreshes.
    struct OverviewID {
        QList<JournalEntryFile> files;
        bool appLocked = false;
        bool operator==(const OverviewID &) const = default;
    };
    struct VoiceOverviewID {
        QList<Memo> memos;
        bool appLocked = false;
        bool operator==(const VoiceOverviewID &) const = default;
    };

    explicit LibraryBackgroundRefresh(LibraryWindowContext &window, QObject *parent = nullptr);

    // Summarises the revision files of one entry; without it the journal cannot be listed and
    // the window stays loading.
    void setSummaryMaker(JournalKnowledgeIndex::SummaryMaker maker);

    // The first stage of a journal refresh, made on the pool: the index without the entries that
    // vanished from the listing or whose files changed, holding the quick summaries of the files.
    struct SummaryStage {
        JournalKnowledgeIndex index;
        QList<JournalSummary> summaries;
        QStringList fileNames;
    };
    static SummaryStage summaryStage(const JournalKnowledgeIndex &previous,
                                     const QList<JournalEntryFile> &files,
                                     const JournalKnowledgeIndex::SummaryMaker &maker,
                                     const CancellationCheck &isCancelled);
    // The same on the work pool, before the work of a lower priority queued there.
    static QFuture<SummaryStage> startSummaryStage(const JournalKnowledgeIndex &previous,
                                                   const QList<JournalEntryFile> &files,
                                                   const JournalKnowledgeIndex::SummaryMaker &maker,
                                                   const CancellationCheck &isCancelled);
    // For the library model's readings: as soon as one lists a journal that differs from the one
    // the model holds, its first stage begins on the pool, and the refresh that follows the
    // listing takes it instead of beginning its own. None while locked or without the builder.
    LibraryModel::JournalFollower journalFollower() const;

    OverviewID overviewID() const;
    VoiceOverviewID voiceOverviewID() const;
    // Start the refresh again when its key changed since the last start; otherwise nothing.
    void refreshVoiceIndex();
    void refreshJournal();

    // Stores the summaries of a journal reload with what follows from them (rhythm,
    // anniversaries, overview, the question of the day, the tags and collections in use), then
    // announces them to the timeline and the sidebar. fileNames are the journal's revision files.
    void applyJournalReload(const QList<JournalSummary> &summaries, const QStringList &fileNames);
    // Tells the window's lists (sidebar, filter menus, sheets) the tags and collections now in
    // use, after the journal's summaries or the memos changed.
    void publishKnownOrganization();

Q_SIGNALS:
    // New summaries were published (after the first stage of a journal refresh, and again
    // after the full index).
    void journalSummariesPublished();
    void voiceIndexPublished();

private:
    // A first stage begun by a reading for its listing of `files`.
    struct EarlyStage {
        QList<JournalEntryFile> files;
        QFuture<SummaryStage> future;
        std::shared_ptr<std::atomic_bool> cancelled;
    };
    // The first stage a reading began last, shared by the followers of readings that list the
    // same files while it stands, so that two readings under way begin one stage between them.
    struct LastEarlyStage {
        std::mutex mutex;
        std::shared_ptr<const EarlyStage> stage;
    };

    void publishSummaries(const SummaryStage &stage);
    void scheduleFullIndex(quint64 generation, const QList<JournalEntryFile> &files,
                           const JournalKnowledgeIndex &refreshed,
                           const JournalKnowledgeIndex::SummaryMaker &maker,
                           const CancellationCheck &isCancelled);

    LibraryWindowContext &m_window;
    JournalKnowledgeIndex::SummaryMaker m_summaryMaker;
    std::optional<VoiceOverviewID> m_voiceKey;
    std::optional<OverviewID> m_journalKey;
    quint64 m_voiceGeneration = 0;
    quint64 m_journalGeneration = 0;
    std::shared_ptr<std::atomic_bool> m_voiceCancel = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<std::atomic_bool> m_journalCancel = std::make_shared<std::atomic_bool>(false);
    std::shared_ptr<LastEarlyStage> m_lastEarlyStage = std::make_shared<LastEarlyStage>();
};

} // namespace brivalen
