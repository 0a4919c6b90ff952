#include "app/services/LibraryModel.h"

#include "app/services/AppEnvironment.h"
#include "app/services/SyncControl.h"
#include "core/audio/ImportRunRecord.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalOrganization.h"
#include "core/journal/JournalText.h"

#include <QCollator>
#include <QFutureWatcher>
#include <QHash>
#include <QPromise>
#include <QSet>
#include <QThreadPool>
#include <QtConcurrent>

#include <algorithm>
#include <functional>

namespace brivalen {

namespace {

// The files as a set: the same relative paths make the same set. The files share their texts
// with the list, where paths would be composed anew.
QSet<JournalEntryFile> journalFileSet(const QList<JournalEntryFile> &files)
{
    return QSet<JournalEntryFile>(files.cbegin(), files.cend());
}

// Whether two listings hold the same revision files, in any order.
bool sameJournalFiles(const QList<JournalEntryFile> &a, const QList<JournalEntryFile> &b)
{
    return a == b || journalFileSet(a) == journalFileSet(b);
}

// The new label after the label rules; throws JournalEntryError::invalidEntry.
std::optional<QString> checkedNewLabel(const std::optional<QString> &label)
{
    if (!label)
        return std::nullopt;
    const QString trimmed = JournalText::trimmed(*label);
    if (trimmed.isEmpty())
        throw JournalEntryError::invalidEntry();
    JournalOrganization{{trimmed}, {}}.validate();
    return trimmed;
}

} // namespace

LibraryModel::LibraryModel(AppEnvironment &environment, VaultIdentity *vault, SyncControl &sync,
                           RecordingFinalizer finalizer, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_vault(vault)
    , m_sync(sync)
    , m_finalizer(std::move(finalizer))
    , m_memoWriteQueue(environment)
    , m_errorMessage(environment.setupWarning())
{
}

LibraryModel::~LibraryModel() = default;

void LibraryModel::setErrorMessage(const std::optional<QString> &message)
{
    if (m_errorMessage == message)
        return;
    m_errorMessage = message;
    Q_EMIT errorMessageChanged();
}

void LibraryModel::setSearchText(const QString &text)
{
    if (m_searchText == text)
        return;
    m_searchText = text;
    Q_EMIT searchTextChanged();
}

void LibraryModel::setSelectedTag(const std::optional<QString> &tag)
{
    if (m_selectedTag == tag)
        return;
    m_selectedTag = tag;
    Q_EMIT selectedTagChanged();
}

void LibraryModel::setMemos(const QList<Memo> &memos)
{
    if (m_memos == memos)
        return;
    m_memos = memos;
    m_tags.reset();
    Q_EMIT memosChanged();
}

void LibraryModel::setJournalFiles(const QList<JournalEntryFile> &files)
{
    if (m_journalFiles == files)
        return;
    m_journalFiles = files;
    Q_EMIT journalFilesChanged();
}

void LibraryModel::setUnreadable(const QStringList &files)
{
    if (m_unreadable == files)
        return;
    m_unreadable = files;
    Q_EMIT unreadableChanged();
}

void LibraryModel::setRecoveredCount(qint64 count)
{
    if (m_recoveredCount == count)
        return;
    m_recoveredCount = count;
    Q_EMIT recoveredCountChanged();
}

void LibraryModel::setLoading(bool loading)
{
    if (m_isLoading == loading)
        return;
    m_isLoading = loading;
    Q_EMIT isLoadingChanged();
}

// One reading of the vault: the memo listing and the journal listing; a failure of the memo
// listing leaves the journal's unread, a failure of the journal's keeps the memos read.
struct LibraryModel::Listing {
    // When the reading began, among every reading of this model.
    quint64 sequence = 0;
    std::optional<VaultContents> memos;
    std::optional<JournalEntryStore::Contents> journal;
    // What the journal follower gave for this listing.
    std::any journalFollowUp;
    std::optional<QString> failure;

    // Reads the vault on the work pool, the memos and the journal side by side, each half a
    // task of its own, and hands the whole listing to `done` on the thread of the half that ends
    // last. Nothing waits: neither half waits for the other, and the caller goes on at once. The
    // journal's half takes the journal's lock, which pooled work may hold for a long stretch; only
    // that half waits for it. The follower, when given, runs in the journal's half once it listed.
    static void readOnPool(const FileSystemMemoStore &memoStore,
                           const JournalEntryStore &journalStore, std::atomic<quint64> &readings,
                           JournalFollower follower, std::function<void(Listing)> done)
    {
        struct Halves {
            Listing listing;
            std::optional<QString> memoFailure;
            std::optional<QString> journalFailure;
            std::atomic<int> left{2};
            std::function<void(Listing)> done;
        };
        auto halves = std::make_shared<Halves>();
        halves->listing.sequence = ++readings;
        halves->done = std::move(done);
        // The release and acquire of `left` make each half's result seen by the last one.
        const auto ended = [](const std::shared_ptr<Halves> &state) {
            if (state->left.fetch_sub(1, std::memory_order_acq_rel) != 1)
                return;
            Listing listing = std::move(state->listing);
            if (state->memoFailure) {
                listing.journal.reset();
                listing.failure = state->memoFailure;
            } else {
                listing.failure = state->journalFailure;
            }
            state->done(std::move(listing));
        };
        QThreadPool *pool = &workPool();
        pool->start([halves, memoStore, ended] {
            try {
                halves->listing.memos = memoStore.contents();
            } catch (const std::exception &error) {
                halves->memoFailure = errorDescription(error);
            }
            ended(halves);
        });
        pool->start([halves, journalStore, ended, follower = std::move(follower)] {
            try {
                halves->listing.journal = journalStore.contents();
            } catch (const std::exception &error) {
                halves->journalFailure = errorDescription(error);
            }
            if (follower && halves->listing.journal)
                halves->listing.journalFollowUp = follower(halves->listing.journal->files);
            ended(halves);
        });
    }

    // The same reading on the calling thread, the memos and then the journal.
    static Listing read(const FileSystemMemoStore &memoStore, const JournalEntryStore &journalStore,
                        std::atomic<quint64> &readings)
    {
        Listing listing;
        listing.sequence = ++readings;
        try {
            listing.memos = memoStore.contents();
        } catch (const std::exception &error) {
            listing.failure = errorDescription(error);
            return listing;
        }
        try {
            listing.journal = journalStore.contents();
        } catch (const std::exception &error) {
            listing.failure = errorDescription(error);
        }
        return listing;
    }
};

void LibraryModel::load()
{
    setLoading(true);
    m_loadUnderWay = true;
    // The start-up reading of the vault follows the finalising, off the main thread; it stands
    // unless a reading begun after it was applied meanwhile, which holds the finalised memos too.
    struct Result {
        RecordingFinalizer::Outcome outcome;
        int notImported = 0;
        Listing listing;
    };
    auto promise = std::make_shared<QPromise<Result>>();
    // The captures an earlier run left are finalised from their ".pending" files: quitting waits
    // for that as for any write of the vault.
    auto run = m_environment.journalWriters().begin();
    auto *watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher, run]() mutable {
        watcher->deleteLater();
        run.reset();
        const Result result = watcher->result();
        finishLoad(result.outcome, result.notImported, result.listing);
    });
    watcher->setFuture(promise->future());
    promise->start();
    const RecordingFinalizer finalizer = m_finalizer;
    const FileSystemMemoStore memoStore = m_environment.store();
    const JournalEntryStore journalStore = m_environment.journalStore();
    const std::shared_ptr<std::atomic<quint64>> readings = m_readings;
    const QDateTime trashCutoff = m_environment.clock()->now().addSecs(-memoTrashRetention);
    const QString importRuns = m_environment.importRunsDirectory();
    const FileSystemPointer fileSystem = m_environment.fileSystem();
    workPool().start([promise, finalizer, memoStore, journalStore, readings, trashCutoff,
                      importRuns, fileSystem, follower = journalFollower()] {
        auto outcome = std::make_shared<RecordingFinalizer::Outcome>(finalizer.finalizePending());
        // A killed import run counted the file it was importing, which the finalising may have
        // just made a memo of.
        const int notImported = std::max<qsizetype>(
            0,
            (importRuns.isEmpty() ? 0 : ImportRunRecord::takeInterrupted(importRuns, *fileSystem)) -
                outcome->importsRecovered);
        purgeOldTrash(memoStore, trashCutoff);
        Listing::readOnPool(
            memoStore, journalStore, *readings, follower,
            [promise, outcome, notImported](Listing listing) {
                promise->addResult(Result{std::move(*outcome), notImported, std::move(listing)});
                promise->finish();
            });
    });
}

