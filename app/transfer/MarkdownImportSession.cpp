/*
 * Runs a Markdown import in three steps, each done in background tasks whose results come back to
 * the session: scan() fills m_selection, prepareImport() turns it into m_prepared, and
 * importPrepared() writes the pages one after another through writeNext(). m_working admits one
 * step at a time. m_written carries the folder chains from page to page and past a failed attempt,
 * so that a later one goes on in the same folders. finishWrite() ends a write, whether it
 * succeeds, fails, is stopped or is cancelled.
 */
#include "app/transfer/MarkdownImportSession.h"

#include "app/compose/BackgroundWork.h"
#include "app/services/AppEnvironment.h"
#include "app/services/SyncControl.h"
#include "core/foundation/DescribedError.h"
#include "core/vault/VaultIdentity.h"

#include <QCoreApplication>
#include <QThreadPool>

namespace brivalen {

namespace {

// One page written by a background task: the folder chains as they stand after it, and the
// description of its failure.
struct WriteOutcome {
    MarkdownImportWriter::FolderChains chains;
    std::optional<QString> failure;
};

// An import's scans, preparations and writes run here, away from Qt's global pool: the painting
// of the window waits on that pool, so a page being written there would hold the window still on
// a computer with one processor.
QThreadPool *importPool()
{
    // Made at first use and not deleted. With one thread the tasks run one at a time; the thread
    // itself ends after 30 seconds without work.
    static QThreadPool *pool = [] {
        auto *created = new QThreadPool;
        created->setMaxThreadCount(1);
        created->setExpiryTimeout(30000);
        return created;
    }();
    return pool;
}

// The session's texts are the sheet's.
QString sheetText(const char *text)
{
    return QCoreApplication::translate("brivalen::MarkdownImportView", text);
}

} // namespace

MarkdownImportSession::MarkdownImportSession(Services services, QList<QUuid> folders,
                                             std::function<void()> onImported, QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
    , m_folders(std::move(folders))
    , m_onImported(std::move(onImported))
{
}

MarkdownImportSession::~MarkdownImportSession() = default;

bool MarkdownImportSession::isConfigurationReadable() const
{
    return m_services.vault && m_services.vault->configurationReadable();
}

bool MarkdownImportSession::isInterrupted() const
{
    // An error alone is not enough: without folder chains there is nothing to continue in, and
    // without files left nothing to continue with.
    return !m_working && m_error.has_value() && !m_written.isEmpty() &&
           !m_selection.files.isEmpty();
}

void MarkdownImportSession::scan(const QStringList &picks)
{
    if (m_working)
        return;
    // New picks are a new import, so the chains of an earlier one must not steer its pages into
    // old folders.
    m_written.clear();
    m_prepared.reset();
    m_error.reset();
    setWorking(true);
    FileSystemPointer fileSystem = m_services.environment->fileSystem();
    runInBackground(
        importPool(), this,
        [picks, fileSystem] { return MarkdownImportSelection::scan(picks, *fileSystem); },
        [this](const WorkOutcome<MarkdownImportSelection> &outcome) {
            if (outcome.value) {
                m_selection = *outcome.value;
                if (m_selection.tooManyNotes)
                    m_error =
                        sheetText(QT_TRANSLATE_NOOP("brivalen::MarkdownImportView",
                                                    "Importez au maximum 1 000 notes à la fois."));
            } else {
                m_selection = {};
            }
            // Idle before the signal, so that a receiver of workFinished() can start the next
            // step; while m_working is set, that call would return at once.
            setWorking(false);
            Q_EMIT workFinished();
        });
}

void MarkdownImportSession::prepareImport()
{
    if (m_working)
        return;
    m_error.reset();
    m_completed = 0;
    setWorking(true);
    const MarkdownImporter importer(m_services.photoConverter, m_services.environment->fileSystem(),
                                    m_services.environment->clock());
    // The task gets copies, so it does not touch the session's members from the pool thread.
    const MarkdownImportSelection selection = m_selection;
    const QList<QUuid> destination = m_folders;
    runInBackground(
        importPool(), this,
        [importer, selection, destination] {
            return importer.prepareNotes(selection, destination);
        },
        [this](const WorkOutcome<QList<MarkdownImporter::Prepared>> &outcome) {
            if (outcome.value) {
                m_prepared = *outcome.value;
                m_importNotes = int(m_prepared->size());
                m_importFiles = 0;
                m_unresolved = 0;
                for (const MarkdownImporter::Prepared &note : std::as_const(*m_prepared)) {
                    // Two notes, one with 3 images and 1 attachment, the other with 2 images, give
                    // 6 files.
                    m_importFiles += int(note.images.size() + note.attachments.size());
                    m_unresolved += note.unresolved;
                }
            } else {
                m_error = sheetText(QT_TRANSLATE_NOOP(
                    "brivalen::MarkdownImportView", "Impossible de préparer cet import Markdown."));
            }
            setWorking(false);
            Q_EMIT workFinished();
        });
}

void MarkdownImportSession::importPrepared()
{
    if (m_working || !m_prepared || !isConfigurationReadable())
        return;
    m_error.reset();
    m_completed = 0;
    m_writtenNotes.clear();
    m_stopping = false;
    // m_written is kept from an earlier attempt, while m_writtenNotes and the stop flag start
    // afresh with each run. m_run is held for the whole write, and stop() and writeNext() look at
    // it.
    m_run = m_services.environment->journalWriters().begin();
    setWorking(true);
    writeNext(0);
}

void MarkdownImportSession::stop()
{
    // Only a write has a run, so a scan or a preparation is not stopped. The page being written is
    // finished first: writeNext() reads the flag before the next one.
    if (m_working && m_run)
        m_stopping = true;
}

void MarkdownImportSession::writeNext(int index)
{
    // Tested before the stop flag, so an erase ends without an error text even when a stop was
    // also asked for.
    if (m_run && m_run->isCancelled()) {
        finishWrite(std::nullopt, true);
        return;
    }
    // Stopped (the application quits): the pages written stay, the next attempt goes on.
    if (std::exchange(m_stopping, false)) {
        finishWrite(
            sheetText(QT_TRANSLATE_NOOP("brivalen::MarkdownImportView", "L’import a été arrêté.")));
        return;
    }
    // The files and m_prepared are read by the same index, so neither may change before
    // finishWrite().
    const qsizetype count = std::min(m_selection.files.size(), m_prepared->size());
    if (index >= count) {
        finishWrite(std::nullopt);
        return;
    }
    const QString note = m_selection.files.at(index);
    const MarkdownImporter::Prepared prepared = m_prepared->at(index);
    const QStringList names = m_selection.sourceFolders.value(note);
    const QList<QUuid> destination = m_folders;
    const MarkdownImportWriter writer(m_services.environment->journalStore(),
                                      m_services.environment->clock());
    runInBackground(
        importPool(), this,
        [writer, prepared, names, destination, chains = m_written]() mutable {
            WriteOutcome outcome;
            // Caught inside the task because an outcome without a value would bring no chains
            // back.
            try {
                writer.writeNote(prepared, names, destination, chains);
            } catch (const std::exception &error) {
                outcome.failure = errorDescription(error);
            }
            outcome.chains = std::move(chains);
            return outcome;
        },
        [this, index, note](const brivalen::WorkOutcome<WriteOutcome> &outcome) {
            if (!outcome.value) {
                finishWrite(sheetText(
                    QT_TRANSLATE_NOOP("brivalen::MarkdownImportView", "Erreur inattendue.")));
                return;
            }
            // Taken over before the failure is looked at, so that the chains as they stand after a
            // failed page are kept for the next attempt.
            m_written = outcome.value->chains;
            if (outcome.value->failure) {
                finishWrite(outcome.value->failure);
                return;
            }
            m_writtenNotes.append(note);
            ++m_completed;
            Q_EMIT changed();
            writeNext(index + 1);
        });
}

void MarkdownImportSession::finishWrite(const std::optional<QString> &failure, bool cancelled)
{
    if (cancelled) {
        // Everything is being erased: what was written goes with the vault, and nothing is said.
        m_prepared.reset();
        m_written.clear();
        m_selection = {};
        m_writtenNotes.clear();
        setWorking(false);
        m_run.reset();
        Q_EMIT workFinished();
        return;
    }
    if (failure) {
        m_error = sheetText(QT_TRANSLATE_NOOP("brivalen::MarkdownImportView",
                                              "L’import n’a pas pu être terminé. Les notes déjà "
                                              "importées sont conservées.")) +
                  QLatin1Char('\n') + *failure;
        // The written notes leave the selection, so its indexes no longer match m_prepared and the
        // next attempt has to prepare again. With 10 files and a failure on the third, 8 remain.
        m_prepared.reset();
        for (const QString &note : std::as_const(m_writtenNotes))
            m_selection.files.removeAll(note);
    }
    m_writtenNotes.clear();
    // Done after a failure too, since some pages may already be in the journal; only imported() is
    // kept for a run that ended without one.
    if (m_services.sync)
        m_services.sync->noteLocalChange(std::nullopt);
    if (m_onImported)
        m_onImported();
    if (!failure)
        Q_EMIT imported();
    setWorking(false);
    // The run ends last: an erase waiting for it goes on from the event loop.
    m_run.reset();
    Q_EMIT workFinished();
}

void MarkdownImportSession::setWorking(bool working)
{
    m_working = working;
    Q_EMIT changed();
}

} // namespace brivalen
