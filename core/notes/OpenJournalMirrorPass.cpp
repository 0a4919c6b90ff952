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

// A note of the scan the last pass published and recorded facts of.
struct RecordedNote {
    qsizetype scanned = 0;
    OpenJournalNoteFile file;
    bool failed = false;
};

// The same in a sorted list of paths, by index.
bool advanceTo(const QStringList &paths, qsizetype &index, const QString &key)
{
    while (index < paths.size() && paths.at(index) < key)
        ++index;
    return index < paths.size() && paths.at(index) == key;
}

// The state file as the last read decoded it or the last write wrote it, with the digest of its
// bytes (the bytes of a large journal's state are megabytes): while its file facts stay those
// taken before that read and are settled, it is not read again; otherwise it is read, and
// decoded only when its bytes differ. Guarded by the journal's lock.
struct LearnedState {
    QString location;
    std::weak_ptr<FileSystem> fileSystem;
    std::optional<OpenJournalNoteFile> settledFile;
    QString digest;
    OpenJournalState state;
};

std::optional<LearnedState> &learnedState()
{
    static std::optional<LearnedState> learned;
    return learned;
}

// Whether reading the state's encoded bytes gives it back whole: every text survives UTF-8 and
// every path is one a read keeps.
bool readsBackAsIs(const OpenJournalState &state)
{
    const auto valid = [](const QString &text) { return text.isValidUtf16(); };
    if (state.inputFingerprint && !valid(*state.inputFingerprint))
        return false;
    for (auto it = state.notes.cbegin(); it != state.notes.cend(); ++it) {
        if (!valid(it.key()) || !valid(it->revision) || !valid(it->digest) ||
            !OpenJournalDocument::isNotePath(it.key()))
            return false;
    }
    for (auto it = state.assets.cbegin(); it != state.assets.cend(); ++it) {
        if (!valid(it.key()) || !valid(it.value()) || !OpenJournalMirror::isMirrorPath(it.key()))
            return false;
    }
    for (auto it = state.noteFiles.cbegin(); it != state.noteFiles.cend(); ++it) {
        if (!valid(it.key()))
            return false;
    }
    return true;
}

// A copy of the state whose maps and texts are laid out in key order, as a read gives them: the
// passes walk them in that order.
OpenJournalState packed(const OpenJournalState &state)
{
    const auto fresh = [](const QString &text) { return QString(text.constData(), text.size()); };
    OpenJournalState copy;
    copy.inputFingerprint = state.inputFingerprint;
    for (auto it = state.notes.cbegin(); it != state.notes.cend(); ++it)
        copy.notes.insert(copy.notes.cend(), fresh(it.key()),
                          {fresh(it->revision), fresh(it->digest)});
    for (auto it = state.assets.cbegin(); it != state.assets.cend(); ++it)
        copy.assets.insert(copy.assets.cend(), fresh(it.key()), fresh(it.value()));
    for (auto it = state.noteFiles.cbegin(); it != state.noteFiles.cend(); ++it)
        copy.noteFiles.insert(copy.noteFiles.cend(), fresh(it.key()), it.value());
    return copy;
}

