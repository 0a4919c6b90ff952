#pragma once

#include "core/foundation/CancellationError.h"
#include "core/foundation/WallClock.h"
#include "core/journal/JournalEntryStore.h"
#include "core/notes/JournalRevisionRecords.h"
#include "core/notes/OpenJournalDocument.h"
#include "core/notes/OpenJournalState.h"

#include <QHash>
#include <QMap>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QUuid>

#include <memory>
#include <optional>

namespace brivalen {

// The open-journal mirror of one journal store: the whole journal as Markdown notes in "Journal"
// and "Notes" with their sidecar files in "Médias" and "Canevas", all in the vault root beside
// "entries". It publishes live entries as notes, takes notes edited outside back as revisions and
// keeps what it wrote in ".brivalen/open-journal.json". Every path it forms from a note, a link,
// the state file or a folder listing is checked to stay inside the mirror: no empty, "." or ".."
// component, no backslash or control character, no symbolic link on the way, and (outside the
// hidden state folder) no hidden component. Folders are created 0700 and files 0600.
class OpenJournalMirror {
public:
    static constexpr qint64 maximumNoteBytes = OpenJournalDocument::maximumNoteBytes;
    static constexpr qint64 maximumStateBytes = OpenJournalState::maximumFileBytes;
    static constexpr uint folderMode = 0700;
    static constexpr uint fileMode = 0600;

    static const QString &stateFilePath(); // ".brivalen/open-journal.json"
    static const QString &mediaFolder();   // "Médias"
    static const QString &canvasFolder();  // "Canevas"

    // The media lines of a note and the photo names to rewrite in its text.
    struct Media {
        QHash<QString, QString> photoLinks;
        QStringList lines;
    };

    // The result of a publication pass.
    struct Result {
        JournalEntryStore::Contents contents;
        OpenJournalState state;
    };

    using NotePaths = QHash<QUuid, QString>;   // entry -> note path
    using MemoPaths = QHash<QString, QString>; // memo ULID -> vault-relative audio path
    using NoteIDs = QHash<QString, QUuid>;     // note path -> entry

    explicit OpenJournalMirror(const JournalEntryStore &store,
                               std::shared_ptr<const WallClock> clock = {},
                               CancellationCheck isCancelled = {});

    const JournalEntryStore &store() const { return m_store; }
    QString vaultRoot() const;

    // Installs the publication pass as the journal store's open-journal pass.
    static void install();

    // Guarded file access ------------------------------------------------------------------

    // The location of a vault-relative path; throws JournalEntryError::invalidFilename for an
    // empty, ".", ".." component, a backslash, a control character or a symbolic link on the way.
    QString openJournalURL(const QString &path) const;
    // The same, and the path must lie in a mirror folder ("Journal", "Notes", "Médias",
    // "Canevas") without any hidden component: for every path read from a note, a link or a
    // state file.
    QString mirrorURL(const QString &path) const;
    static bool isMirrorPath(const QString &path);
    // Nothing when no file is there; throws JournalEntryError::tooLarge for anything but a plain
    // regular file within the limit.
    std::optional<QByteArray> readOpenJournalFile(const QString &location, qint64 limit) const;
    // Creates missing folders 0700 and writes the bytes atomically into a 0600 file.
    void writeOpenJournalFile(const QByteArray &bytes, const QString &location) const;
    // Removes what interrupted atomic writes left in the folders the mirror writes (its four
    // folders, all the way down, and the folder of its state file): hidden files named "." +
    // name + "." + 8 hexadecimal digits + ".tmp", nothing else.
    void removeInterruptedWrites() const;
    // The note paths under "Notes" and "Journal", in path order; hidden items and symbolic links
    // are skipped.
    QStringList scanOpenJournalNotes() const;
    static NotePaths openJournalPaths(const JournalRevisionRecords &records);
    // The same from the current and live files of the records (as JournalRevisionRecords gives
    // them).
    static NotePaths openJournalPaths(const JournalRevisionRecords &records,
                                      const QList<JournalEntryFile> &current,
                                      const QList<JournalEntryFile> &live);
    // A folder entry's file-name component.
    static QString openJournalFolderName(const QString &title);
    QString openJournalDigest(const QByteArray &bytes, const QString &path) const;
    static void indexOpenJournalEntry(const JournalEntryFile &file, const JournalEntry &entry,
                                      JournalRevisionRecords &records);
    MemoPaths openJournalMemoPaths() const;
    static std::optional<QUuid> openJournalRevisionID(const QString &name);

    // Sidecar files ---------------------------------------------------------------------------

    QString openJournalAssetPath(const QByteArray &data, const QString &name,
                                 const QString &folder) const;
    // Writes the entry's sidecar files (an existing one is kept only when its bytes match the
    // digest in its name) and returns the photo links and media lines of its note.
    Media writeOpenJournalMedia(const JournalEntry &entry, const QString &notePath,
                                const NotePaths &notePaths, const MemoPaths &memoPaths,
                                QMap<QString, QString> &assets) const;

    // Links -------------------------------------------------------------------------------------

    // The entry text with note and memo links turned into relative paths and photo names into
    // sidecar links.
    static QString publishedBody(const QString &text, const QString &notePath,
                                 const NotePaths &notePaths, const MemoPaths &memoPaths,
                                 const QHash<QString, QString> &photoLinks);
    QString restoreOpenJournalLinks(const QString &body, const QString &notePath,
                                    const std::optional<QString> &declaredPath,
                                    const NoteIDs &noteIDs, const JournalEntry *baseEntry) const;
    std::optional<QString> resolveOpenJournalLink(const QString &destination,
                                                  const QString &notePath) const;
    QStringList openJournalLinkCandidates(const QString &destination, const QString &notePath,
                                          const std::optional<QString> &declaredPath) const;
    static std::optional<QString> openJournalWikiTarget(const QString &target,
                                                        const NoteIDs &noteIDs);