void LibraryModel::purgeOldTrash(const MemoStore &store, const QDateTime &cutoff)
{
    try {
        store.purgeTrash(cutoff);
    } catch (const std::exception &) {
        // An old trash that cannot be purged now is purged at a later start.
    }
}

void LibraryModel::finishLoad(const RecordingFinalizer::Outcome &outcome, int notImported,
                              const Listing &listing)
{
    setRecoveredCount(outcome.finalized.size());
    for (const Memo &memo : outcome.finalized)
        m_sync.noteLocalChange(memo.metadata.id);
    QStringList notices;
    if (!outcome.failed.isEmpty())
        notices.append(tr("%n enregistrement(s) n'ont pas pu être finalisés. Ils sont conservés "
                          "et seront retentés au prochain lancement.",
                          nullptr, int(outcome.failed.size())));
    if (notImported > 0)
        notices.append(tr("Une importation a été interrompue : %n fichier(s) n'ont pas été "
                          "importés. Importez-les de nouveau depuis leur emplacement.",
                          nullptr, notImported));
    if (!notices.isEmpty())
        setErrorMessage(notices.join(QLatin1Char(' ')));
    if (listing.sequence > m_appliedReading)
        apply(listing);
    m_loadUnderWay = false;
    setLoading(false);
    Q_EMIT loaded();
}