// Whether every unread note is among the published ones (both in path order) and, with records
// given, each one's revision is among them. The last lists and records found so are remembered:
// given again, they are not walked again. Guarded by the journal's lock.
bool unreadArePublished(const QStringList &unread,
                        const QMap<QString, OpenJournalPublication> &published,
                        const JournalRevisionRecords *records)
{
    struct Known {
        QStringList unread;
        QMap<QString, OpenJournalPublication> published;
        quint64 snapshot = 0;
    };
    static std::optional<Known> known;

    const quint64 snapshot = records ? records->snapshot : 0;
    if (known && (!records || (snapshot != 0 && known->snapshot == snapshot)) &&
        known->unread == unread && known->published == published)
        return true;
    auto publication = published.constBegin();
    for (const QString &path : unread) {
        if (!advanceTo(published, publication, path) ||
            (records && !records->byFilename.contains(publication->revision)))
            return false;
    }
    if (snapshot != 0)
        known = Known{unread, published, snapshot};
    return true;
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
        if (current && *current == it.value()) {
            fs.removeFile(location);
            removeEmptiedFolders(path);
        }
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
        writeState(state);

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

void OpenJournalMirror::removeEmptiedFolders(const QString &notePath) const
{
    FileSystem &fs = *m_store.fileSystem();
    // Up from the note's folder to the mirror folder it lies in, which stays.
    for (QString folder = notePath.section(QLatin1Char('/'), 0, -2);
         folder.contains(QLatin1Char('/')); folder = folder.section(QLatin1Char('/'), 0, -2)) {
        try {
            std::optional<FileStatus> status;
            const QString location = mirrorLocation(folder, &status);
            if (!status || !status->isFolder() || !fs.list(location).isEmpty())
                return;
            fs.removeEmptyFolder(location);
        } catch (const std::exception &) {
            // A folder that cannot be read or removed stays, as anything the user put in it.
            return;
        }
    }
}

OpenJournalState OpenJournalMirror::readState(qint64 passStart) const
{
    const QString location = openJournalURL(stateFilePath());
    const FileSystemPointer &fileSystem = m_store.fileSystem();
    std::optional<LearnedState> &learned = learnedState();
    std::optional<OpenJournalNoteFile> facts;
    if (const std::optional<FileStatus> status = fileSystem->status(location);
        status && status->isRegularFile())
        facts = OpenJournalNoteFile::of(*status);
    if (learned && (learned->location != location || learned->fileSystem.lock() != fileSystem))
        learned.reset();
    if (facts && learned && learned->settledFile == *facts)
        return learned->state;

    const std::optional<QByteArray> bytes = readOpenJournalFile(location, maximumStateBytes);
    const std::optional<OpenJournalNoteFile> settled =
        facts && facts->isSettled(passStart) ? facts : std::nullopt;
    const QString digest = bytes ? m_store.checksum().checksumOfData(*bytes) : QString();
    if (bytes && learned && learned->digest == digest) {
        learned->settledFile = settled;
        return learned->state;
    }
    OpenJournalState state;
    if (bytes) {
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
    if (bytes)
        learned = LearnedState{location, fileSystem, settled, digest, state};
    else
        learned.reset();
    return state;
}

void OpenJournalMirror::writeState(const OpenJournalState &state) const
{
    const QString location = openJournalURL(stateFilePath());
    const QByteArray bytes = state.encoded();
    std::optional<LearnedState> &learned = learnedState();
    learned.reset();
    writeOpenJournalFile(bytes, location);
    if (readsBackAsIs(state))
        learned = LearnedState{location, m_store.fileSystem(), std::nullopt,
                               m_store.checksum().checksumOfData(bytes), packed(state)};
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
    // The notes the last pass published and recorded facts of, with their locations, as worked
    // out for the last scan. A scan that found every folder unchanged gives the same list again,
    // whose folders were then examined: for it and the same records, they are not worked out
    // again. Guarded by the journal's lock.
    struct LearnedLocations {
        QStringList scanned;
        QMap<QString, OpenJournalNoteFile> noteFiles;
        QMap<QString, OpenJournalPublication> notes;
        std::vector<RecordedNote> recorded;
        QStringList locations;
    };
    static std::optional<LearnedLocations> learned;

    NotesOnDisk notes;
    if (!learned || scanned.isEmpty() || scanned.constBegin() != learned->scanned.constBegin() ||
        scanned.size() != learned->scanned.size() || oldState.noteFiles != learned->noteFiles ||
        oldState.notes != learned->notes) {
        learned.reset();
        LearnedLocations worked{scanned, oldState.noteFiles, oldState.notes, {}, {}};
        // The scan and the last pass's records are all in path order: they are walked together.
        SoundFolders soundFolders;
        auto facts = oldState.noteFiles.constBegin();
        auto published = oldState.notes.constBegin();
        for (qsizetype index = 0; index < scanned.size(); ++index) {
            const QString &path = scanned.at(index);
            if (!advanceTo(oldState.noteFiles, facts, path) ||
                !advanceTo(oldState.notes, published, path))
                continue;
            RecordedNote note{index, *facts, false};
            QString location;
            try {
                location = mirrorLocation(path, nullptr, &soundFolders);
            } catch (const CancellationError &) {
                throw;
            } catch (const std::exception &) {
                note.failed = true;
            }
            worked.recorded.push_back(note);
            worked.locations.append(location);
        }
        learned = std::move(worked);
    }
    const std::vector<RecordedNote> &recorded = learned->recorded;

    // A note the last pass published and recorded facts of is read only if its facts changed.
    // Their statuses are most of an unchanged pass: they are taken on the pool. One that could
    // not be taken is read below, where the error counts.
    const auto statuses = statusesOnPool(*m_store.fileSystem(), learned->locations);
    checkCancelled();
    const auto unchanged = [&](size_t next) {
        const std::optional<FileStatus> status = statuses[next].value_or(std::nullopt);
        return !recorded[next].failed && status && status->isRegularFile() &&
               OpenJournalNoteFile::of(*status) == recorded[next].file;
    };

    // Every note scanned recorded and found as recorded, and every recorded one scanned: none is
    // read, and the facts are those recorded.
    bool allUnchanged = qsizetype(recorded.size()) == scanned.size() &&
                        qsizetype(recorded.size()) == oldState.noteFiles.size();
    for (size_t next = 0; allUnchanged && next < recorded.size(); ++next)
        allUnchanged = unchanged(next);
    if (allUnchanged) {
        notes.unread = scanned;
        notes.files = oldState.noteFiles;
        return notes;
    }

    size_t next = 0;
    for (qsizetype index = 0; index < scanned.size(); ++index) {
        const QString &path = scanned.at(index);
        if (next < recorded.size() && recorded[next].scanned == index) {
            const RecordedNote &note = recorded[next];
            const std::optional<FileStatus> status = statuses[next].value_or(std::nullopt);
            const bool same = unchanged(next);
            ++next;
            if (note.failed || (status && status->kind == FileKind::link)) {
                notes.rejected.insert(path);
                continue;
            }
            if (same) {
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
    if (!unreadArePublished(notes.unread, oldState.notes, &records))
        return false;
    auto publication = oldState.notes.constBegin();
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
    // The lines joined straight into UTF-8: joined as text first, a large journal's would take
    // three times the bytes at once.
    QByteArray joined;
    qsizetype size = lines.size();
    for (const QString &line : std::as_const(lines))
        size += line.size();
    joined.reserve(size);
    joined += lines.constFirst().toUtf8();
    for (qsizetype i = 1; i < lines.size(); ++i) {
        joined += '\n';
        joined += lines.at(i).toUtf8();
    }
    inputs.fingerprint = m_store.checksum().checksumOfData(joined);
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
    if (!unreadArePublished(notes.unread, oldState.notes, nullptr))
        return false;
    auto published = oldState.notes.constBegin();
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
    // Every note found as recorded and none read: the facts recorded are kept while settled.
    bool asRecorded = notes.bytes.isEmpty() && notes.files == oldState.noteFiles;
    for (auto it = notes.files.cbegin(); asRecorded && it != notes.files.cend(); ++it)
        asRecorded = it->isSettled(passStart);
    if (!asRecorded)
        state.noteFiles = settledNoteFiles(notes, oldState, oldState, passStart);
    if (state.noteFiles != oldState.noteFiles)
        writeState(state);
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
