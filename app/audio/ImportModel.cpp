/*
 * Takes audio files through analysis and then import, each handling one file at a time, with the
 * slow work on a pool and the item list changed only back on the model's thread. add creates an
 * item and a job per path, and analyzeNext leaves each item ready or failed. importSelected queues
 * the ids of the chosen items, importNext works through them until the queue is empty or a stop
 * was asked for, and finishImport closes the run. Results find their item again by id, so no
 * background task holds a pointer into m_items.
 */
#include "app/audio/ImportModel.h"

#include "core/audio/AudioTemporaryFolder.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/WorkPool.h"

#include <QFileInfo>
#include <QFutureWatcher>
#include <QTimeZone>
#include <QtConcurrent>

namespace brivalen {

namespace {

// What a background analysis brings back. analysis is set only when staging and analysis both
// succeeded; otherwise failure holds the exception, and staged may still be filled when only the
// analysis threw.
struct Analysed {
    QString staged;
    std::optional<QDateTime> fileDate;
    std::optional<AudioAnalysis> analysis;
    std::exception_ptr failure;
};

// Runs work on the pool and hands its result to done on the context's thread. Once context is
// destroyed done is not called, though work may still be running, so work must capture copies and
// never context itself. It must also catch its own exceptions, which result() would rethrow in the
// slot.
template <typename Result, typename Work, typename Done>
void runInBackground(QObject *context, Work work, Done done)
{
    auto *watcher = new QFutureWatcher<Result>(context);
    QObject::connect(watcher, &QFutureWatcher<Result>::finished, context, [watcher, done] {
        done(watcher->result());
        watcher->deleteLater();
    });
    // Set after the connection, so that a future that finishes at once is still reported.
    watcher->setFuture(QtConcurrent::run(&workPool(), work));
}

} // namespace

// clock, analyzer and transcoder must be set, since they are used without a test; memos,
// noteLocalChange and reloadLibrary may be empty.
ImportModel::ImportModel(Services services, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
}

ImportModel::~ImportModel() = default;

QDateTime ImportModel::earliestDate()
{
    return QDateTime::fromSecsSinceEpoch(0, Qt::UTC);
}

int ImportModel::readyCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(), [](const Item &item) {
        return item.include && item.status == Status::ready;
    }));
}

int ImportModel::importedCount() const
{
    return int(std::count_if(m_items.begin(), m_items.end(),
                             [](const Item &item) { return item.status == Status::imported; }));
}

// The pointer holds only until m_items next grows, so callers look the item up again after
// background work.
ImportModel::Item *ImportModel::find(const QUuid &id)
{
    for (Item &item : m_items)
        if (item.id == id)
            return &item;
    return nullptr;
}

// Clearing didImport lets files be added after a finished run. Files of one call share batchTime,
// which stands as their date until the analysis is in.
void ImportModel::add(const QStringList &paths)
{
    setDidImport(false);
    const QDateTime batchTime = m_services.clock->now();
    for (const QString &path : paths) {
        const QString name = QFileInfo(path).fileName();
        const auto hints = AudioImport::NameHints::fromFileName(name, QTimeZone::systemTimeZone());
        Item item;
        item.id = QUuid::createUuid();
        item.filename = name;
        item.title = hints.title;
        item.createdAt = batchTime;
        m_items.append(item);
        m_jobs.push_back({item.id, path, batchTime, hints.createdAt});
    }
    if (!paths.isEmpty())
        Q_EMIT itemsChanged();
    analyzeNext();
}

// Starts the next job unless one is running; each completion calls back here. With no job left it
// emits idle, which also happens for an add with an empty list.
void ImportModel::analyzeNext()
{
    if (m_analyzing)
        return;
    if (m_jobs.empty()) {
        Q_EMIT idle();
        return;
    }
    m_analyzing = true;
    const Job job = m_jobs.front();
    m_jobs.pop_front();
    auto analyzer = m_services.analyzer;
    runInBackground<Analysed>(
        this,
        [job, analyzer] {
            Analysed result;
            try {
                const auto staged = AudioImporter::stage(job.path);
                result.staged = staged.path;
                result.fileDate = staged.fileDate;
                result.analysis = analyzer->analyze(staged.path);
            } catch (...) {
                result.failure = std::current_exception();
            }
            return result;
        },
        [this, job](const Analysed &result) {
            // Has to be cleared before analyzeNext below, which would otherwise return at once and
            // leave the remaining jobs waiting.
            m_analyzing = false;
            if (Item *item = find(job.id)) {
                if (!result.analysis) {
                    item->status = Status::failed;
                    item->failure = result.failure;
                    item->include = false;
                } else {
                    const AudioImport::Dating dating =
                        AudioImport::dating(result.analysis->embeddedDate, job.nameDate,
                                            result.fileDate, job.batchTime);
                    item->staged = result.staged;
                    item->analysis = result.analysis;
                    item->createdAt = dating.date;
                    item->isDateReliable = dating.isReliable;
                    item->status = Status::ready;
                    // A likely duplicate is only unticked: it stays ready, and the user can
                    // include it again.
                    if (m_services.memos &&
                        AudioImport::duplicate(item->createdAt, result.analysis->durationMs,
                                               m_services.memos()))
                        item->include = false;
                }
                Q_EMIT itemsChanged();
            }
            analyzeNext();
        });
}