void LibraryModel::setJournalFollowerFactory(JournalFollowerFactory factory)
{
    m_journalFollowerFactory = std::move(factory);
}

LibraryModel::JournalFollower LibraryModel::journalFollower() const
{
    return m_journalFollowerFactory ? m_journalFollowerFactory() : JournalFollower();
}

void LibraryModel::reload()
{
    apply(Listing::read(m_environment.store(), m_environment.journalStore(), *m_readings));
}

void LibraryModel::reloadInBackground()
{
    // One reading at a time: a request during one makes one more once it ended, which sees
    // everything the requests were about.
    if (m_readingInBackground) {
        m_readAgain = true;
        return;
    }
    m_readingInBackground = true;
    m_readAgain = false;
    auto promise = std::make_shared<QPromise<Listing>>();
    auto *watcher = new QFutureWatcher<Listing>(this);
    connect(watcher, &QFutureWatcher<Listing>::finished, this, [this, watcher] {
        watcher->deleteLater();
        const Listing listing = watcher->result();
        m_readingInBackground = false;
        if (listing.sequence > m_appliedReading)
            apply(listing);
        if (m_readAgain)
            reloadInBackground();
        else
            Q_EMIT reloadedInBackground();
    });
    watcher->setFuture(promise->future());
    promise->start();
    Listing::readOnPool(m_environment.store(), m_environment.journalStore(), *m_readings,
                        journalFollower(), [promise](Listing listing) {
                            promise->addResult(std::move(listing));
                            promise->finish();
                        });
}

