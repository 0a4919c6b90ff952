/*
 * Lists the stored journal drafts, reads their previews on a worker pool and deletes drafts in the
 * background, reporting changes through signals. A reload reads the list on the calling thread,
 * then starts a preview job that hands its finished map back through a future watcher. A draft's
 * modification date ties the stages together: a preview counts as current while its date equals
 * the one in the listing. Deletion runs as a separate job and ends in a reload, except when it
 * fails while the journal is locked. Preview loads and deletions both go through the shared draft
 * access, whereas the listing does not.
 */
#include "app/library/LibraryDrafts.h"
#include "app/library/LibraryResources.h"

#include "app/journal/JournalBrowsing.h"

#include "core/foundation/WorkPool.h"
#include "core/notes/JournalDraftStore.h"
#include "markdown/JournalMarkdown.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>
#include <QtConcurrent>

namespace brivalen {

namespace {

bool isLineBreak(QChar c)
{
    switch (c.unicode()) {
    case u'\n':
    case u'\v':
    case u'\f':
    case u'\r':
    case 0x0085:
    case 0x2028:
    case 0x2029:
        return true;
    default:
        return false;
    }
}

// Cuts on grapheme boundaries so that an emoji sequence or a letter with combining accents is
// never split. When the text runs out before count is reached, the finder returns -1 and the whole
// text comes back.
QString firstGraphemes(const QString &text, qsizetype count)
{
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    qsizetype taken = 0;
    while (taken < count) {
        if (finder.toNextBoundary() < 0)
            return text;
        ++taken;
    }
    return text.left(finder.position());
}

// Converting to local time before taking the day matters near midnight: 23:30 UTC is already the
// next day at UTC+1.
QString abbreviatedDate(const QDateTime &date, const QLocale &locale)
{
    return journalAbbreviatedDay(date.toLocalTime().date(), locale);
}

} // namespace

// Takes the first line that holds at least one character, as plain text limited to 100 graphemes.
// For "\n\n# Été\nsuite" the breaks at 0 and 1 only move start to 2, then the break at 7 ends the
// line "# Été". Text made of line breaks alone gives an empty title, which the row replaces with
// its untitled label.
QString draftPreviewTitle(const QString &markdown)
{
    qsizetype start = 0;
    // The index runs one past the last character so that a final line without a line break is
    // ended too.
    for (qsizetype i = 0; i <= markdown.size(); ++i) {
        if (i < markdown.size() && !isLineBreak(markdown[i]))
            continue;
        if (i > start) {
            const QString plain = JournalMarkdown::plainText(markdown.mid(start, i - start));
            return firstGraphemes(plain, 100);
        }
        start = i + 1;
    }
    return {};
}

// Runs on a pool thread and works only from its arguments. A stop returns the previews gathered so
// far; startPreviews disconnects a job's watcher when it replaces it, so such a partial map is not
// applied.
DraftPreviews buildDraftPreviews(const QList<JournalDraftReference> &references,
                                 const QString &directory,
                                 const std::shared_ptr<JournalDraftAccess> &access,
                                 const DraftPreviews &previous, const StopToken &stop,
                                 const FileSystemPointer &fileSystem)
{
    DraftPreviews previews;
    for (const JournalDraftReference &reference : references) {
        if (stop && stop->load())
            break;
        const QString id = reference.id();
        const auto known = previous.constFind(id);
        // An unchanged modification date spares opening the draft again. A draft that could not be
        // read has no entry here, so the next job tries it again.
        if (known != previous.cend() && known->modifiedAt == reference.modifiedAt) {
            previews.insert(id, *known);
            continue;
        }
        std::optional<JournalDraft> draft;
        try {
            const JournalDraftStore store(directory, reference.newDraftID, fileSystem);
            draft = access->perform([&] { return store.load(reference.editing); });
        } catch (...) {
            continue; // unreadable drafts keep the row's fallback values
        }
        if (!draft)
            continue;
        DraftPreview preview;
        preview.title = draftPreviewTitle(draft->text);
        preview.date = draft->createdAt;
        preview.isPage = draft->document && draft->document->kind == JournalDocument::Kind::page;
        preview.folders = draft->document ? draft->document->folders : QList<QUuid>();
        preview.modifiedAt = reference.modifiedAt;
        previews.insert(id, preview);
    }
    return previews;
}

DraftRowValues draftRowValues(const JournalDraftReference &reference,
                              const std::optional<DraftPreview> &preview,
                              const QList<JournalSummary> &summaries, const QLocale &locale)
{
    DraftRowValues row;
    row.objectName = reference.editing ? QStringLiteral("journal.draft.edit")
                                       : QStringLiteral("journal.draft.new");
    row.modifiedAt =
        abbreviatedDate(reference.modifiedAt, locale) + QLatin1Char(' ') +
        locale.toString(reference.modifiedAt.toLocalTime().time(), QLocale::ShortFormat);
    // Without a preview, whether still loading or unreadable, the kind comes from the reference
    // alone, and the creation date and folder stay unset.
    if (!preview) {
        row.title = libraryText(QT_TRANSLATE_NOOP("LibraryView", "Sans titre"));
        row.kind = reference.editing
                       ? libraryText(QT_TRANSLATE_NOOP("LibraryView", "Modification d’un souvenir"))
                       : libraryText(QT_TRANSLATE_NOOP("LibraryView", "Nouveau souvenir"));
        row.symbol = QStringLiteral("calendar");
        return row;
    }
    row.title = preview->title.isEmpty()
                    ? libraryText(QT_TRANSLATE_NOOP("LibraryView", "Sans titre"))
                    : preview->title;
    row.kind = preview->isPage ? libraryText(QT_TRANSLATE_NOOP("LibraryView", "Page"))
                               : libraryText(QT_TRANSLATE_NOOP("LibraryView", "Entrée du journal"));
    row.symbol = preview->isPage ? QStringLiteral("doc.text") : QStringLiteral("calendar");
    row.date = abbreviatedDate(preview->date, locale);
    QStringList names;
    // Names follow the order of the preview's folders, and a folder absent from the summaries is
    // skipped: with A, B and C where B is unknown, the row shows "A › C".
    for (const QUuid &folder : preview->folders) {
        for (const JournalSummary &summary : summaries) {
            if (summary.file.id == folder) {
                names.append(summary.text);
                break;
            }
        }
    }
    if (!names.isEmpty())
        row.folder = names.join(QStringLiteral(" › "));
    return row;
}

LibraryDrafts::LibraryDrafts(QString directory,
                             std::function<std::shared_ptr<JournalDraftAccess>()> access,
                             std::function<bool()> isLocked, FileSystemPointer fileSystem,
                             QObject *parent)
    : QObject(parent)
    , m_directory(std::move(directory))
    , m_access(std::move(access))
    , m_isLocked(std::move(isLocked))
    , m_fileSystem(std::move(fileSystem))
{
}

LibraryDrafts::~LibraryDrafts()
{
    // The jobs own what they read and write: the previews stop before their next draft, a
    // deletion completes through the drafts' gate. Their watchers go with this object, so no
    // result comes back.
    if (m_stop)
        m_stop->store(true);
}

std::optional<DraftPreview> LibraryDrafts::preview(const JournalDraftReference &reference) const
{
    const auto found = m_previews.constFind(reference.id());
    if (found == m_previews.cend())
        return std::nullopt;
    return *found;
}

void LibraryDrafts::clearDeletionError()
{
    if (!m_deletionError)
        return;
    m_deletionError.reset();
    Q_EMIT deletionErrorChanged();
}

// A failed listing keeps the previous references, and previews are still started for them.
void LibraryDrafts::reload()
{
    try {
        const QList<JournalDraftReference> listed =
            JournalDraftStore(m_directory, std::nullopt, m_fileSystem).references();
        if (listed != m_references) {
            m_references = listed;
            Q_EMIT referencesChanged();
        }
    } catch (...) {
        Q_EMIT listingFailed(libraryText(listingFailure));
    }
    startPreviews();
}

void LibraryDrafts::startPreviews()
{
    // A newer reload stops the job of the previous one before its next draft; only the newest
    // job's result is applied.
    if (m_stop)
        m_stop->store(true);
    // Disconnecting first keeps a finish already on its way from applying the replaced job's
    // result.
    if (m_previewJob) {
        m_previewJob->disconnect(this);
        m_previewJob->deleteLater();
        m_previewJob = nullptr;
    }
    // Previews of drafts that are no longer listed are dropped at once; the others stay shown
    // until the new job replaces them.
    DraftPreviews kept;
    for (const JournalDraftReference &reference : std::as_const(m_references)) {
        const auto found = m_previews.constFind(reference.id());
        if (found != m_previews.cend() && found->modifiedAt == reference.modifiedAt)
            kept.insert(found.key(), *found);
    }
    if (kept != m_previews) {
        m_previews = kept;
        Q_EMIT previewsChanged();
    }

    m_stop = std::make_shared<std::atomic_bool>(false);
    auto *watcher = new QFutureWatcher<DraftPreviews>(this);
    m_previewJob = watcher;
    connect(watcher, &QFutureWatcher<DraftPreviews>::finished, this, [this, watcher] {
        watcher->deleteLater();
        if (m_previewJob != watcher)
            return;
        m_previewJob = nullptr;
        const DraftPreviews result = watcher->result();
        if (result != m_previews) {
            m_previews = result;
            Q_EMIT previewsChanged();
        }
    });
    // The finished handler is connected before the future is set, so even a job that ends
    // immediately is noticed. The job receives its own copies of the list and the previews,
    // leaving the members free to change meanwhile.
    watcher->setFuture(QtConcurrent::run(&workPool(), buildDraftPreviews, m_references, m_directory,
                                         m_access(), m_previews, m_stop, m_fileSystem));
}

// True means that the deletion was started, not that it succeeded; the outcome arrives through the
// signals. One deletion runs at a time, and none starts while locked.
bool LibraryDrafts::deleteDraft(const JournalDraftReference &reference)
{
    if (m_deletingDraftID || m_isLocked())
        return false;
    clearDeletionError();
    m_deletingDraftID = reference.id();
    Q_EMIT deletingChanged();

    auto *watcher = new QFutureWatcher<bool>(this);
    connect(watcher, &QFutureWatcher<bool>::finished, this, [this, watcher] {
        watcher->deleteLater();
        const bool deleted = watcher->result();
        // A failure that comes back once the journal is locked shows no error and reads nothing
        // again; only the deleting state is cleared.
        if (deleted) {
            Q_EMIT draftDeleted();
            reload();
        } else if (!m_isLocked()) {
            m_deletionError = libraryText(deletionFailure);
            Q_EMIT deletionErrorChanged();
            reload();
        }
        // Cleared after the reload, so a deletion requested by a handler of the signals above is
        // still refused.
        m_deletingDraftID.reset();
        Q_EMIT deletingChanged();
    });
    const auto access = m_access();
    const JournalDraftStore store(m_directory, reference.newDraftID, m_fileSystem);
    // The job holds the access, store and reference by value, so it can finish after this object
    // is gone. Exceptions become false here, which keeps result() from rethrowing them in the
    // handler.
    watcher->setFuture(QtConcurrent::run(&workPool(), [access, store, reference] {
        try {
            access->perform([&] { store.deleteDraft(reference); });
            return true;
        } catch (...) {
            return false;
        }
    }));
    return true;
}

} // namespace brivalen