// Only ids are queued, so titles and dates are read when each file's turn comes. With nothing
// selected no trace is made, and importNext goes straight to finishImport.
void ImportModel::importSelected()
{
    if (m_isImporting)
        return;
    m_stopRequested = false;
    setImporting(true);
    QList<QUuid> queue;
    for (const Item &item : m_items)
        if (item.include && item.status == Status::ready && item.analysis && !item.staged.isEmpty())
            queue.append(item.id);
    if (!queue.isEmpty() && !m_services.runTraces.isEmpty())
        m_run = std::make_shared<const ImportRunRecord>(m_services.runTraces,
                                                        PosixFileSystem::shared());
    importNext(queue, true);
}

void ImportModel::stop()
{
    if (!m_isImporting || m_stopRequested)
        return;
    m_stopRequested = true;
    // isStopping shares this notify signal, so views learn of the stop although isImporting has
    // not changed.
    Q_EMIT isImportingChanged();
}

// Imports the head of the queue, then calls itself with the rest from the completion handler, so a
// stop takes effect between two files. A failed file is marked and the run goes on.
void ImportModel::importNext(QList<QUuid> queue, bool first)
{
    if (queue.isEmpty() || m_stopRequested) {
        finishImport();
        return;
    }
    const QUuid id = queue.takeFirst();
    Item *item = find(id);
    if (!item) {
        importNext(queue, first);
        return;
    }
    item->status = Status::importing;
    Q_EMIT itemsChanged();
    struct Imported {
        std::optional<Memo> memo;
        std::exception_ptr failure;
    };
    const Item snapshot = *item;
    const AudioImporter::Destination destination = m_services.destination;
    auto transcoder = m_services.transcoder;
    // The trace counts this file until its memo is in, beside the files after it.
    const int remaining = int(queue.size()) + 1;
    // With three queued files the first has remaining 3: the trace is saved as 3 before it starts
    // and 2 once it is in, then 1 and 0 after the others. A failed import saves nothing.
    const auto trace = [run = m_run](int count) {
        try {
            if (run)
                run->save(count);
        } catch (const std::exception &) {
            // Without its trace a run still imports; a kill would go untold.
        }
    };
    runInBackground<Imported>(
        this,
        [snapshot, destination, transcoder, trace, first, remaining] {
            if (first)
                trace(remaining);
            Imported result;
            try {
                result.memo =
                    AudioImporter::importFile(snapshot.staged, *snapshot.analysis, snapshot.title,
                                              snapshot.createdAt, destination, *transcoder);
                trace(remaining - 1);
            } catch (...) {
                result.failure = std::current_exception();
            }
            return result;
        },
        [this, id, queue](const Imported &result) {
            if (Item *item = find(id)) {
                if (result.memo) {
                    item->status = Status::imported;
                    item->memo = result.memo->metadata.id;
                    if (m_services.noteLocalChange)
                        m_services.noteLocalChange(result.memo->metadata.id);
                } else {
                    item->status = Status::failed;
                    item->failure = result.failure;
                }
                Q_EMIT itemsChanged();
            }
            importNext(queue);
        });
}

// Both ends of a run come here, the emptied queue and the stop. didImport turns true even when no
// file went in.
void ImportModel::finishImport()
{
    // The run ended here: what it did not import, the sheet shows.
    if (m_run)
        m_run->remove();
    m_run.reset();
    m_stopRequested = false;
    setImporting(false);
    setDidImport(true);
    if (m_services.reloadLibrary)
        m_services.reloadLibrary();
}

// An import under way still reads the staged copies, so the folder has to stay until it ends.
void ImportModel::discardStaging()
{
    if (m_isImporting)
        return;
    AudioTemporaryFolder::removeLargeFileFolder(QStringLiteral("Import"));
}

// Emits only on a real change, so writing back the value already held sets off no new update.
void ImportModel::setInclude(const QUuid &id, bool include)
{
    if (Item *item = find(id); item && item->include != include) {
        item->include = include;
        Q_EMIT itemsChanged();
    }
}

void ImportModel::setTitle(const QUuid &id, const QString &title)
{
    if (Item *item = find(id); item && item->title != title) {
        item->title = title;
        Q_EMIT itemsChanged();
    }
}

// An invalid date is ignored and an early one raised: 31 December 1969 UTC becomes 1 January 1970,
// 00:00 UTC.
void ImportModel::setCreatedAt(const QUuid &id, const QDateTime &date)
{
    Item *item = find(id);
    if (!item || !date.isValid())
        return;
    item->createdAt = std::max(date.toUTC(), earliestDate());
    item->isDateReliable = true;
    Q_EMIT itemsChanged();
}

void ImportModel::setImporting(bool importing)
{
    if (m_isImporting == importing)
        return;
    m_isImporting = importing;
    Q_EMIT isImportingChanged();
}

void ImportModel::setDidImport(bool done)
{
    if (m_didImport == done)
        return;
    m_didImport = done;
    Q_EMIT didImportChanged();
}

} // namespace brivalen