void LibraryModel::apply(const Listing &listing)
{
    m_appliedReading = std::max(m_appliedReading, listing.sequence);
    if (listing.memos) {
        // A reading that lists the memos held already leaves them: the views share them, and
        // the reading's own copy goes with it.
        if (m_listedMemos != listing.memos->memos)
            m_listedMemos = listing.memos->memos;
        m_memoWrites.removeIf([&](const MemoWrite &write) {
            return write.readingsWhenWritten && listing.sequence > *write.readingsWhenWritten;
        });
        setMemos(withMemoWrites(m_listedMemos));
        setUnreadable(listing.memos->unreadable);
    }
    if (listing.memos && listing.journal) {
        m_journalFollowUp = listing.journalFollowUp;
        setJournalFiles(listing.journal->files);
        setUnreadable(listing.memos->unreadable + listing.journal->unreadable);
    }
    if (listing.failure) {
        setErrorMessage(tr("Le coffre n'a pas pu être lu : %1").arg(*listing.failure));
        return;
    }
    dropLostTagFilter();
    scheduleWorkingFilesPass(false);
}

void LibraryModel::dropLostTagFilter()
{
    if (m_selectedTag && !tags().contains(*m_selectedTag))
        setSelectedTag(std::nullopt);
}

QStringList LibraryModel::tags() const
{
    // Asked at every change of the window: counted again only when the memos changed.
    if (!m_tags)
        m_tags = countedTags();
    return *m_tags;
}

QStringList LibraryModel::countedTags() const
{
    QHash<QString, qint64> counts;
    QStringList order;
    for (const Memo &memo : m_memos) {
        for (const QString &tag : memo.metadata.tags) {
            auto found = counts.find(tag);
            if (found == counts.end()) {
                counts.insert(tag, 1);
                order.append(tag);
            } else {
                ++*found;
            }
        }
    }
    QCollator collator;
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    std::stable_sort(order.begin(), order.end(), [&](const QString &a, const QString &b) {
        const qint64 countA = counts.value(a);
        const qint64 countB = counts.value(b);
        if (countA != countB)
            return countA > countB;
        return collator.compare(a, b) < 0;
    });
    return order;
}

void LibraryModel::scheduleWorkingFilesPass(bool force)
{
    if (m_workingFilesRunning)
        return;
    const QDateTime now = m_environment.clock()->now();
    if (!force && m_lastWorkingFilesPass &&
        m_lastWorkingFilesPass->msecsTo(now) < qint64(workingFilesInterval * 1000))
        return;
    const JournalEntryStore store = m_environment.journalStore();
    m_workingFilesRunning = true;
    // The pass writes revisions: erasing everything stops it and waits for its end.
    auto run = m_environment.journalWriters().begin();
    m_environment.noteMirrorPassBegun();
    const auto cancelled = run->cancellation();

    // The revisions the pass listed at its end, and whether they differ from those the model
    // listed when it began; none when it failed or stopped.
    struct Found {
        QList<JournalEntryFile> files;
        bool otherThanListed = false;
    };
    using Result = std::optional<Found>;
    const QList<JournalEntryFile> listed = m_journalFiles;
    auto *watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcher<Result>::finished, this,
            [this, watcher, run, listed]() mutable {
                watcher->deleteLater();
                run.reset();
                const Result result = watcher->result();
                m_lastWorkingFilesPass = m_environment.clock()->now();
                const auto end = [this] {
                    m_workingFilesRunning = false;
                    Q_EMIT workingFilesPassFinished();
                };
                if (!result || !result->otherThanListed) {
                    end();
                    return;
                }
                m_sync.noteLocalChange(std::nullopt);
                endWorkingFilesPass(result->files, listed, end);
            });
    QThreadPool *pool = &workPool();
    watcher->setFuture(QtConcurrent::run(pool, [store, cancelled, listed]() -> Result {
        try {
            const auto stop = [cancelled] { return cancelled->load(); };
            Found found{store.publishOpenJournal(stop).files};
            found.otherThanListed = !sameJournalFiles(found.files, listed);
            return found;
        } catch (...) {
            return std::nullopt;
        }
    }));
}

