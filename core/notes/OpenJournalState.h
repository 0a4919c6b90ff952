#pragma once

#include <QByteArray>
#include <QMap>
#include <QString>

#include <algorithm>
#include <optional>

namespace brivalen {

struct FileStatus;

// One note the last publication wrote or confirmed: the revision it was rendered from and the
// SHA-256 of its exact bytes.
struct OpenJournalPublication {
    QString revision;
    QString digest;
    bool operator==(const OpenJournalPublication &) const = default;
};

// What the file system said of a note whose bytes a pass found equal to its publication: size,
// modification and status-change times in nanoseconds, inode. While all four stay the same, a
// later pass takes the note as unchanged without reading it.
struct OpenJournalNoteFile {
    // Within this margin before now, a file may still change inside the timestamp tick its facts
    // were taken in, leaving size, times and inode as they were: such facts are not kept.
    static constexpr qint64 settlingNanoseconds = 2000000000;

    qint64 size = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 changedNanoseconds = 0;
    quint64 inode = 0;

    static OpenJournalNoteFile of(const FileStatus &status);
    // The system's time in nanoseconds, the clock file times are taken from (not an injected
    // clock, which dates revisions).
    static qint64 clockNanoseconds();
    // Whether the file last changed early enough before the given time for its facts to be kept.
    bool isSettled(qint64 nowNanoseconds) const
    {
        return std::max(modifiedNanoseconds, changedNanoseconds) <
               nowNanoseconds - settlingNanoseconds;
    }
    // "size:modified:changed:inode" in decimal; nothing for any other text.
    QString text() const;
    static std::optional<OpenJournalNoteFile> fromText(const QString &text);

    bool operator==(const OpenJournalNoteFile &) const = default;
};

// What the last publication pass wrote, kept in ".brivalen/open-journal.json": the fingerprint of
// its inputs, the notes by vault-relative path and the sidecar files by path with their digests,
// and the file facts of the published notes that were settled on disk ("noteFiles", absent from
// older files, which read as having none).
struct OpenJournalState {
    static constexpr qint64 maximumFileBytes = 33554432;

    std::optional<QString> inputFingerprint;
    QMap<QString, OpenJournalPublication> notes;
    QMap<QString, QString> assets;
    QMap<QString, OpenJournalNoteFile> noteFiles;

    bool isEmpty() const { return !inputFingerprint && notes.isEmpty() && assets.isEmpty(); }

    // Compact JSON, keys sorted, every slash escaped, no schema version.
    QByteArray encoded() const;
    // Any JSON of that shape ("notes" and "assets" required); nothing for anything else. File
    // facts that do not read as such are left out: the note is then simply read again.
    static std::optional<OpenJournalState> decode(const QByteArray &bytes);

    bool operator==(const OpenJournalState &) const = default;
};

} // namespace brivalen
