#include "app/transfer/ExportModel.h"

#include "app/kit/FormattedByteCount.h"
#include "app/services/AppEnvironment.h"
#include "core/foundation/CancellationError.h"
#include "core/foundation/DescribedError.h"
#include "core/journal/JournalEntryStore.h"
#include "core/journal/JournalInventory.h"
#include "core/transfer/JournalExportLinks.h"

#include <QCoreApplication>
#include <QFutureWatcher>
#include <QPointer>
#include <QTimeZone>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>

namespace brivalen {

namespace {

// What the export task hands back to the main thread: its report, or why it ended.
struct ExportOutcome {
    enum class Kind { finished, cancelled, failed };
    Kind kind = Kind::finished;
    VaultExporter::Report report;
    QString text;
};

} // namespace

ExportModel::Phase ExportModel::Phase::exporting(int completed, int total)
{
    Phase phase;
    phase.kind = Kind::exporting;
    phase.completed = completed;
    phase.total = total;
    return phase;
}

ExportModel::Phase ExportModel::Phase::finished(VaultExporter::Report report)
{
    Phase phase;
    phase.kind = Kind::finished;
    phase.report = std::move(report);
    return phase;
}

ExportModel::Phase ExportModel::Phase::failed(QString text)
{
    Phase phase;
    phase.kind = Kind::failed;
    phase.text = std::move(text);
    return phase;
}

ExportModel::ExportModel(AppEnvironment &environment, VaultIdentity *vault, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_vault(vault)
{
    refresh();
}

ExportModel::~ExportModel()
{
    // A model dropped while its export runs (the window closing) stops the export.
    if (m_work)
        m_work->store(true);
}

qint64 ExportModel::estimatedBytes() const
{
    qint64 total = m_journalExportBytes;
    for (const Memo &memo : m_memos)
        total += memo.metadata.audio.bytes;
    return total;
}

void ExportModel::refresh()
{
    if (isExporting())
        return;
    QList<Memo> memos;
    int unreadable = 0;
    try {
        VaultContents contents = m_environment.store().contents();
        memos = std::move(contents.memos);
        unreadable = int(contents.unreadable.size());
    } catch (const std::exception &) {
        // An unreadable memo store exports no memos, without a message.
    }

    const JournalEntryStore store = m_environment.journalStore();
    QList<JournalEntryFile> files;
    std::optional<JournalEntryStore::Contents> contents;
    try {
        contents = store.contents();
        files = contents->files;
        unreadable += int(contents->unreadable.size());
    } catch (const std::exception &) {
        // A journal that cannot be listed exports nothing, without a message.
    }
    // Only the current revisions outside the journal's trash are exported; when they cannot be
    // verified, every listed revision file is kept.
    bool journalFailed = false;
    qint64 entries = 0;
    qint64 pages = 0;
    if (contents) {
        try {
            const JournalInventory inventory = JournalInventory::of(store, *contents);
            files = inventory.live;
            entries = inventory.entries;
            pages = inventory.pages;
        } catch (const std::exception &) {
            journalFailed = true;
            for (const JournalEntryFile &file : std::as_const(files))
                ++(JournalInventory::isPageFolder(file) ? pages : entries);
        }
    }

    qint64 journalBytes = 0;
    for (const JournalEntryFile &file : std::as_const(files)) {
        try {
            journalBytes += store.storedSize(file);
        } catch (const std::exception &) {
            // A size that cannot be read counts nothing.
        }
    }

    const bool changed = memos != m_memos || files != m_journalFiles ||
                         unreadable != m_unreadableCount || journalBytes != m_journalExportBytes ||
                         entries != m_journalEntries || pages != m_journalPages;
    m_journalEntries = entries;
    m_journalPages = pages;
    m_memos = std::move(memos);
    m_journalFiles = std::move(files);
    m_unreadableCount = unreadable;
    m_journalExportBytes = journalBytes;
    if (changed)
        Q_EMIT inventoryChanged();
    if (journalFailed)
        setPhase(Phase::failed(tr("Les versions du journal n'ont pas pu être vérifiées. Aucun "
                                  "historique n'a été supprimé.")));
}

void ExportModel::start(const QString &folder)
{
    if (isExporting())
        return;
    refresh();
    const QList<Memo> memos = m_memos;
    const QList<JournalEntryFile> files = m_journalFiles;
    const qint64 entries = m_journalEntries;
    const qint64 pages = m_journalPages;
    const JournalEntryStore store = m_environment.journalStore();
    const VaultExporter exporter(m_environment.checksum(), QTimeZone::systemTimeZone(),
                                 m_environment.fileSystem());
    const QDateTime exportDate = m_environment.clock()->now();
    const qint64 needed = estimatedBytes();

    setPhase(Phase::exporting(0, int(memos.size())));
    auto stop = std::make_shared<std::atomic_bool>(false);
    m_work = stop;
    // Each update travels to the main thread on its own; one that finds the model gone is dropped.
    QPointer<ExportModel> weak(this);
    auto progress = [weak](const VaultExporter::ProgressUpdate &update) {
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [weak, update] {
                if (weak)
                    weak->applyProgress(update);
            },
            Qt::QueuedConnection);
    };
    auto work = [=]() -> ExportOutcome {
        const CancellationCheck cancelled = [stop] { return stop->load(); };
        ExportOutcome outcome;
        try {
            exporter.requireSpace(folder, needed);
            VaultExporter::Report report =
                exporter.exportMemos(memos, folder, exportDate, progress, cancelled);
            // Written whole or not at all: what was written is what the sheet announced, counted
            // as every screen counts the journal.
            if (JournalExportLinks::exportJournal(store, files, report.folder, report.memoPaths,
                                                  cancelled) > 0) {
                report.journalExported = int(entries);
                report.pagesExported = int(pages);
            }
            outcome.report = std::move(report);
        } catch (const CancellationError &) {
            outcome.kind = ExportOutcome::Kind::cancelled;
        } catch (const VaultExporter::NotEnoughSpace &error) {
            outcome.kind = ExportOutcome::Kind::failed;
            outcome.text =
                tr("Pas assez de place : l'export demande environ %1, il en reste %2.")
                    .arg(formattedByteCount(error.needed()), formattedByteCount(error.available()));
        } catch (const std::exception &error) {
            outcome.kind = ExportOutcome::Kind::failed;
            outcome.text = errorDescription(error);
        }
        return outcome;
    };
    auto *watcher = new QFutureWatcher<ExportOutcome>(this);
    connect(watcher, &QFutureWatcher<ExportOutcome>::finished, this, [this, watcher, stop] {
        watcher->deleteLater();
        const ExportOutcome outcome = watcher->result();
        if (m_work == stop)
            m_work.reset();
        switch (outcome.kind) {
        case ExportOutcome::Kind::finished:
            setPhase(Phase::finished(outcome.report));
            break;
        case ExportOutcome::Kind::cancelled:
            setPhase(Phase{Phase::Kind::cancelled, 0, 0, {}, {}});
            break;
        case ExportOutcome::Kind::failed:
            setPhase(Phase::failed(outcome.text));
            break;
        }
    });
    watcher->setFuture(QtConcurrent::run(std::move(work)));
}

void ExportModel::cancel()
{
    if (m_work)
        m_work->store(true);
}

void ExportModel::applyProgress(const VaultExporter::ProgressUpdate &update)
{
    if (!isExporting() || update.completed < m_phase.completed)
        return;
    setPhase(Phase::exporting(update.completed, update.total));
}

QSet<JournalLinkedContent> ExportModel::linkTargets(const QString &markdown)
{
    return JournalExportLinks::targets(markdown);
}

void ExportModel::setPhase(Phase phase)
{
    m_phase = std::move(phase);
    Q_EMIT phaseChanged();
}

} // namespace brivalen