void LibraryModel::endWorkingFilesPass(const QList<JournalEntryFile> &found,
                                       const QList<JournalEntryFile> &listed,
                                       const std::function<void()> &end)
{
    // A reading under way when the pass ended may list its revisions: it is applied first.
    const auto afterIt = [this, found, listed, end] { endWorkingFilesPass(found, listed, end); };
    if (m_loadUnderWay) {
        connect(this, &LibraryModel::loaded, this, afterIt, Qt::SingleShotConnection);
        return;
    }
    if (m_readingInBackground) {
        connect(this, &LibraryModel::reloadedInBackground, this, afterIt, Qt::SingleShotConnection);
        return;
    }
    // A listing applied since the pass began (the first one of a start) that lists the same
    // revisions is not read again.
    if (!m_journalFiles.isSharedWith(listed) && sameJournalFiles(found, m_journalFiles)) {
        end();
        return;
    }
    // The pass found other revisions: the vault is read again off the main thread, and the pass
    // ends once that listing is applied.
    connect(this, &LibraryModel::reloadedInBackground, this, end, Qt::SingleShotConnection);
    reloadInBackground();
}

QList<Memo> LibraryModel::filteredMemos() const
{
    const QString query = JournalText::lowercased(JournalText::trimmed(m_searchText));
    if (query.isEmpty() && !m_selectedTag)
        return m_memos;
    QList<Memo> result;
    for (const Memo &memo : m_memos) {
        const MemoMetadata &metadata = memo.metadata;
        if (m_selectedTag && !metadata.tags.contains(*m_selectedTag))
            continue;
        if (!query.isEmpty()) {
            bool found = JournalText::lowercased(metadata.title).contains(query) ||
                         JournalText::lowercased(metadata.note).contains(query);
            for (qsizetype i = 0; !found && i < metadata.tags.size(); ++i)
                found = JournalText::lowercased(metadata.tags.at(i)).contains(query);
            if (!found)
                continue;
        }
        result.append(memo);
    }
    return result;
}

QList<LibraryModel::TagChange>
LibraryModel::plannedTagChanges(const MemoStore &store, const QString &oldTag,
                                const std::optional<QString> &newTag, const QDateTime &now,
                                const QHash<MemoID, FieldTimestamps> &synced)
{
    const VaultContents contents = store.contents();
    if (!contents.unreadable.isEmpty())
        throw JournalEntryError::invalidEntry();
    const QString old = JournalText::trimmed(oldTag);
    if (old.isEmpty())
        throw JournalEntryError::invalidEntry();
    const std::optional<QString> replacement = checkedNewLabel(newTag);
    const QString oldKey = JournalText::lowercased(old);

    QList<TagChange> changes;
    for (const Memo &memo : contents.memos) {
        const QStringList &tags = memo.metadata.tags;
        QStringList result;
        bool matched = false;
        for (const QString &tag : tags) {
            if (JournalText::lowercased(JournalText::trimmed(tag)) != oldKey) {
                result.append(tag);
                continue;
            }
            matched = true;
            // Two spellings of the old tag both become the new one: it is kept once, at the
            // place of the first.
            if (replacement && !result.contains(*replacement))
                result.append(*replacement);
        }
        if (!matched)
            continue;
        // An unchanged tag that already reads as the new label keeps its own place.
        if (replacement && result.count(*replacement) > 1) {
            const qsizetype first = result.indexOf(*replacement);
            for (qsizetype i = result.size() - 1; i > first; --i) {
                if (result.at(i) == *replacement)
                    result.removeAt(i);
            }
        }
        if (result == tags)
            continue;
        MemoMetadata updated = memo.metadata;
        updated.tags = result;
        const auto lastSynced = synced.constFind(memo.metadata.id);
        updated.updatedAt.tags = FieldTimestamps::nextEditTime(
            now, memo.metadata.updatedAt.tags,
            lastSynced == synced.cend() ? std::nullopt : std::optional(lastSynced->tags));
        changes.append({memo.metadata, updated});
    }
    return changes;
}

