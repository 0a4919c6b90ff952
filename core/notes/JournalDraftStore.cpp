/*
 * Keeps each draft in a file whose name is derived from what is being edited, through
 * JournalDraftReference::id(). Saving and loading both pass through validate(), so a draft that
 * does not belong to its file name is refused in either direction. references() turns file names
 * back into references, and deleteDraft() lists again to compare dates before it removes anything.
 * The store holds no state besides its folder, new-draft id and file system, so each call looks at
 * the disk afresh.
 */
#include "core/notes/JournalDraftStore.h"

#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

#include <algorithm>

namespace brivalen {

namespace {

const QString draftSuffix = QStringLiteral(".draft");

// Stands in for a missing modification date and sorts such drafts last in the newest-first
// listing.
QDateTime distantPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

} // namespace

JournalDraftStore::JournalDraftStore(QString directory, std::optional<QUuid> newDraftID,
                                     FileSystemPointer fileSystem)
    : m_directory(std::move(directory))
    , m_newDraftID(newDraftID)
    , m_fileSystem(fileSystem ? std::move(fileSystem) : std::make_shared<PosixFileSystem>())
{
}

// Returns a plain path. Editing a revision gives its file name plus ".draft"; otherwise the
// store's id gives "new-<uuid>.draft", and without an id the name is "new.draft".
QString JournalDraftStore::fileURL(const std::optional<JournalEntryFile> &editing) const
{
    const JournalDraftReference reference{editing, editing ? std::nullopt : m_newDraftID, {}};
    return m_directory + QLatin1Char('/') + reference.id() + draftSuffix;
}

void JournalDraftStore::validate(const JournalDraft &draft,
                                 const std::optional<JournalEntryFile> &editing) const
{
    if (draft.kind != JournalDraft::currentKind)
        throw JournalEntryError::invalidEntry();
    // A draft of an existing entry must name exactly the revision being edited, and a new one must
    // name none. The id is compared only when the store was made for a particular new draft.
    if (editing) {
        if (!draft.sourceFilename || *draft.sourceFilename != editing->filename)
            throw JournalEntryError::invalidEntry();
    } else {
        if (draft.sourceFilename)
            throw JournalEntryError::invalidEntry();
        if (m_newDraftID && draft.id != *m_newDraftID)
            throw JournalEntryError::invalidEntry();
    }
    if (!draft.createdAt.isValid())
        throw JournalEntryError::invalidEntry();
    // The limit counts UTF-8 bytes, not characters: "é" takes two. A text of exactly the maximum
    // passes.
    if (JournalText::utf8Size(draft.text) > JournalEntry::maximumTextBytes)
        throw JournalEntryError::invalidEntry();

    // The remaining rules are those of a real entry, so the draft is copied into a temporary one
    // and checked there; the draft itself stays unchanged.
    JournalEntry check;
    const bool hasKnowledge = draft.knowledge && !draft.knowledge->isEmpty();
    check.schemaVersion = hasKnowledge ? 3 : 1;
    check.id = draft.id;
    check.createdAt = draft.createdAt;
    // A draft may still be blank, for instance while only a photo is attached, so placeholder text
    // takes the place of blank text in the check.
    check.text = JournalText::trimmed(draft.text).isEmpty() ? QStringLiteral("draft") : draft.text;
    check.photo = draft.photo;
    check.place = draft.place;
    check.handwriting = draft.handwriting;
    check.document = draft.document;
    check.audio = draft.audio;
    // Empty lists are left absent, the same form JournalDraft::make gives them.
    if (draft.extraPhotos && !draft.extraPhotos->isEmpty())
        check.extraPhotos = draft.extraPhotos;
    if (draft.attachments && !draft.attachments->isEmpty())
        check.attachments = draft.attachments;
    if (hasKnowledge)
        check.knowledge = draft.knowledge;
    check.validate(false,
                   draft.audio ? std::optional<double>(draft.audio->duration) : std::nullopt);
}

void JournalDraftStore::save(const JournalDraft &draft,
                             const std::optional<JournalEntryFile> &editing) const
{
    // Validation and the size check come before any file access, so a refused draft leaves the
    // stored one as it was.
    validate(draft, editing);
    const QByteArray bytes = draft.encoded();
    if (bytes.size() > maximumFileBytes)
        throw JournalEntryError::tooLarge();
    m_fileSystem->createFolders(m_directory, 0700);
    // The temporary file is created 0600, so the draft is never readable by others.
    m_fileSystem->writeFileAtomically(fileURL(editing), bytes, 0600);
}

std::optional<JournalDraft>
JournalDraftStore::load(const std::optional<JournalEntryFile> &editing) const
{
    const QString path = fileURL(editing);
    const std::optional<FileStatus> status = m_fileSystem->status(path);
    if (!status)
        return std::nullopt;
    // An absent file is no error, but an empty, oversized or non-regular one is. The size is
    // checked before reading, and the read is given the same limit.
    if (!status->isRegularFile() || status->size <= 0 || status->size > maximumFileBytes)
        throw JournalEntryError::invalidEntry();
    const QByteArray bytes = m_fileSystem->readFile(path, maximumFileBytes);
    JournalDraft draft = JournalDraft::decode(bytes);
    // Checks the decoded draft against the name it was found under, so a file copied to another
    // draft's name is refused.
    validate(draft, editing);
    return draft;
}

QList<JournalDraftReference> JournalDraftStore::references() const
{
    const std::optional<FileStatus> folder = m_fileSystem->status(m_directory);
    if (!folder)
        return {};
    QList<JournalDraftReference> references;
    QSet<QString> ids;
    for (const FolderEntry &item : m_fileSystem->list(m_directory, FileSystem::Hidden::include)) {
        if (!item.name.endsWith(draftSuffix))
            continue;
        const QString stem = item.name.chopped(draftSuffix.size());
        JournalDraftReference reference;
        if (stem.startsWith(QLatin1String("new-"))) {
            const QUuid id = QUuid::fromString(stem.mid(4));
            // The name must be exactly what id() would produce. A UUID in upper case would parse,
            // yet fileURL() would then build the lower-case name and could miss the file.
            if (id.isNull() ||
                QStringLiteral("new-") + id.toString(QUuid::WithoutBraces).toLower() != stem)
                throw JournalEntryError::invalidEntry();
            reference.newDraftID = id;
        } else if (stem != QLatin1String("new")) {
            // The stem "new" sets neither field, and id() turns that back into "new".
            reference.editing = JournalEntryFile::make(stem);
        }
        if (item.kind != FileKind::regularFile)
            throw JournalEntryError::invalidEntry();
        const std::optional<FileStatus> status =
            m_fileSystem->status(m_directory + QLatin1Char('/') + item.name);
        // A file that disappears between the listing and this call makes the whole listing fail.
        if (!status || !status->isRegularFile())
            throw JournalEntryError::invalidEntry();
        reference.modifiedAt = status->modifiedAt.isValid() ? status->modifiedAt : distantPast();
        if (ids.contains(reference.id()))
            continue;
        ids.insert(reference.id());
        references.append(reference);
    }
    std::sort(references.begin(), references.end(),
              [](const JournalDraftReference &a, const JournalDraftReference &b) {
                  if (a.modifiedAt != b.modifiedAt)
                      return a.modifiedAt > b.modifiedAt;
                  // Ids are unique in the list by now, so this makes the order the same on every
                  // call.
                  return a.id() < b.id();
              });
    return references;
}

void JournalDraftStore::remove(const std::optional<JournalEntryFile> &editing) const
{
    const QString path = fileURL(editing);
    if (m_fileSystem->status(path))
        m_fileSystem->removeFile(path);
}

void JournalDraftStore::deleteDraft(const JournalDraftReference &reference) const
{
    // remove() builds the path from this store's id, not the reference's; a mismatch could delete
    // another draft. For the draft of an edited revision, both ids must be absent.
    if (m_newDraftID != reference.newDraftID)
        throw JournalEntryError::invalidEntry();
    for (const JournalDraftReference &listed : references()) {
        if (listed.id() != reference.id())
            continue;
        // A draft saved again after the caller listed it has a new date and is kept. One that is
        // no longer listed ends the loop without an error.
        if (listed.modifiedAt != reference.modifiedAt)
            throw JournalEntryError::invalidEntry();
        remove(reference.editing);
        return;
    }
}

} // namespace brivalen