    // Import -----------------------------------------------------------------------------------

    bool importOpenJournalNote(const QByteArray &noteBytes, const QString &path,
                               const NoteIDs &noteIDs,
                               const std::optional<OpenJournalPublication> &publication,
                               JournalRevisionRecords &records,
                               const QSet<QString> &purgedNames) const;
    JournalDocument openJournalFolders(const QString &path, JournalRevisionRecords &records) const;
    bool trashRemovedOpenJournalNote(const QString &revisionName,
                                     JournalRevisionRecords &records) const;
    std::optional<QString>
    openJournalRevisionName(const QByteArray &noteBytes, const QString &path,
                            const QHash<QString, JournalEntryFile> &byFingerprint) const;

    // Publication ------------------------------------------------------------------------------

    NoteIDs openJournalNoteIDs(const QMap<QString, QByteArray> &notesOnDisk,
                               const JournalRevisionRecords &records) const;
    // Holds the store's lock for the whole pass.
    Result refreshOpenJournal() const;

private:
    // What the scan found of the notes: the bytes read and their checksums, the notes left unread
    // (in path order) because their file facts are those the last pass recorded, the facts taken
    // before reading, and the notes set apart.
    struct NotesOnDisk {
        QMap<QString, QByteArray> bytes;
        QMap<QString, QString> digests;
        QStringList unread;
        QMap<QString, OpenJournalNoteFile> files;
        QSet<QString> rejected;
    };
    // What a publication is computed from, taken from the records as they are.
    struct PublicationInputs {
        NotePaths notePaths;
        QList<JournalEntryFile> liveFiles;
        QSet<QUuid> unloadable;
        MemoPaths memoPaths;
        QString fingerprint;
    };

    // What one scan over many notes found sound: the folders, by location, and the folder of the
    // last note located, by path and location, whose next notes need only their own name
    // examined.
    struct SoundFolders {
        QSet<QString> locations;
        QString lastFolder;
        QString lastFolderLocation;
    };

    QDateTime now() const;
    void checkCancelled() const;
    // openJournalURL() and mirrorURL(), also giving the status of the path's last component
    // (nothing when nothing is there). Folders found sound are added to soundFolders, when
    // given, and not examined again; then, asked for no status, a path in the folder of the last
    // one is not examined at all, and the caller must examine its last component.
    QString openJournalLocation(const QString &path, std::optional<FileStatus> *last,
                                SoundFolders *soundFolders = nullptr) const;
    QString mirrorLocation(const QString &path, std::optional<FileStatus> *status,
                           SoundFolders *soundFolders = nullptr) const;
    // After a note's removal, removes the folders of its path that it left empty, from the
    // deepest up, leaving the mirror folder itself and any folder that holds anything.
    void removeEmptiedFolders(const QString &notePath) const;
    // What the last pass recorded, without the paths that are not the mirror's.
    OpenJournalState readState(qint64 passStart) const;
    // Writes the state file; the next read takes the state from memory while the bytes are those.
    void writeState(const OpenJournalState &state) const;
    void readNote(const QString &path, NotesOnDisk &notes) const;
    NotesOnDisk readOpenJournalNotes(const QStringList &scanned,
                                     const OpenJournalState &oldState) const;
    void readUnreadNotes(NotesOnDisk &notes) const;
    bool holdsOnlyPublishedNotes(const NotesOnDisk &notes, const OpenJournalState &oldState,
                                 const JournalRevisionRecords &records) const;
    static QMap<QString, OpenJournalNoteFile> settledNoteFiles(const NotesOnDisk &notes,
                                                               const OpenJournalState &oldState,
                                                               const OpenJournalState &state,
                                                               qint64 passStart);
    PublicationInputs publicationInputs(const JournalRevisionRecords &records) const;
    bool stopsEarly(const NotesOnDisk &notes, const OpenJournalState &oldState,
                    const PublicationInputs &inputs) const;
    Result finishEarly(const NotesOnDisk &notes, const OpenJournalState &oldState,
                       const JournalRevisionRecords &records, qint64 passStart) const;
    JournalEntryStore::Contents storeListing(const JournalRevisionRecords &records) const;
    QString assetLink(const QString &notePath, const QString &assetPath) const;
    void writeAsset(const QByteArray &bytes, const QString &name, const QString &folder,
                    const QString &notePath, QMap<QString, QString> &assets, QString &link) const;
    Result runPass() const;

    const JournalEntryStore &m_store;
    std::shared_ptr<const WallClock> m_clock;
    CancellationCheck m_isCancelled;
};

// A file-name component made from a title: the nine forbidden characters and control characters
// become "-", spaces, tabs, "." and "#" are trimmed at both ends, at most 50 characters and 100
// UTF-8 bytes are kept, and an empty result reads "Sans titre".
QString openJournalFileName(const QString &title);
// The relative, percent-encoded link from one vault-relative path to another.
QString openJournalRelativeLink(const QString &from, const QString &to);
// A wiki-link target names a path by its file name or full path, with or without extension.
bool openJournalPathMatchesName(const QString &path, const QString &target);

} // namespace brivalen