void LibraryModel::applyTagChanges(const FileSystemMemoStore &store,
                                   const QList<TagChange> &changes, QList<MemoID> &written)
{
    const VaultContents contents = store.contents();
    QList<Memo> planned;
    for (const TagChange &change : changes) {
        const auto listed =
            std::find_if(contents.memos.begin(), contents.memos.end(),
                         [&](const Memo &memo) { return memo.metadata == change.first; });
        if (listed == contents.memos.end() ||
            listed->metadataURL !=
                store.layout().metadataURL(change.first.id, change.first.createdAt))
            throw JournalEntryError::invalidEntry();
        planned.append(*listed);
    }
    // Each memo is written only while it still holds what was planned from: a change stored
    // since (a sync run's) is never written over.
    for (qsizetype i = 0; i < changes.size(); ++i) {
        if (!store.saveIfUnchanged(planned.at(i), changes.at(i).second))
            throw JournalEntryError::invalidEntry();
        written.append(changes.at(i).second.id);
    }
}

void LibraryModel::saveFields(const MemoFieldEdits &edits, const MemoMetadata &metadata,
                              WriteDone done)
{
    if (edits.isEmpty()) {
        if (done)
            done(true);
        return;
    }
    const QDateTime now = m_environment.clock()->now();
    const std::optional<FieldTimestamps> synced = m_sync.syncedEditTimes(metadata.id);
    // The memos show the edits on the listed copy while the write waits; the write itself puts
    // them on the newest stored record, which the memos show once it is made.
    MemoMetadata shown = metadata;
    edits.applyTo(shown, now, synced);
    const FileSystemMemoStore store = m_environment.store();
    auto result = std::make_shared<FileSystemMemoStore::FieldsUpdate>();
    queueMemoWrite(
        {0, metadata.id, shown, std::nullopt, result},
        [store, id = metadata.id, createdAt = metadata.createdAt, edits, now, synced, result] {
            *result = store.updateFields(id, createdAt, edits, now, synced);
        },
        std::move(done));
}

QHash<MemoID, FieldTimestamps> LibraryModel::syncedEditTimes() const
{
    QHash<MemoID, FieldTimestamps> times;
    for (const Memo &memo : m_memos) {
        if (const std::optional<FieldTimestamps> synced = m_sync.syncedEditTimes(memo.metadata.id))
            times.insert(memo.metadata.id, *synced);
    }
    return times;
}

void LibraryModel::deleteMemo(const Memo &memo)
{
    const FileSystemMemoStore store = m_environment.store();
    const QDateTime now = m_environment.clock()->now();
    queueMemoWrite({0, memo.metadata.id, std::nullopt, std::nullopt, nullptr},
                   [store, memo, now] { store.trash(memo, now); }, {});
}

bool LibraryModel::isWritingMemos() const
{
    return std::any_of(m_memoWrites.cbegin(), m_memoWrites.cend(),
                       [](const MemoWrite &write) { return !write.readingsWhenWritten; });
}

void LibraryModel::queueMemoWrite(MemoWrite write, std::function<void()> work, WriteDone done)
{
    write.number = ++m_memoWriteNumbers;
    const quint64 number = write.number;
    const std::optional<MemoID> told = notice(write);
    const std::shared_ptr<const FileSystemMemoStore::FieldsUpdate> fields = write.fields;
    m_memoWrites.append(std::move(write));
    setMemos(withMemoWrites(m_listedMemos));
    dropLostTagFilter();
    // Sync learns of the write even when the window has closed meanwhile.
    QPointer<LibraryModel> self(this);
    QPointer<SyncControl> sync(&m_sync);
    m_memoWriteQueue.enqueue(std::move(work),
                             [self, sync, number, told, fields,
                              done = std::move(done)](const MemoWriteQueue::Outcome &outcome) {
                                 if (self)
                                     self->finishMemoWrite(number, outcome, done);
                                 else if (changedTheVault(outcome, fields.get()) && sync)
                                     sync->noteLocalChange(told);
                             });
}

