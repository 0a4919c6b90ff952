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

// What the export task hands back to the main thread: what it read of the vault, and its report
// or why it ended.
struct ExportModel::Outcome {
    enum class Kind { finished, cancelled, failed };
    Kind kind = Kind::finished;
    Inventory inventory;
    VaultExporter::Report report;
    QString text;
};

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

qint64 ExportModel::Inventory::estimatedBytes() const
{
    qint64 total = journalExportBytes;
    for (const Memo &memo : memos)
        total += memo.metadata.audio.bytes;
    return total;
}

ExportModel::Inventory ExportModel::read(const FileSystemMemoStore &memoStore,
                                         const JournalEntryStore &journalStore)
{
    Inventory inventory;
    try {
        VaultContents contents = memoStore.contents();
        inventory.memos = std::move(contents.memos);
        inventory.unreadable = int(contents.unreadable.size());
    } catch (const std::exception &) {
        // An unreadable memo store exports no memos, without a message.
    }

    std::optional<JournalEntryStore::Contents> contents;
    try {
        contents = journalStore.contents();
        inventory.journalFiles = contents->files;
        inventory.unreadable += int(contents->unreadable.size());
    } catch (const std::exception &) {
        // A journal that cannot be listed exports nothing, without a message.
    }
    // Only the current revisions outside the journal's trash are exported; when they cannot be
    // verified, every listed revision file is kept.
    if (contents) {
        try {
            const JournalInventory journal = JournalInventory::of(journalStore, *contents);
            inventory.journalFiles = journal.live;
            inventory.journalEntries = journal.entries;
            inventory.journalPages = journal.pages;
        } catch (const std::exception &) {
            inventory.journalFailed = true;
            for (const JournalEntryFile &file : std::as_const(inventory.journalFiles))
                ++(JournalInventory::isPageFolder(file) ? inventory.journalPages
                                                        : inventory.journalEntries);
        }
    }

    for (const JournalEntryFile &file : std::as_const(inventory.journalFiles)) {
        try {
            inventory.journalExportBytes += journalStore.storedSize(file);
        } catch (const std::exception &) {
            // A size that cannot be read counts nothing.
        }
    }
    return inventory;
}

void ExportModel::refresh()
{
    if (isExporting())
        return;
    ++m_requests;
    if (!m_reading)
        startReading();
}

void ExportModel::startReading()
{
    const quint64 request = m_requests;
    const FileSystemMemoStore memoStore = m_environment.store();
    const JournalEntryStore journalStore = m_environment.journalStore();
    auto *watcher = new QFutureWatcher<Inventory>(this);
    m_reading = watcher;
    connect(watcher, &QFutureWatcher<Inventory>::finished, this, [this, watcher, request] {
        watcher->deleteLater();
        m_reading = nullptr;
        // An export reads the vault itself and brings back what it read.
        if (isExporting())
            return;
        // Asked for again since it began: a new reading answers that.
        if (request != m_requests) {
            startReading();
            return;
        }
        const Inventory inventory = watcher->result();
        applyInventory(inventory);
        if (inventory.journalFailed)
            setPhase(Phase::failed(tr("Les versions du journal n'ont pas pu être vérifiées. "
                                      "Aucun historique n'a été supprimé.")));
    });
    // The journal's half waits for the journal's lock, which pooled passes may hold long.
    watcher->setFuture(QtConcurrent::run(&AppEnvironment::readingPool(), [memoStore, journalStore] {
        return read(memoStore, journalStore);
    }));
}

void ExportModel::applyInventory(Inventory inventory)
{
    const bool changed = !m_counted || inventory != m_inventory;
    m_counted = true;
    m_inventory = std::move(inventory);
    if (changed)
        Q_EMIT inventoryChanged();
}

void ExportModel::start(const QString &folder)
{
    if (isExporting())
        return;
    // A reading under way is dropped: the export reads the vault again.
    ++m_requests;
    const FileSystemMemoStore memoStore = m_environment.store();
    const JournalEntryStore journalStore = m_environment.journalStore();
    const VaultExporter exporter(m_environment.checksum(), QTimeZone::systemTimeZone(),
                                 m_environment.fileSystem());
    const QDateTime exportDate = m_environment.clock()->now();

    // The total is the export's own once it has read the vault.
    setPhase(Phase::exporting(0, int(m_inventory.memos.size())));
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
    auto work = [=]() -> Outcome {
        const CancellationCheck cancelled = [stop] { return stop->load(); };
        Outcome outcome;
        outcome.inventory = read(memoStore, journalStore);
        const Inventory &inventory = outcome.inventory;
        try {
            exporter.requireSpace(folder, inventory.estimatedBytes());
            const VaultExporter::JournalCounts journal{inventory.journalEntries,
                                                       inventory.journalPages};
            VaultExporter::Report report = exporter.exportMemos(inventory.memos, folder, exportDate,
                                                                progress, cancelled, journal);
            // Written whole or not at all: what was written is what the sheet announced, counted
            // as every screen counts the journal.
            if (JournalExportLinks::exportJournal(journalStore, inventory.journalFiles,
                                                  report.folder, report.memoPaths, cancelled,
                                                  &report.journalAudioBytes) > 0) {
                report.journalExported = int(inventory.journalEntries);
                report.pagesExported = int(inventory.journalPages);
            }
            outcome.report = std::move(report);
        } catch (const CancellationError &) {
            outcome.kind = Outcome::Kind::cancelled;
        } catch (const VaultExporter::NotEnoughSpace &error) {
            outcome.kind = Outcome::Kind::failed;
            outcome.text =
                tr("Pas assez de place : l'export demande environ %1, il en reste %2.")
                    .arg(formattedByteCount(error.needed()), formattedByteCount(error.available()));
        } catch (const std::exception &error) {
            outcome.kind = Outcome::Kind::failed;
            outcome.text = errorDescription(error);
        }
        return outcome;
    };
    auto *watcher = new QFutureWatcher<Outcome>(this);
    connect(watcher, &QFutureWatcher<Outcome>::finished, this, [this, watcher, stop] {
        watcher->deleteLater();
        const Outcome outcome = watcher->result();
        if (m_work == stop)
            m_work.reset();
        // What the export read is what the sheet shows after it (the failed memos' titles too).
        applyInventory(outcome.inventory);
        switch (outcome.kind) {
        case Outcome::Kind::finished:
            setPhase(Phase::finished(outcome.report));
            break;
        case Outcome::Kind::cancelled:
            setPhase(Phase{Phase::Kind::cancelled, 0, 0, {}, {}});
            break;
        case Outcome::Kind::failed:
            setPhase(Phase::failed(outcome.text));
            break;
        }
    });
    watcher->setFuture(QtConcurrent::run(&AppEnvironment::readingPool(), std::move(work)));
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
