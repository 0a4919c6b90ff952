/*
 * Turns a change to an entry into a new revision file and leaves the old one in place. An edit
 * loads its base, builds a successor naming the files it replaces, and commits it; a revision that
 * no other one supersedes is current, so two edits of one base leave two current revisions until
 * revise() joins them. writeRevision() stages the bytes, names the file by their checksum and
 * moves it into place. Methods that check the listing first hold lockForCheckAndWrite() through
 * the commit, so what they checked still holds when they write. Revisions from sync enter through
 * installRevision(), after their media.
 */
#include "core/journal/JournalEntryStore.h"

#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalLinks.h"
#include "core/journal/JournalText.h"

#include <QHash>
#include <QMutexLocker>

#include <algorithm>
#include <cerrno>

namespace brivalen {

namespace {

QString writingParentOf(const QString &path)
{
    return path.left(path.lastIndexOf(QLatin1Char('/')));
}

// Payloads installed by sync for revisions not installed yet: the media collection keeps them.
QSet<QString> &pinnedMedia()
{
    // One set serves the whole process and is lost when it ends. Full paths are stored, so the
    // same digest in two stores makes two pins.
    static QSet<QString> pins;
    return pins;
}

// Turns a failed precondition into invalidEntry. The argument is evaluated before the call, so a
// check that reads files does so in any case.
void refuseWriteUnless(bool condition)
{
    if (!condition)
        throw JournalEntryError::invalidEntry();
}

bool isFolder(const JournalEntry &entry)
{
    return entry.document && entry.document->kind == JournalDocument::Kind::folder;
}

} // namespace

// Successor rules -----------------------------------------------------------------------------

JournalEntry JournalEntryStore::successor(const JournalEntry &base,
                                          const QStringList &replacedNames,
                                          const QDateTime &editTime)
{
    // Starts from a copy, so whatever is not reset below, such as the identifier, carries over to
    // the new revision.
    JournalEntry entry = base;
    // The cast assigns just the JournalEntryContent part of the entry; the fields JournalEntry
    // adds itself stay as copied.
    static_cast<JournalEntryContent &>(entry) = base.withoutEmptyValues();
    entry.updatedAt = editTime;
    QStringList names = replacedNames;
    // With a fixed order, the same replaced files give the same list however the caller arranged
    // them.
    std::sort(names.begin(), names.end(),
              [](const QString &a, const QString &b) { return JournalText::compare(a, b) < 0; });
    // Replaces the base's own list instead of adding to it. Older ancestors are still reached link
    // by link, as supersededNames() does.
    entry.supersedes = names;
    // A successor is live by default. Callers that want it in the trash must set deletedAt after
    // this call, while restoreEntry() relies on the reset.
    entry.deletedAt.reset();
    if (entry.openSource)
        entry.openSource->fingerprint.reset();
    // Computed from the knowledge that is left after empty values were dropped, so it has to
    // follow that step.
    entry.schemaVersion = JournalEntry::schemaVersionFor(entry.knowledge, true);
    return entry;
}

JournalEntry JournalEntryStore::moveSuccessor(const JournalEntry &base, const QString &replacedName,
                                              const JournalDocument &document,
                                              const std::optional<QDateTime> &deletedAt,
                                              const QDateTime &editTime)
{
    JournalEntry entry = successor(base, {replacedName}, editTime);
    // These fields are set after successor(), which would otherwise clear deletedAt and keep the
    // base's document.
    entry.document = document;
    entry.deletedAt = deletedAt;
    // Of the open source, just its properties survive a move; the other two members are emptied.
    if (base.openSource)
        entry.openSource =
            OpenJournalSource{std::nullopt, base.openSource->properties, std::nullopt};
    return entry;
}

// Commit --------------------------------------------------------------------------------------

JournalEntryFile JournalEntryStore::commit(const JournalEntry &entry,
                                           const std::optional<JournalEntryFile> &replacedFile,
                                           const std::optional<JournalEntry> &replacedEntry) const
{
    noteWriteBegins();
    QMutexLocker locker(&lock());
    // Folder moves are completed under the lock before the new revision is encoded and written.
    completeFolderMoves();
    std::optional<QString> reuse;
    // The stored payload can be referred to again if the edit left the media equal. Without both
    // replaced arguments, as in createEntry(), there is nothing to compare and no digest is
    // reused.
    if (replacedFile && replacedEntry &&
        JournalMediaPayload::of(entry).equals(JournalMediaPayload::of(*replacedEntry))) {
        const Record record = readRecord(*replacedFile, fileURL(*replacedFile));
        if (record.media)
            reuse = record.media->digest;
    }
    // False tells the encoder that the payload behind the digest has not been verified for this
    // write.
    return writeRevision(entry, reuse, false);
}

JournalEntryStore::EditBase
JournalEntryStore::loadForEdit(const JournalEntryFile &file,
                               const JournalMediaPayload *expected) const
{
    // Besides the entry, the base keeps what loadMedia() noted about the media file;
    // commitSuccessor() needs its digest, size and modification time.
    EditBase base;
    base.entry = loadMedia(readRecord(file, fileURL(file)), expected, &base.media);
    return base;
}

JournalEntryFile JournalEntryStore::commitSuccessor(const JournalEntry &entry,
                                                    const JournalEntryFile &replaced,
                                                    const EditBase &base) const
{
    noteWriteBegins();
    QMutexLocker locker(&lock());
    completeFolderMoves();
    if (base.media && JournalMediaPayload::of(entry).equals(JournalMediaPayload::of(base.entry))) {
        // The base's payload was checked against its digest when the base was read for this
        // edit; when the file is still the one that was read, it is not hashed a second time.
        const auto status = m_fileSystem->status(mediaLocation(base.media->digest));
        // If the kind, size or modification time differs from what was noted, or the file is gone,
        // control falls through to commit(), which passes the digest on as unverified.
        if (status && status->kind == FileKind::regularFile && status->size == base.media->size &&
            status->modifiedAt == base.media->modifiedAt)
            return writeRevision(entry, base.media->digest, true);
    }
    return commit(entry, replaced, base.entry);
}

JournalEntryFile JournalEntryStore::writeRevision(const JournalEntry &entry,
                                                  const std::optional<QString> &reuse,
                                                  bool reuseVerified) const
{
    const QByteArray bytes = encodeRevision(entry, reuse, reuseVerified);
    // The limit applies to the encoded bytes and is checked before any folder or staging file is
    // created.
    if (bytes.size() > JournalEntry::maximumFileBytes)
        throw JournalEntryError::tooLarge();
    const QString folder = absolute(entry.directoryPath());
    ensureDirectory(folder);
    const QString staging = folder + QLatin1Char('/') + stagingName();
    const JournalEntryFile file = stageRevision(entry, bytes, staging);
    try {
        const QString location = absolute(file.relativePath());
        // The name contains the checksum, so a file already there should hold these same bytes. It
        // is validated and kept, and the staging copy is dropped; if validation throws, the
        // staging copy goes too.
        if (m_fileSystem->status(location)) {
            validateFile(file, location);
        } else {
            m_fileSystem->moveNoReplace(staging, location);
            // Syncing after the move makes the new directory entry durable, not just the file
            // behind it.
            m_fileSystem->syncFolder(folder);
            return file;
        }
        removeQuietly(staging);
        return file;
    } catch (...) {
        removeQuietly(staging);
        throw;
    }
}

JournalEntryFile JournalEntryStore::stageRevision(const JournalEntry &entry,
                                                  const QByteArray &bytes,
                                                  const QString &staging) const
{
    m_fileSystem->createFile(staging, bytes);
    QString digest;
    try {
        // The checksum is read back from the staging file, so the name describes what reached the
        // disk.
        digest = m_checksum->checksumOfFile(staging);
    } catch (const ChecksumFileError &error) {
        removeQuietly(staging);
        throw FileSystemError(FileOperation::readFile, staging, error.errorNumber());
    }
    // The name is the identifier text, a dot, the digest and .entry, so different contents of one
    // entry get different files.
    return JournalEntryFile::make(JournalEntryFile::uuidText(entry.id) + QLatin1Char('.') + digest +
                                      QStringLiteral(".entry"),
                                  entry.directoryPath());
}

JournalEntryFile JournalEntryStore::createEntry(const JournalEntry::Fields &fields) const
{
    if (fields.organization)
        fields.organization->validate();
    // A new entry has no history, so an update time, replaced names or a trash date handed in by
    // the caller is cleared.
    JournalEntry::Fields first = fields;
    first.updatedAt.reset();
    first.supersedes.reset();
    first.deletedAt.reset();
    return commit(JournalEntry::make(first));
}

QList<JournalEntryFile>
JournalEntryStore::currentRevisions(const QList<JournalEntryFile> &files,
                                    const CancellationCheck &isCancelled) const
{
    QList<JournalEntryFile> current;
    for (const CurrentRecord &head : currentRecords(files, isCancelled))
        current.append(head.file);
    return current;
}

QList<JournalEntryStore::CurrentRecord>
JournalEntryStore::currentRecords(const QList<JournalEntryFile> &files,
                                  const CancellationCheck &isCancelled,
                                  QSet<QString> *checkedFolders) const
{
    QSet<QString> superseded;
    QSet<QString> ownFolders;
    // Callers may pass a set to share folder checks between several calls; otherwise one lasts for
    // this call.
    if (!checkedFolders)
        checkedFolders = &ownFolders;
    QList<CurrentRecord> read;
    read.reserve(files.size());
    for (const JournalEntryFile &file : files) {
        if (isCancelled && isCancelled())
            throw CancellationError();
        Record record = readRecord(file, fileURL(file), checkedFolders);
        // The names are collected before the record is moved into the list, since the move leaves
        // it without its contents.
        for (const QString &name : record.header.supersedes.value_or(QStringList()))
            superseded.insert(name);
        read.append({file, std::move(record)});
    }
    // The files no other one supersedes, by name, as currentOutside() gives them.
    QList<CurrentRecord> current;
    current.reserve(read.size());
    // Two passes are needed because a later file can supersede an earlier one. The heads are moved
    // out, so read must not be used after this loop.
    for (CurrentRecord &head : read) {
        if (!superseded.contains(head.file.filename))
            current.append(std::move(head));
    }
    std::sort(current.begin(), current.end(), [](const CurrentRecord &a, const CurrentRecord &b) {
        return a.file.filename < b.file.filename;
    });
    return current;
}

QList<JournalEntryFile> JournalEntryStore::currentOutside(const QList<JournalEntryFile> &files,
                                                          const QSet<QString> &superseded)
{
    QList<JournalEntryFile> current;
    for (const JournalEntryFile &file : files) {
        if (!superseded.contains(file.filename))
            current.append(file);
    }
    std::sort(current.begin(), current.end(),
              [](const JournalEntryFile &a, const JournalEntryFile &b) {
                  return a.filename < b.filename;
              });
    return current;
}

QList<JournalEntryFile> JournalEntryStore::currentAmong(const QList<JournalEntryFile> &files,
                                                        const QHash<QString, JournalEntry> &headers)
{
    QSet<QString> superseded;
    for (const JournalEntryFile &file : files) {
        // A file without a header yields a default entry here and so supersedes nothing.
        for (const QString &name : headers.value(file.filename).supersedes.value_or(QStringList()))
            superseded.insert(name);
    }
    return currentOutside(files, superseded);
}

JournalEntryFile JournalEntryStore::trashEntry(const JournalEntryFile &file,
                                               const QDateTime &date) const
{
    const auto held = lockForCheckAndWrite();
    // Other current revisions of the entry may exist beside this one. With A and B both current, A
    // can be trashed here, whereas trashSoleCurrent() refuses.
    refuseWriteUnless(currentOf(contents(), file.id).contains(file));
    return commitTrash(file, date);
}

JournalEntryFile JournalEntryStore::trashSoleCurrent(const JournalEntryFile &file,
                                                     const QDateTime &date) const
{
    const auto held = lockForCheckAndWrite();
    requireSoleCurrent(contents(), file);
    return commitTrash(file, date);
}

JournalEntryFile JournalEntryStore::commitTrash(const JournalEntryFile &file,
                                                const QDateTime &date) const
{
    const EditBase base = loadForEdit(file);
    // Trashing twice is refused, so the first trash date is not overwritten.
    refuseWriteUnless(!base.entry.isTrashed());
    JournalEntry entry = successor(base.entry, {file.filename}, date);
    // Must follow successor(), which clears it. The same date also serves as the edit time.
    entry.deletedAt = date;
    return commitSuccessor(entry, file, base);
}

void JournalEntryStore::installMedia(const QString &digest, const QString &source) const
{
    QMutexLocker locker(&lock());
    // The source is checked against the digest before anything is written under that digest's
    // name.
    checkMediaFile(digest, source);
    const QString destination = mediaLocation(digest);
    ensureDirectory(writingParentOf(destination));
    // A link at the destination is refused instead of being written through or replaced.
    if (const auto status = m_fileSystem->status(destination);
        status && status->kind == FileKind::link)
        throw JournalEntryError::invalidFilename();
    m_fileSystem->writeFileAtomically(
        destination, m_fileSystem->readFile(source, JournalMediaPayload::maximumBytes));
    // No listed revision may refer to the payload yet, so without the pin collectMedia() could
    // remove it. Writing and pinning under one lock leaves no gap for that.
    pinMedia(digest);
}

void JournalEntryStore::pinMedia(const QString &digest) const
{
    QMutexLocker locker(&lock());
    pinnedMedia().insert(mediaLocation(digest));
}

void JournalEntryStore::unpinMedia(const QString &digest) const
{
    QMutexLocker locker(&lock());
    pinnedMedia().remove(mediaLocation(digest));
}

// Editing -------------------------------------------------------------------------------------

JournalEntryFile JournalEntryStore::updateEntry(const JournalEntryFile &file,
                                                const JournalEntryContent &content,
                                                const QDateTime &editTime) const
{
    if (content.organization)
        content.organization->validate();
    // When the edit keeps the media, the base's payload is compared with them where libplist
    // reads it and the edit's own buffers stand for them: nothing is copied out of the payload.
    std::optional<JournalMediaPayload> kept;
    // Without attachments in the content, the entry keeps those of its base, so the content alone
    // does not describe the resulting media and no comparison is asked for.
    if (content.attachments) {
        kept = JournalMediaPayload{content.photo, content.extraPhotos, content.attachments,
                                   content.handwriting, content.audio};
        // An empty list counts as absent in the payload, and a payload with nothing left is not
        // passed on at all.
        if (kept->extraPhotos && kept->extraPhotos->isEmpty())
            kept->extraPhotos.reset();
        if (kept->attachments && kept->attachments->isEmpty())
            kept->attachments.reset();
        if (kept->isEmpty())
            kept.reset();
    }
    const EditBase loaded = loadForEdit(file, kept ? &*kept : nullptr);
    const JournalEntry &base = loaded.entry;
    refuseWriteUnless(!base.isTrashed());
    std::optional<JournalKnowledge> knowledge = content.knowledge;
    if (!knowledge) {
        knowledge = base.knowledge;
        // A carried-over transcript belongs to the old audio, so it is dropped when the audio
        // changes. Knowledge supplied by the caller is taken as it is.
        if (knowledge && !(content.audio == base.audio))
            knowledge->transcript.reset();
    }
    JournalEntry entry = successor(base, {file.filename}, editTime);
    entry.text = content.text;
    entry.photo = content.photo;
    entry.extraPhotos = content.extraPhotos;
    entry.place = content.place;
    entry.handwriting = content.handwriting;
    entry.audio = content.audio;
    // Absent attachments or organization mean unchanged, unlike an absent photo, place,
    // handwriting or audio, which removes the base's value.
    if (content.attachments)
        entry.attachments = content.attachments;
    if (content.organization)
        entry.organization = content.organization;
    entry.knowledge = knowledge;
    // The content was put in after the first pass, so a second one drops its empty values and
    // works out the schema version from the new knowledge. The names and time are the same, so
    // those fields do not change.
    entry = successor(entry, {file.filename}, editTime);
    return commitSuccessor(entry, file, loaded);
}

JournalEntryFile JournalEntryStore::restoreEntry(const JournalEntryFile &file,
                                                 const QDateTime &editTime) const
{
    const EditBase base = loadForEdit(file);
    // The successor comes out without a trash date, and that alone restores the entry.
    refuseWriteUnless(base.entry.isTrashed());
    return commitSuccessor(successor(base.entry, {file.filename}, editTime), file, base);
}

JournalEntryFile JournalEntryStore::revise(const JournalEntryFile &file,
                                           const QList<JournalEntryFile> &files,
                                           const QDateTime &editTime) const
{
    const EditBase base = loadForEdit(file);
    const JournalEntry &kept = base.entry;
    // Joining takes at least two revisions, one of them the file whose content wins. For current A
    // and B, revising A writes C with A's content, superseding both; B's content is not merged in.
    refuseWriteUnless(files.contains(file) && files.size() >= 2);
    QStringList names;
    for (const JournalEntryFile &other : files) {
        refuseWriteUnless(other.id == file.id);
        // The loaded entry is dropped. A revision that fails to load stops the join here, before
        // it is superseded.
        load(other);
        names.append(other.filename);
    }
    JournalEntry entry = successor(kept, names, editTime);
    // The joined revision stays in the trash if the kept one was there, with the edit time as its
    // new trash date.
    if (kept.isTrashed())
        entry.deletedAt = editTime;
    return commitSuccessor(entry, file, base);
}

void JournalEntryStore::installRevision(const JournalEntryFile &given, const QString &location,
                                        const std::optional<QString> &mediaSource) const
{
    QMutexLocker locker(&lock());
    // Remade from its name and folder, so the rest of the method works on a value that has been
    // through make().
    const JournalEntryFile file = JournalEntryFile::make(given.filename, given.directory);
    completeFolderMoves();
    // Without this check, sync could bring back a revision that has been purged.
    refuseWriteUnless(!purgedNames().contains(file.filename));
    validateFile(file, location);
    const auto digest = mediaDigest(file, location);
    // Media goes in before the revision that refers to it, so a failure in between leaves an
    // unused payload, not a revision without its media.
    if (digest && mediaSource)
        installMedia(*digest, *mediaSource);
    // This also covers a call without a media source, where the payload must already be in the
    // store.
    if (digest)
        checkMediaFile(*digest);
    const QString destination = absolute(file.relativePath());
    ensureDirectory(writingParentOf(destination));
    if (const auto status = m_fileSystem->status(destination);
        status && status->kind == FileKind::link)
        throw JournalEntryError::invalidFilename();
    m_fileSystem->writeFileAtomically(
        destination, m_fileSystem->readFile(location, JournalEntry::maximumFileBytes));
    // The installed revision now refers to the payload itself. If an earlier step throws, a pin
    // made above remains and keeps the payload for another attempt.
    if (digest)
        unpinMedia(*digest);
}

// Organization, status, links ----------------------------------------------------------------

JournalEntryFile JournalEntryStore::updateOrganization(const JournalEntryFile &file,
                                                       const QStringList &tags,
                                                       const QStringList &collections,
                                                       const QDateTime &editTime) const
{
    const JournalOrganization organization{tags, collections};
    organization.validate();
    const auto held = lockForCheckAndWrite();
    // A second current revision makes this throw, so tags are not changed on one side of an
    // unresolved conflict.
    requireSoleCurrent(contents(), file);
    return commitOrganization(file, organization, editTime);
}

JournalEntryFile JournalEntryStore::restoreOrganization(const QUuid &id,
                                                        const JournalOrganization &expected,
                                                        const QStringList &tags,
                                                        const QStringList &collections,
                                                        const QDateTime &editTime) const
{
    const JournalOrganization organization{tags, collections};
    organization.validate();
    const auto held = lockForCheckAndWrite();
    const QList<JournalEntryFile> current = currentOf(contents(), id);
    refuseWriteUnless(current.size() == 1);
    const JournalEntry entry = load(current.constFirst());
    // The old labels go back only if the entry still has the ones the caller expects; a change
    // made since then is not overwritten. No organization compares as an empty one.
    refuseWriteUnless(entry.organization.value_or(JournalOrganization()) == expected);
    return commitOrganization(current.constFirst(), organization, editTime);
}

JournalEntryFile JournalEntryStore::commitOrganization(const JournalEntryFile &file,
                                                       const JournalOrganization &organization,
                                                       const QDateTime &editTime) const
{
    // Changing an entry that is held for editing throws openInComposer. Without a holds object,
    // nothing counts as held.
    refuseHeldForEditing(file.id);
    const EditBase base = loadForEdit(file);
    refuseWriteUnless(!base.entry.isTrashed() && !isFolder(base.entry));
    JournalEntry entry = successor(base.entry, {file.filename}, editTime);
    entry.organization = organization;
    return commitSuccessor(entry, file, base);
}

void JournalEntryStore::refuseHeldForEditing(const QUuid &id) const
{
    if (m_editingHolds && m_editingHolds->isHeld(id))
        throw JournalEntryError::openInComposer();
}

QList<JournalEntryFile> JournalEntryStore::currentOf(const Contents &contents,
                                                     const QUuid &id) const
{
    QList<JournalEntryFile> files;
    for (const JournalEntryFile &listed : contents.files) {
        // Filtering by identifier first means that just this entry's revisions are read to find
        // the current ones.
        if (listed.id == id)
            files.append(listed);
    }
    return currentRevisions(files);
}

void JournalEntryStore::requireSoleCurrent(const Contents &contents,
                                           const JournalEntryFile &file) const
{
    // List equality demands exactly one current revision and that it is this file: none, two, or a
    // newer one all throw.
    refuseWriteUnless(currentOf(contents, file.id) == QList<JournalEntryFile>{file});
}

JournalEntryFile JournalEntryStore::addLabel(const JournalEntryFile &file,
                                             JournalOrganization::Group group, const QString &label,
                                             const QDateTime &editTime) const
{
    const QString trimmed = JournalText::trimmed(label);
    refuseWriteUnless(!trimmed.isEmpty());
    // The label is validated by itself before the lock is taken and the listing read; the combined
    // result is validated again below.
    JournalOrganization{JournalOrganization::normalize({trimmed}), {}}.validate();
    const auto held = lockForCheckAndWrite();
    requireSoleCurrent(contents(), file);
    const JournalEntry base = load(file);
    refuseWriteUnless(!base.isTrashed() && !isFolder(base));
    const JournalOrganization start = base.organization.value_or(JournalOrganization());
    QStringList tags = start.tags;
    QStringList collections = start.collections;
    (group == JournalOrganization::Group::tag ? tags : collections).append(trimmed);
    const JournalOrganization result = JournalOrganization::make(tags, collections);
    result.validate();
    // A label that changes nothing returns the given file, so no new revision is written.
    if (result == start)
        return file;
    return commitOrganization(file, result, editTime);
}

int JournalEntryStore::replaceLabel(JournalOrganization::Group group, const QString &oldLabel,
                                    const std::optional<QString> &newLabel,
                                    const QDateTime &editTime) const
{
    const auto held = lockForCheckAndWrite();
    // The result is dropped, so the call counts only if it throws on the labels, which then
    // happens before the listing is read.
    JournalOrganization().replacingLabel(group, oldLabel, newLabel);
    const Contents listing = contents();
    // A rename must reach the whole journal, so one unreadable item stops it before any entry is
    // changed.
    refuseWriteUnless(listing.unreadable.isEmpty());
    QList<BatchItem> items;
    for (const JournalEntryFile &file : currentRevisions(listing.files)) {
        const JournalEntry base = load(file);
        if (isFolder(base) || !base.organization)
            continue;
        const JournalOrganization changed =
            base.organization->replacingLabel(group, oldLabel, newLabel);
        if (changed == *base.organization)
            continue;
        JournalEntry entry = successor(base, {file.filename}, editTime);
        entry.organization = changed;
        // Trashed entries are relabelled as well; putting the date back after successor() keeps
        // them in the trash.
        entry.deletedAt = base.deletedAt;
        items.append({file, entry});
    }
    // The changes are collected first and committed as one batch, whose size is the number of
    // relabelled revisions.
    return int(commitBatch(items).size());
}

JournalEntryFile JournalEntryStore::setStatus(const JournalEntryFile &file,
                                              const std::optional<JournalKnowledge::Status> &status,
                                              const QDateTime &editTime) const
{
    const auto held = lockForCheckAndWrite();
    requireSoleCurrent(contents(), file);
    const EditBase loaded = loadForEdit(file);
    const JournalEntry &base = loaded.entry;
    refuseWriteUnless(!base.isTrashed() && !isFolder(base));
    JournalKnowledge knowledge = base.knowledge.value_or(JournalKnowledge());
    // Setting the status the entry already has writes no new revision.
    if (knowledge.status && status && *knowledge.status == *status)
        return file;
    knowledge.status = status;
    JournalEntry entry = base;
    entry.knowledge = knowledge;
    return commitSuccessor(successor(entry, {file.filename}, editTime), file, loaded);
}

JournalEntryFile JournalEntryStore::appendNoteLink(const JournalEntryFile &source,
                                                   const JournalEntryFile &target,
                                                   const QString &label,
                                                   const QDateTime &editTime) const
{
    const auto held = lockForCheckAndWrite();
    refuseWriteUnless(source.id != target.id);
    const qsizetype bytes = JournalText::utf8Size(label);
    // The length is counted in UTF-8 bytes before escaping, so the text added below can be longer
    // than 4096 bytes.
    refuseWriteUnless(bytes >= 1 && bytes <= 4096 && !JournalText::containsLineBreak(label));
    const Contents listing = contents();
    QList<JournalEntryFile> files;
    for (const JournalEntryFile &listed : listing.files) {
        if (listed.id == source.id || listed.id == target.id)
            files.append(listed);
    }
    const QList<JournalEntryFile> current = currentRevisions(files);
    // Two current revisions that include both files mean that each entry has exactly one, so
    // neither end of the link is in conflict.
    refuseWriteUnless(current.size() == 2 && current.contains(source) && current.contains(target));
    const EditBase loaded = loadForEdit(source);
    const JournalEntry &base = loaded.entry;
    const JournalEntry targetEntry = load(target);
    refuseWriteUnless(!base.isTrashed() && !targetEntry.isTrashed());
    refuseWriteUnless(!isFolder(base));
    refuseWriteUnless(!isFolder(targetEntry));
    const QString url = JournalNoteLink::url(target.id);
    // A note that already contains the target's address in any letter case is returned unchanged,
    // so repeating the call adds no second link.
    if (base.text.contains(url, Qt::CaseInsensitive))
        return source;
    QString escaped = label;
    // Backslashes go first, or those added for the brackets would be doubled: a[b becomes a\[b,
    // while the reverse order would give a\\[b.
    escaped.replace(QStringLiteral("\\"), QStringLiteral("\\\\"));
    escaped.replace(QStringLiteral("["), QStringLiteral("\\["));
    escaped.replace(QStringLiteral("]"), QStringLiteral("\\]"));
    escaped.replace(QStringLiteral("<"), QStringLiteral("\\<"));
    escaped.replace(QStringLiteral(">"), QStringLiteral("\\>"));
    JournalEntry entry = successor(base, {source.filename}, editTime);
    // The link becomes a paragraph of its own: label a[b] is appended after a blank line as
    // [a\[b\]](<url>).
    entry.text = base.text + QStringLiteral("\n\n[") + escaped + QStringLiteral("](<") + url +
                 QStringLiteral(">)");
    return commitSuccessor(entry, source, loaded);
}

bool JournalEntryStore::isPinned(const QString &location)
{
    // Takes no lock itself; collectMedia() holds it around the call, so a pin cannot change
    // between this test and the removal.
    return pinnedMedia().contains(location);
}

} // namespace brivalen