void LibraryModel::finishMemoWrite(quint64 number, const MemoWriteQueue::Outcome &outcome,
                                   WriteDone done)
{
    const auto found =
        std::find_if(m_memoWrites.begin(), m_memoWrites.end(),
                     [number](const MemoWrite &write) { return write.number == number; });
    if (found == m_memoWrites.end())
        return;
    const MemoWrite write = *found;
    if (outcome.isWritten()) {
        found->readingsWhenWritten = m_readings->load();
        // An edit of fields shows the record it left stored, with what others stored meanwhile.
        if (write.fields) {
            found->metadata = write.fields->memo.metadata;
            setMemos(withMemoWrites(m_listedMemos));
        }
    } else {
        m_memoWrites.erase(found);
        setMemos(withMemoWrites(m_listedMemos));
        dropLostTagFilter();
    }
    if (outcome.failure) {
        const QString description = errorDescription(outcome.failure);
        setErrorMessage(write.metadata ? tr("Modification impossible : %1").arg(description)
                                       : tr("Suppression impossible : %1").arg(description));
    }
    if (changedTheVault(outcome, write.fields.get()))
        m_sync.noteLocalChange(notice(write));
    if (done)
        done(outcome.isWritten());
    Q_EMIT memoWriteFinished();
}

bool LibraryModel::changedTheVault(const MemoWriteQueue::Outcome &outcome,
                                   const FileSystemMemoStore::FieldsUpdate *fields)
{
    // An edit that found its fields already stored wrote nothing: sync has nothing to hear.
    return outcome.isWritten() && (!fields || fields->written);
}

std::optional<MemoID> LibraryModel::notice(const MemoWrite &write)
{
    // A memo that leaves the memos is told without its identifier.
    if (!write.metadata)
        return std::nullopt;
    return write.memo;
}

QList<Memo> LibraryModel::withMemoWrites(QList<Memo> memos) const
{
    for (const MemoWrite &write : m_memoWrites) {
        const auto found = std::find_if(memos.begin(), memos.end(), [&](const Memo &memo) {
            return memo.metadata.id == write.memo;
        });
        if (found == memos.end())
            continue;
        if (write.metadata)
            found->metadata = *write.metadata;
        else
            memos.erase(found);
    }
    return memos;
}

void LibraryModel::clearAfterErase()
{
    setRecoveredCount(0);
    setErrorMessage(std::nullopt);
    setSelectedTag(std::nullopt);
    setSearchText(QString());
}

void LibraryModel::finalizeRecording(const PendingRecording &pending)
{
    struct Result {
        std::optional<Memo> memo;
        QString failure;
    };
    // The finalising writes the memo from its ".pending" file: quitting waits for its end, so
    // that no later process takes up the same capture meanwhile, and an erase waits too.
    auto run = m_environment.journalWriters().begin();
    auto *watcher = new QFutureWatcher<Result>(this);
    connect(watcher, &QFutureWatcher<Result>::finished, this, [this, watcher, run]() mutable {
        watcher->deleteLater();
        run.reset();
        const Result result = watcher->result();
        if (!result.memo) {
            setErrorMessage(tr("L'enregistrement n'a pas pu être finalisé : %1. Il est conservé "
                               "et sera retenté au prochain lancement.")
                                .arg(result.failure));
            Q_EMIT recordingFinalized(false);
            return;
        }
        m_sync.noteLocalChange(result.memo->metadata.id);
        // Told once the library lists the new memo: the reading that ends the readings asked
        // for until now began after the memo was written.
        connect(
            this, &LibraryModel::reloadedInBackground, this,
            [this] { Q_EMIT recordingFinalized(true); }, Qt::SingleShotConnection);
        reloadInBackground();
    });
    const RecordingFinalizer finalizer = m_finalizer;
    watcher->setFuture(QtConcurrent::run(&workPool(), [finalizer, pending]() -> Result {
        try {
            return {finalizer.finalize(pending), {}};
        } catch (const std::exception &error) {
            return {std::nullopt, errorDescription(error)};
        }
    }));
}

} // namespace brivalen
