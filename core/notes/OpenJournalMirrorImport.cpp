// Import of notes edited outside: an edited, moved, copied or hand-written note becomes a
// revision, and a published note that disappeared sends its entry to the trash.
#include "core/notes/OpenJournalMirror.h"

#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

#include <QMutexLocker>

namespace brivalen {

namespace {

// Takes one outside note into the journal, or trashes the entry of a note that vanished.
// importOpenJournalNote first settles which entry and base revision the note belongs to, then
// works out its folders, restores its links and commits. A commit is followed by
// indexOpenJournalEntry on the caller's records, against which the next note of the same pass is
// checked. Returning false leaves the store untouched; a note that cannot be tied to an entry
// throws, and runPass then neither overwrites nor removes it.
std::optional<QUuid> readUuid(const std::optional<QString> &text)
{
    // A length of 36 is the form with hyphens and no braces; fromString alone would also take 38
    // characters with braces.
    if (!text || text->size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(*text);
    if (id.isNull())
        return std::nullopt;
    return id;
}

bool sameText(const std::optional<QString> &a, const QString &b)
{
    return a && JournalText::equivalent(*a, b);
}

} // namespace

std::optional<QString> OpenJournalMirror::openJournalRevisionName(
    const QByteArray &noteBytes, const QString &path,
    const QHash<QString, JournalEntryFile> &byFingerprint) const
{
    const auto found = byFingerprint.constFind(openJournalDigest(noteBytes, path));
    if (found == byFingerprint.constEnd())
        return std::nullopt;
    return found->filename;
}

JournalDocument OpenJournalMirror::openJournalFolders(const QString &path,
                                                      JournalRevisionRecords &records) const
{
    const QStringList pieces = path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
    if (pieces.size() == 2 && pieces.first() == QLatin1String("Journal"))
        return JournalDocument{JournalDocument::Kind::journal, {}, std::nullopt};
    QList<QUuid> parents;
    // For Top/A/B/n.md the loop runs over A and B: the top folder and the file name are left out.
    // Top/n.md gives a page with no parents, unless Top is Journal, which is handled above.
    for (qsizetype i = 1; i + 1 < pieces.size(); ++i) {
        const QString &name = pieces[i];
        std::optional<QUuid> match;
        for (const JournalEntryFile &file :
             JournalRevisionRecords::currentRevisionFiles(records.headers)) {
            const JournalEntry &header = records.headers[file];
            // The whole chain of parents must agree, so a folder named Notes under A is not taken
            // for one under B.
            if (header.deletedAt || !header.document ||
                header.document->kind != JournalDocument::Kind::folder ||
                header.document->folders != parents)
                continue;
            if (JournalText::equivalent(openJournalFolderName(header.text), name) ||
                JournalText::equivalent(header.text, name)) {
                match = header.id;
                break;
            }
        }
        if (!match) {
            JournalEntry::Fields fields;
            fields.id = QUuid::createUuid();
            fields.createdAt = now();
            // The limit counts UTF-8 bytes, not characters: 120 letters é make 240 bytes and go
            // through openJournalFileName.
            fields.text = JournalText::utf8Size(name) > 200 ? openJournalFileName(name) : name;
            fields.document = JournalDocument{JournalDocument::Kind::folder, parents, std::nullopt};
            const JournalEntry folder = JournalEntry::make(fields);
            // The folder is committed before the note that needs it and indexed at once, so the
            // next note in the same folder finds it instead of making a second one.
            const JournalEntryFile file = m_store.commit(folder);
            indexOpenJournalEntry(file, m_store.header(file), records);
            match = fields.id;
        }
        parents.append(*match);
    }
    return JournalDocument{JournalDocument::Kind::page, parents, std::nullopt};
}

bool OpenJournalMirror::importOpenJournalNote(
    const QByteArray &noteBytes, const QString &path, const NoteIDs &noteIDs,
    const std::optional<OpenJournalPublication> &publication, JournalRevisionRecords &records,
    const QSet<QString> &purgedNames) const
{
    // runPass calls here with this lock already held by refreshOpenJournal, so the lock must be
    // one the same thread can take twice.
    QMutexLocker locker(&JournalEntryStore::lock());
    if (!OpenJournalDocument::isNotePath(path))
        throw JournalEntryError::invalidFilename();
    const OpenJournalDocument note = OpenJournalDocument::parse(noteBytes);
    const ChecksumProvider &checksum = m_store.checksum();

    const std::optional<QUuid> noteID = readUuid(note.string(QStringLiteral("brivalen-id")));
    std::optional<OpenJournalPublication> kept = publication;
    std::optional<QUuid> publishedID;
    if (kept)
        publishedID = openJournalRevisionID(kept->revision);
    // The note's own identifier outranks what was recorded for its path: when another note was
    // moved here, the old publication must not supply its base. A note without an identifier keeps
    // the record.
    if (kept && noteID && publishedID != noteID)
        kept.reset();
    if (!kept)
        publishedID.reset();

    std::optional<QString> base = note.string(QStringLiteral("brivalen-base"));
    if (base && base->isEmpty())
        base.reset();
    if (!base && kept)
        base = kept->revision;

    if (base && purgedNames.contains(*base)) {
        // An untouched note of a purged revision brings nothing new, and the pass may remove it
        // later. An edited one throws, which keeps its text on disk.
        if (note.hasValidHash(checksum))
            return false;
        throw JournalEntryError::invalidEntry();
    }

    const QString fingerprint = openJournalDigest(noteBytes, path);
    const std::optional<QString> declared = note.string(QStringLiteral("brivalen-path"));
    std::optional<JournalEntryFile> baseFile;
    QUuid entryID;
    if (base) {
        const auto found = records.byFilename.constFind(*base);
        if (found == records.byFilename.constEnd())
            throw JournalEntryError::invalidEntry();
        baseFile = *found;
        // The base must belong to the entry the note names or, when it names none, to the
        // published one; otherwise the edit would become a revision of another entry.
        const std::optional<QUuid> checked = noteID ? noteID : publishedID;
        if (!checked || *checked != baseFile->id)
            throw JournalEntryError::invalidEntry();
        // Both tests are needed: a note moved with its text intact has a valid hash but another
        // declared path, and must go on to get new folders.
        if (sameText(declared, path) && note.hasValidHash(checksum))
            return false;
        // These bytes at this path are already a revision. Without this stop, an edit still on
        // disk would be committed again by the next pass.
        if (records.byFingerprint.contains(fingerprint))
            return false;
        entryID = baseFile->id;
    } else {
        if (records.byFingerprint.contains(fingerprint))
            return false;
        if (noteID)
            entryID = *noteID;
        else if (const auto mapped = noteIDs.constFind(path); mapped != noteIDs.constEnd())
            entryID = *mapped;
        else
            throw JournalEntryError::invalidEntry();
        // With no base there is nothing to supersede, so an identifier already in use is refused
        // rather than given a second, unconnected revision.
        for (auto it = records.headers.constBegin(); it != records.headers.constEnd(); ++it) {
            if (it.key().id == entryID)
                throw JournalEntryError::invalidEntry();
        }
    }

    std::optional<JournalEntry> baseEntry;
    if (baseFile)
        baseEntry = m_store.load(*baseFile);
    const auto [knowledge, organization] = note.metadata(baseEntry ? &*baseEntry : nullptr);
    const QDateTime editTime = now();

    std::optional<QString> declaredPath = declared;
    if (!declaredPath && kept)
        declaredPath = path;
    std::optional<JournalDocument> document;
    // An unmoved note keeps the document of its base, since one rebuilt from the path has an empty
    // last member.
    if (baseEntry && sameText(declaredPath, path))
        document = baseEntry->document;
    else
        document = openJournalFolders(path, records);

    const QString text = restoreOpenJournalLinks(note.editableBody(checksum), path, declared,
                                                 noteIDs, baseEntry ? &*baseEntry : nullptr);

    JournalEntry::Fields fields;
    fields.id = entryID;
    if (baseEntry) {
        fields.createdAt = baseEntry->createdAt;
    } else {
        const std::optional<QDateTime> created = note.date(QStringLiteral("created"));
        fields.createdAt = created ? *created : editTime;
    }
    fields.text = text;
    // The note holds links to media, not their bytes, so these come from the base; a note without
    // one starts with none.
    if (baseEntry) {
        fields.photo = baseEntry->photo;
        fields.extraPhotos = baseEntry->extraPhotos;
        fields.attachments = baseEntry->attachments;
        fields.place = baseEntry->place;
        fields.handwriting = baseEntry->handwriting;
        fields.audio = baseEntry->audio;
        fields.updatedAt = editTime;
        fields.supersedes = QStringList{baseFile->filename};
    }
    // A note stripped of its front matter does not erase metadata: the values of the base stay.
    if (note.hasFrontMatter) {
        fields.knowledge = knowledge;
        fields.organization = organization;
    } else if (baseEntry) {
        fields.knowledge = baseEntry->knowledge;
        fields.organization = baseEntry->organization;
    }
    fields.document = document;
    JournalEntry entry = JournalEntry::make(fields);
    QString properties;
    if (note.hasFrontMatter)
        properties = note.customProperties;
    else if (baseEntry && baseEntry->openSource)
        properties = baseEntry->openSource->properties;
    entry.openSource = OpenJournalSource{path, properties, fingerprint};

    const JournalEntryFile file =
        baseEntry ? m_store.commit(entry, baseFile, baseEntry) : m_store.commit(entry);
    indexOpenJournalEntry(file, m_store.header(file), records);
    return true;
}

bool OpenJournalMirror::trashRemovedOpenJournalNote(const QString &revisionName,
                                                    JournalRevisionRecords &records) const
{
    QMutexLocker locker(&JournalEntryStore::lock());
    const auto named = records.byFilename.constFind(revisionName);
    if (named == records.byFilename.constEnd())
        return false;
    const JournalEntryFile file = *named;
    const auto header = records.headers.constFind(file);
    if (header == records.headers.constEnd() || header->isTrashed())
        return false;
    // Only a note written from a current revision is trashed: a later version made since then
    // is kept (trashing the older one would fork the entry), and the note comes back with it.
    if (!JournalRevisionRecords::currentRevisionFiles(records.headers).contains(file))
        return false;
    // A deletion that already supersedes this revision is enough; trashing again would add a
    // second one.
    for (const JournalEntry &other : std::as_const(records.headers)) {
        if (other.deletedAt && other.supersedes && other.supersedes->contains(revisionName))
            return false;
    }
    const JournalEntryFile trashed = m_store.trashEntry(file, now());
    indexOpenJournalEntry(trashed, m_store.header(trashed), records);
    return true;
}

} // namespace brivalen
