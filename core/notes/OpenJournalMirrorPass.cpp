// The publication pass: takes in what was done to the notes outside, publishes every live entry
// whose note is out of date, removes stale notes and sidecar files and records the new state.
#include "core/notes/OpenJournalMirror.h"

#include "core/foundation/FileSystem.h"
#include "core/foundation/StatusesOnPool.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

#include <QMutexLocker>

#include <algorithm>
#include <utility>

namespace brivalen {

namespace {

std::optional<QUuid> noteIdentifier(const OpenJournalDocument &note)
{
    const std::optional<QString> text = note.string(QStringLiteral("brivalen-id"));
    if (!text || text->size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(*text);
    return id.isNull() ? std::nullopt : std::optional<QUuid>(id);
}

// Moves `it` forward to `key` in a map walked in key order, asked for keys in increasing order;
// true when the key is there.
template <typename Map>
bool advanceTo(const Map &map, typename Map::const_iterator &it, const QString &key)
{
    while (it != map.constEnd() && it.key() < key)
        ++it;
    return it != map.constEnd() && it.key() == key;
}

// The same in a sorted list of paths, by index.
bool advanceTo(const QStringList &paths, qsizetype &index, const QString &key)
{
    while (index < paths.size() && paths.at(index) < key)
        ++index;
    return index < paths.size() && paths.at(index) == key;
}

QUuid derivedIdentifier(const QString &digest)
{
    const QString hex = digest.left(32);
    return QUuid::fromString(hex.left(8) + QLatin1Char('-') + hex.mid(8, 4) + QLatin1Char('-') +
                             hex.mid(12, 4) + QLatin1Char('-') + hex.mid(16, 4) + QLatin1Char('-') +
                             hex.mid(20, 12));
}

} // namespace

OpenJournalMirror::NoteIDs
OpenJournalMirror::openJournalNoteIDs(const QMap<QString, QByteArray> &notesOnDisk,
                                      const JournalRevisionRecords &records) const
{
    NoteIDs ids;
    const NotePaths published = openJournalPaths(records);
    for (auto it = published.constBegin(); it != published.constEnd(); ++it)
        ids.insert(it.value(), it.key());
    for (auto it = notesOnDisk.constBegin(); it != notesOnDisk.constEnd(); ++it) {
        std::optional<OpenJournalDocument> note;
        try {
            note = OpenJournalDocument::parse(it.value());
        } catch (const std::exception &) {
            continue;
        }
        const std::optional<QUuid> id = noteIdentifier(*note);
        ids.insert(it.key(), id ? *id : derivedIdentifier(openJournalDigest(it.value(), it.key())));
    }
    return ids;
}

OpenJournalMirror::Result OpenJournalMirror::refreshOpenJournal() const
{
    QMutexLocker locker(&JournalEntryStore::lock());
    return runPass();
}

OpenJournalMirror::Result OpenJournalMirror::runPass() const
{
    FileSystem &fs = *m_store.fileSystem();
    const ChecksumProvider &checksum = m_store.checksum();
    const qint64 passStart = OpenJournalNoteFile::clockNanoseconds();

    // The revision headers of the store, and what the last pass recorded.
    JournalRevisionRecords records = JournalRevisionRecords::load(m_store, m_isCancelled);
    OpenJournalState oldState = readState(passStart);

    // The notes on disk; one whose file facts are those of the last pass is not read yet.
    const QStringList scanned = scanOpenJournalNotes();
    NotesOnDisk notes = readOpenJournalNotes(scanned, oldState);

    // When every note is as the last pass published it, importing them changes nothing and no
    // note is missing: the early stop can be decided before any unread note is read.
    if (holdsOnlyPublishedNotes(notes, oldState, records)) {
        const PublicationInputs inputs = publicationInputs(records);
        if (stopsEarly(notes, oldState, inputs))
            return finishEarly(notes, oldState, records, passStart);
    }
    readUnreadNotes(notes);
    const QMap<QString, QByteArray> &notesOnDisk = notes.bytes;
    QSet<QString> &rejectedNotes = notes.rejected;

    // Identifiers of the notes on disk, and the revisions purged from the store.
    const NoteIDs noteIDs = openJournalNoteIDs(notesOnDisk, records);
    const QSet<QString> purgedNames = m_store.purgedNames();
    QSet<QUuid> idsOnDisk;
    for (auto it = noteIDs.constBegin(); it != noteIDs.constEnd(); ++it) {
        if (notesOnDisk.contains(it.key()))
            idsOnDisk.insert(it.value());
    }

    // Notes edited or written outside become revisions; one that cannot be taken in is set apart.
    for (auto it = notesOnDisk.constBegin(); it != notesOnDisk.constEnd(); ++it) {
        const auto published = oldState.notes.constFind(it.key());
        const std::optional<OpenJournalPublication> publication =
            published == oldState.notes.constEnd() ? std::nullopt : std::optional(*published);
        try {
            importOpenJournalNote(it.value(), it.key(), noteIDs, publication, records, purgedNames);
        } catch (const CancellationError &) {
            throw;
        } catch (const std::exception &) {
            rejectedNotes.insert(it.key());
        }
    }

    // A published note deleted outside sends its entry to the trash, unless the entry's note
    // still stands elsewhere (moved or renamed).
    for (auto it = oldState.notes.constBegin(); it != oldState.notes.constEnd(); ++it) {
        if (std::binary_search(scanned.cbegin(), scanned.cend(), it.key()))
            continue;
        const std::optional<QUuid> id = openJournalRevisionID(it->revision);
        if (!id || idsOnDisk.contains(*id))
            continue;
        trashRemovedOpenJournalNote(it->revision, records);
    }

    // What the publication is made from, after the imports, and whether it is already out there.
    const PublicationInputs inputs = publicationInputs(records);
    if (stopsEarly(notes, oldState, inputs))
        return finishEarly(notes, oldState, records, passStart);
    const NotePaths &notePaths = inputs.notePaths;
    const MemoPaths &memoPaths = inputs.memoPaths;
    const QSet<QUuid> &unloadable = inputs.unloadable;

    // Every live entry's note and sidecar files, written where the bytes differ; a note changed
    // on disk since the scan is never overwritten.
    OpenJournalState state;
    state.inputFingerprint = inputs.fingerprint;
    for (const JournalEntryFile &file : inputs.liveFiles) {
        checkCancelled();
        const auto notePath = notePaths.constFind(file.id);
        if (notePath == notePaths.constEnd() || rejectedNotes.contains(*notePath) ||
            unloadable.contains(file.id))
            continue;
        JournalEntry entry;
        try {
            entry = m_store.load(file);
        } catch (const std::exception &) {
            continue;
        }
        const Media media =
            writeOpenJournalMedia(entry, *notePath, notePaths, memoPaths, state.assets);
        const QString body =
            publishedBody(entry.text, *notePath, notePaths, memoPaths, media.photoLinks);
        const QByteArray rendered = OpenJournalDocument::render(entry, file.filename, *notePath,
                                                                body, media.lines, checksum);
        const QString location = mirrorURL(*notePath);
        const std::optional<QByteArray> current = readOpenJournalFile(location, maximumNoteBytes);
        const auto scannedBytes = notesOnDisk.constFind(*notePath);
        const std::optional<QByteArray> seen =
            scannedBytes == notesOnDisk.constEnd() ? std::nullopt : std::optional(*scannedBytes);
        bool record = false;
        if (current.has_value() == seen.has_value() && (!current || *current == *seen)) {
            if (current != rendered)
                writeOpenJournalFile(rendered, location);
            record = true;
        } else if (current) {
            // Changed by someone else while the pass ran: never overwritten.
            record = *current == rendered;
        }
        if (record)
            state.notes.insert(*notePath, {file.filename, checksum.checksumOfData(rendered)});
    }

    // Notes of entries that are gone or published elsewhere are removed while they still hold
    // the generated text or edits already taken in; any other edit stays on disk.
    for (auto it = notesOnDisk.constBegin(); it != notesOnDisk.constEnd(); ++it) {
        const QString &path = it.key();
        if (state.notes.contains(path) || rejectedNotes.contains(path))
            continue;
        std::optional<OpenJournalDocument> note;
        try {
            note = OpenJournalDocument::parse(it.value());
        } catch (const std::exception &) {
            continue;
        }
        const std::optional<QUuid> id = noteIdentifier(*note);
        if (!id || unloadable.contains(*id))
            continue;
        if (const auto entryPath = notePaths.constFind(*id); entryPath != notePaths.constEnd()) {
            if (*entryPath == path || !state.notes.contains(*entryPath))
                continue;
        }
        const std::optional<QString> base = note->string(QStringLiteral("brivalen-base"));
        if (!base || (!records.byFilename.contains(*base) && !purgedNames.contains(*base)))
            continue;
        bool removable = note->hasValidHash(checksum);
        if (!removable) {
            const auto imported =
                records.byFingerprint.constFind(openJournalDigest(it.value(), path));
            removable = imported != records.byFingerprint.constEnd() && imported->id == *id;
        }
        if (!removable)
            continue;
        const QString location = mirrorURL(path);
        const std::optional<QByteArray> current = readOpenJournalFile(location, maximumNoteBytes);
        if (current && *current == it.value())
            fs.removeFile(location);
    }

    // Sidecar files no note links any more are removed while their bytes are those written; when
    // anything was set apart or left unpublished, they are kept and stay recorded for later.
    if (rejectedNotes.isEmpty() && unloadable.isEmpty() &&
        inputs.liveFiles.size() == state.notes.size()) {
        for (auto it = oldState.assets.constBegin(); it != oldState.assets.constEnd(); ++it) {
            if (state.assets.contains(it.key()))
                continue;
            const QString location = mirrorURL(it.key());
            std::optional<QByteArray> bytes;
            try {
                bytes = readOpenJournalFile(location, JournalEntry::maximumFileBytes);
            } catch (const std::exception &) {
                continue;
            }
            if (bytes && checksum.checksumOfData(*bytes) == it.value())
                fs.removeFile(location);
        }
    } else {
        for (auto it = oldState.assets.constBegin(); it != oldState.assets.constEnd(); ++it) {
            if (!state.assets.contains(it.key()))
                state.assets.insert(it.key(), it.value());
        }
    }

    // The new state, written only when it differs from the old one.
    state.noteFiles = settledNoteFiles(notes, oldState, state, passStart);
    if (state != oldState)
        writeOpenJournalFile(state.encoded(), openJournalURL(stateFilePath()));

    // The store's listing, with the notes set apart reported as unreadable.
    JournalEntryStore::Contents contents = storeListing(records);
    QStringList rejected(rejectedNotes.cbegin(), rejectedNotes.cend());
    std::sort(rejected.begin(), rejected.end(),
              [](const QString &a, const QString &b) { return JournalText::compare(a, b) < 0; });
    // Only named: a note set apart for being a link now must not fail the report by being
    // examined again.
    const QString root = vaultRoot() + QLatin1Char('/');
    for (const QString &path : std::as_const(rejected))
        contents.unreadable.append(root + path);
    return {contents, state};
}

OpenJournalState OpenJournalMirror::readState(qint64 passStart) const
{
    // The state file as the last read decoded it, while its file facts stay those taken before
    // that read. Guarded by the journal's lock.
    struct LearnedState {
        QString location;
        std::weak_ptr<FileSystem> fileSystem;
        OpenJournalNoteFile file;
        OpenJournalState state;
    };
    static std::optional<LearnedState> learned;

    const QString location = openJournalURL(stateFilePath());
    const FileSystemPointer &fileSystem = m_store.fileSystem();
    std::optional<OpenJournalNoteFile> facts;
    if (const std::optional<FileStatus> status = fileSystem->status(location);
        status && status->isRegularFile())
        facts = OpenJournalNoteFile::of(*status);
    if (facts && learned && learned->location == location && learned->file == *facts &&
        learned->fileSystem.lock() == fileSystem)
        return learned->state;

    OpenJournalState state;
    if (const auto bytes = readOpenJournalFile(location, maximumStateBytes)) {
        if (auto decoded = OpenJournalState::decode(*bytes))
            state = std::move(*decoded);
    }
    // A state file is outside input as much as a note: a path in it that is not a mirror path
    // is forgotten, so no later step reads or removes anything outside the mirror.
    for (auto it = state.assets.begin(); it != state.assets.end();) {
        it = isMirrorPath(it.key()) ? std::next(it) : state.assets.erase(it);
    }
    for (auto it = state.notes.begin(); it != state.notes.end();) {
        it = OpenJournalDocument::isNotePath(it.key()) ? std::next(it) : state.notes.erase(it);
    }
    if (facts && facts->isSettled(passStart))
        learned = LearnedState{location, fileSystem, *facts, state};
    else
        learned.reset();
    return state;
}

// Notes on disk ------------------------------------------------------------------------------

void OpenJournalMirror::readNote(const QString &path, NotesOnDisk &notes) const
{
    try {
        std::optional<FileStatus> status;
        const QString location = mirrorLocation(path, &status);
        if (!status)
            return; // vanished since the scan
        const std::optional<QByteArray> bytes = readOpenJournalFile(location, maximumNoteBytes);
        if (!bytes)
            return;
        notes.bytes.insert(path, *bytes);
        notes.digests.insert(path, m_store.checksum().checksumOfData(*bytes));
        notes.files.insert(path, OpenJournalNoteFile::of(*status));
    } catch (const CancellationError &) {
        throw;
    } catch (const std::exception &) {
        notes.rejected.insert(path);
    }
}

OpenJournalMirror::NotesOnDisk
OpenJournalMirror::readOpenJournalNotes(const QStringList &scanned,
                                        const OpenJournalState &oldState) const
{
    NotesOnDisk notes;
    // A note the last pass published and recorded facts of is read only if its facts changed.
    // The scan and the last pass's records are all in path order: they are walked together.
    struct Recorded {
        qsizetype scanned = 0;
        OpenJournalNoteFile file;
        bool failed = false;
    };
    std::vector<Recorded> recorded;
    QStringList locations;
    {
        SoundFolders soundFolders;
        auto facts = oldState.noteFiles.constBegin();
        auto published = oldState.notes.constBegin();
        for (qsizetype index = 0; index < scanned.size(); ++index) {
            const QString &path = scanned.at(index);
            if (!advanceTo(oldState.noteFiles, facts, path) ||
                !advanceTo(oldState.notes, published, path))
                continue;
            Recorded note{index, *facts, false};
            QString location;
            try {
                location = mirrorLocation(path, nullptr, &soundFolders);
            } catch (const CancellationError &) {
                throw;
            } catch (const std::exception &) {
                note.failed = true;
            }
            recorded.push_back(note);
            locations.append(location);
        }
    }
    // Their statuses are most of an unchanged pass: they are taken on the pool. One that could
    // not be taken is read below, where the error counts.
    const auto statuses = statusesOnPool(*m_store.fileSystem(), locations);
    checkCancelled();

    size_t next = 0;
    for (qsizetype index = 0; index < scanned.size(); ++index) {
        const QString &path = scanned.at(index);
        if (next < recorded.size() && recorded[next].scanned == index) {
            const Recorded &note = recorded[next];
            const std::optional<FileStatus> status = statuses[next].value_or(std::nullopt);
            ++next;
            if (note.failed || (status && status->kind == FileKind::link)) {
                notes.rejected.insert(path);
                continue;
            }
            if (status && status->isRegularFile() &&
                OpenJournalNoteFile::of(*status) == note.file) {
                notes.unread.append(path);
                notes.files.insert(notes.files.cend(), path, note.file);
                continue;
            }
        }
        readNote(path, notes);
    }
    return notes;
}

void OpenJournalMirror::readUnreadNotes(NotesOnDisk &notes) const
{
    const QStringList unread = std::exchange(notes.unread, {});
    for (const QString &path : unread) {
        notes.files.remove(path);
        readNote(path, notes);
    }
}

bool OpenJournalMirror::holdsOnlyPublishedNotes(const NotesOnDisk &notes,
                                                const OpenJournalState &oldState,
                                                const JournalRevisionRecords &records) const
{
    if (!notes.rejected.isEmpty() ||
        notes.bytes.size() + notes.unread.size() != oldState.notes.size())
        return false;
    // Both are in path order, as the last pass's records.
    auto publication = oldState.notes.constBegin();
    for (const QString &path : notes.unread) {
        if (!advanceTo(oldState.notes, publication, path) ||
            !records.byFilename.contains(publication->revision))
            return false;
    }
    publication = oldState.notes.constBegin();
    for (auto it = notes.digests.constBegin(); it != notes.digests.constEnd(); ++it) {
        if (!advanceTo(oldState.notes, publication, it.key()) ||
            publication->digest != it.value() ||
            !records.byFilename.contains(publication->revision))
            return false;
    }
    return true;
}

QMap<QString, OpenJournalNoteFile>
OpenJournalMirror::settledNoteFiles(const NotesOnDisk &notes, const OpenJournalState &oldState,
                                    const OpenJournalState &state, qint64 passStart)
{
    // Everything is walked together in path order; the facts kept come in that order too.
    QMap<QString, OpenJournalNoteFile> files;
    auto file = notes.files.constBegin();
    auto published = oldState.notes.constBegin();
    auto digest = notes.digests.constBegin();
    qsizetype unread = 0;
    for (auto it = state.notes.constBegin(); it != state.notes.constEnd(); ++it) {
        // A note that may still change within the tick it was read in is read again next time.
        if (!advanceTo(notes.files, file, it.key()) || !file->isSettled(passStart))
            continue;
        // The facts stand for the bytes seen at the scan, which must be those now published.
        QString seen;
        if (advanceTo(notes.unread, unread, it.key())) {
            if (advanceTo(oldState.notes, published, it.key()))
                seen = published->digest;
        } else if (advanceTo(notes.digests, digest, it.key())) {
            seen = digest.value();
        }
        if (seen == it->digest)
            files.insert(files.cend(), it.key(), *file);
    }
    return files;
}

// Publication inputs and the early stop --------------------------------------------------------

OpenJournalMirror::PublicationInputs
OpenJournalMirror::publicationInputs(const JournalRevisionRecords &records) const
{
    // The inputs worked out from the records of one load: records given again unchanged give the
    // same note paths and files. Guarded by the journal's lock.
    struct LearnedInputs {
        quint64 snapshot = 0;
        bool drawingPreview = false;
        PublicationInputs inputs;
    };
    static LearnedInputs learned;

    const bool drawingPreview = bool(m_store.drawingPreview());
    if (records.snapshot != 0 && learned.snapshot == records.snapshot &&
        learned.drawingPreview == drawingPreview) {
        PublicationInputs inputs = learned.inputs;
        if (!inputs.liveFiles.isEmpty())
            inputs.memoPaths = openJournalMemoPaths();
        if (inputs.memoPaths == learned.inputs.memoPaths)
            return inputs;
    }

    PublicationInputs inputs;
    const QList<JournalEntryFile> current =
        JournalRevisionRecords::currentRevisionFiles(records.headers);
    inputs.liveFiles = JournalRevisionRecords::liveDocumentFiles(records.headers, current);
    inputs.notePaths = openJournalPaths(records, current, inputs.liveFiles);
    for (const JournalEntryFile &file : std::as_const(records.files)) {
        if (!records.headers.contains(file))
            inputs.unloadable.insert(file.id);
    }
    if (!inputs.liveFiles.isEmpty())
        inputs.memoPaths = openJournalMemoPaths();

    // The fingerprint of the inputs: the drawing preview's presence, each live note path with
    // its revision, and each memo with its audio path. It changes with any new revision, note
    // path or memo.
    QStringList lines{m_store.drawingPreview() ? QStringLiteral("open-journal-1-svg")
                                               : QStringLiteral("open-journal-1")};
    for (const JournalEntryFile &file : std::as_const(inputs.liveFiles)) {
        if (const auto path = inputs.notePaths.constFind(file.id);
            path != inputs.notePaths.constEnd())
            lines << *path << file.filename;
    }
    QList<std::pair<QString, QString>> memos;
    for (auto it = inputs.memoPaths.constBegin(); it != inputs.memoPaths.constEnd(); ++it)
        memos.append({it.key(), it.value()});
    std::sort(memos.begin(), memos.end(), [](const auto &a, const auto &b) {
        return a.first + QLatin1Char('\n') + a.second < b.first + QLatin1Char('\n') + b.second;
    });
    for (const auto &[memo, path] : memos)
        lines << memo << path;
    inputs.fingerprint = m_store.checksum().checksumOfData(lines.join(QLatin1Char('\n')).toUtf8());
    learned = {records.snapshot, drawingPreview,
               records.snapshot != 0 ? inputs : PublicationInputs()};
    return inputs;
}

bool OpenJournalMirror::stopsEarly(const NotesOnDisk &notes, const OpenJournalState &oldState,
                                   const PublicationInputs &inputs) const
{
    if (oldState.inputFingerprint != inputs.fingerprint || !notes.rejected.isEmpty() ||
        !inputs.unloadable.isEmpty() ||
        notes.bytes.size() + notes.unread.size() != oldState.notes.size())
        return false;
    // A note not read was found as the last pass left it, so it holds the published bytes.
    // Both are in path order, as the last pass's records.
    auto published = oldState.notes.constBegin();
    for (const QString &path : notes.unread) {
        if (!advanceTo(oldState.notes, published, path))
            return false;
    }
    published = oldState.notes.constBegin();
    for (auto it = notes.digests.constBegin(); it != notes.digests.constEnd(); ++it) {
        if (!advanceTo(oldState.notes, published, it.key()) || published->digest != it.value())
            return false;
    }
    FileSystem &fs = *m_store.fileSystem();
    for (auto it = oldState.assets.constBegin(); it != oldState.assets.constEnd(); ++it) {
        if (!fs.exists(mirrorURL(it.key())))
            return false;
    }
    return true;
}

OpenJournalMirror::Result OpenJournalMirror::finishEarly(const NotesOnDisk &notes,
                                                         const OpenJournalState &oldState,
                                                         const JournalRevisionRecords &records,
                                                         qint64 passStart) const
{
    // Nothing to publish; only the facts of notes that settled since are worth keeping.
    OpenJournalState state = oldState;
    state.noteFiles = settledNoteFiles(notes, oldState, oldState, passStart);
    if (state.noteFiles != oldState.noteFiles)
        writeOpenJournalFile(state.encoded(), openJournalURL(stateFilePath()));
    return {storeListing(records), state};
}

JournalEntryStore::Contents
OpenJournalMirror::storeListing(const JournalRevisionRecords &records) const
{
    // The listing the records were made from serves while every revision in it was readable and
    // the pass committed none; otherwise the store is listed again.
    JournalEntryStore::Contents contents;
    if (records.files.size() == records.headers.size()) {
        contents.files = records.files;
        contents.unreadable = records.unreadable;
    } else {
        contents = m_store.contents();
    }
    return contents;
}

} // namespace brivalen
