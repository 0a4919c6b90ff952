// The publication pass: takes in what was done to the notes outside, publishes every live entry
// whose note is out of date, removes stale notes and sidecar files and records the new state.
#include "core/notes/OpenJournalMirror.h"

#include "core/foundation/FileSystem.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

#include <QMutexLocker>

#include <algorithm>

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

    // 2. Records and the old state.
    JournalRevisionRecords records = JournalRevisionRecords::load(m_store, m_isCancelled);
    OpenJournalState oldState;
    if (const auto bytes =
            readOpenJournalFile(openJournalURL(stateFilePath()), maximumStateBytes)) {
        if (auto decoded = OpenJournalState::decode(*bytes))
            oldState = std::move(*decoded);
    }
    // A state file is outside input as much as a note: a path in it that is not a mirror path
    // is forgotten, so no later step reads or removes anything outside the mirror.
    for (auto it = oldState.assets.begin(); it != oldState.assets.end();) {
        it = isMirrorPath(it.key()) ? std::next(it) : oldState.assets.erase(it);
    }
    for (auto it = oldState.notes.begin(); it != oldState.notes.end();) {
        it = OpenJournalDocument::isNotePath(it.key()) ? std::next(it) : oldState.notes.erase(it);
    }

    // 4. Notes on disk.
    QMap<QString, QByteArray> notesOnDisk;
    QSet<QString> rejectedNotes;
    const QSet<QString> scanned = scanOpenJournalNotes();
    for (const QString &path : scanned) {
        try {
            if (const auto bytes = readOpenJournalFile(mirrorURL(path), maximumNoteBytes))
                notesOnDisk.insert(path, *bytes);
        } catch (const CancellationError &) {
            throw;
        } catch (const std::exception &) {
            rejectedNotes.insert(path);
        }
    }

    // 5. Identifiers and purged names.
    const NoteIDs noteIDs = openJournalNoteIDs(notesOnDisk, records);
    const QSet<QString> purgedNames = m_store.purgedNames();
    QSet<QUuid> idsOnDisk;
    for (auto it = noteIDs.constBegin(); it != noteIDs.constEnd(); ++it) {
        if (notesOnDisk.contains(it.key()))
            idsOnDisk.insert(it.value());
    }

    // 6. Edited and new notes.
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

    // 7. Notes deleted outside.
    for (auto it = oldState.notes.constBegin(); it != oldState.notes.constEnd(); ++it) {
        if (scanned.contains(it.key()))
            continue;
        const std::optional<QUuid> id = openJournalRevisionID(it->revision);
        if (!id || idsOnDisk.contains(*id))
            continue;
        trashRemovedOpenJournalNote(it->revision, records);
    }

    // 8. Paths and live files as they now are.
    const NotePaths notePaths = openJournalPaths(records);
    const QList<JournalEntryFile> liveFiles =
        JournalRevisionRecords::liveDocumentFiles(records.headers);
    QSet<QUuid> unloadable;
    for (const JournalEntryFile &file : std::as_const(records.files)) {
        if (!records.headers.contains(file))
            unloadable.insert(file.id);
    }
    const MemoPaths memoPaths = liveFiles.isEmpty() ? MemoPaths() : openJournalMemoPaths();

    // 10. Input fingerprint.
    QStringList lines{m_store.drawingPreview() ? QStringLiteral("open-journal-1-svg")
                                               : QStringLiteral("open-journal-1")};
    for (const JournalEntryFile &file : liveFiles) {
        if (const auto path = notePaths.constFind(file.id); path != notePaths.constEnd())
            lines << *path << file.filename;
    }
    QList<std::pair<QString, QString>> memos;
    for (auto it = memoPaths.constBegin(); it != memoPaths.constEnd(); ++it)
        memos.append({it.key(), it.value()});
    std::sort(memos.begin(), memos.end(), [](const auto &a, const auto &b) {
        return a.first + QLatin1Char('\n') + a.second < b.first + QLatin1Char('\n') + b.second;
    });
    for (const auto &[memo, path] : memos)
        lines << memo << path;
    const QString fingerprint = checksum.checksumOfData(lines.join(QLatin1Char('\n')).toUtf8());

    const auto listing = [&]() {
        JournalEntryStore::Contents contents;
        if (records.files.size() == records.headers.size()) {
            contents.files = records.files;
            contents.unreadable = records.unreadable;
        } else {
            contents = m_store.contents();
        }
        return contents;
    };

    // 11. Early stop.
    bool unchanged = oldState.inputFingerprint == fingerprint && rejectedNotes.isEmpty() &&
                     unloadable.isEmpty() && notesOnDisk.size() == oldState.notes.size();
    if (unchanged) {
        for (auto it = notesOnDisk.constBegin(); unchanged && it != notesOnDisk.constEnd(); ++it) {
            const auto published = oldState.notes.constFind(it.key());
            unchanged = published != oldState.notes.constEnd() &&
                        published->digest == checksum.checksumOfData(it.value());
        }
    }
    if (unchanged) {
        for (auto it = oldState.assets.constBegin(); unchanged && it != oldState.assets.constEnd();
             ++it)
            unchanged = fs.exists(mirrorURL(it.key()));
    }
    if (unchanged)
        return {listing(), oldState};

    // 12-13. Publication.
    OpenJournalState state;
    state.inputFingerprint = fingerprint;
    for (const JournalEntryFile &file : liveFiles) {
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

    // 14. Stale notes.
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

    // 15. Stale sidecar files.
    if (rejectedNotes.isEmpty() && unloadable.isEmpty() && liveFiles.size() == state.notes.size()) {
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

    // 16. State file.
    if (state != oldState)
        writeOpenJournalFile(state.encoded(), openJournalURL(stateFilePath()));

    // 17. Contents.
    JournalEntryStore::Contents contents = listing();
    QStringList rejected(rejectedNotes.cbegin(), rejectedNotes.cend());
    std::sort(rejected.begin(), rejected.end(),
              [](const QString &a, const QString &b) { return JournalText::compare(a, b) < 0; });
    for (const QString &path : std::as_const(rejected))
        contents.unreadable.append(openJournalURL(path));
    return {contents, state};
}

} // namespace brivalen
