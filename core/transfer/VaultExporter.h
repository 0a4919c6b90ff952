#pragma once

#include "core/foundation/CancellationError.h"
#include "core/foundation/FileSystem.h"
#include "core/vault/MemoMetadata.h"
#include "hashing/ChecksumProvider.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QTimeZone>

#include <functional>
#include <memory>

namespace brivalen {

// Writes a plain, unencrypted copy of the vault's voice memos into a new dated folder of a folder
// the user chose: per memo its audio (copied as it is, never read into memory) and its metadata,
// side by side in the folder of its local recording month, then "index.csv" and "LISEZMOI.txt".
// Never writes over a file; one memo's failure never stops the others.
// The journal entries and the pages exported beside the memos, as the read-me states them.
struct ExportedJournalCounts {
    qint64 entries = 0;
    qint64 pages = 0;
    bool operator==(const ExportedJournalCounts &) const = default;
};

class VaultExporter {
public:
    struct ProgressUpdate {
        int completed = 0;
        int total = 0;
        bool operator==(const ProgressUpdate &) const = default;
    };
    // Why a memo was not exported: unreadable (with the description of the error) or its audio
    // file missing.
    struct FailureReason {
        enum class Kind { unreadable, audioMissing };
        Kind kind = Kind::unreadable;
        QString text;

        static FailureReason unreadable(const QString &text) { return {Kind::unreadable, text}; }
        static FailureReason audioMissing() { return {Kind::audioMissing, {}}; }
        bool operator==(const FailureReason &) const = default;
    };
    struct Failure {
        MemoID id;
        FailureReason reason;
        bool operator==(const Failure &) const = default;
    };
    using JournalCounts = ExportedJournalCounts;
    struct Report {
        // The journal entries and the pages written beside the memos.
        int journalExported = 0;
        int pagesExported = 0;
        QString folder;
        int exported = 0;
        QList<Failure> failures;
        qint64 audioBytes = 0;
        // The bytes of the journal's recordings written beside the memos' audio.
        qint64 journalAudioBytes = 0;
        // The exported audio of each memo, relative to the export folder ("2024/05/... .m4a").
        QHash<MemoID, QString> memoPaths;
        bool operator==(const Report &) const = default;
    };
    // One exported memo: its audio's path in the export folder and its metadata as written.
    struct Row {
        QString path;
        MemoMetadata metadata;
        bool operator==(const Row &) const = default;
    };
    using ProgressCallback = std::function<void(const ProgressUpdate &)>;

    VaultExporter(std::shared_ptr<const ChecksumProvider> checksum, QTimeZone timeZone,
                  FileSystemPointer fileSystem = {});

    const QTimeZone &timeZone() const { return m_timeZone; }

    // Creates the export folder in the parent folder and exports the memos in date order,
    // reporting progress once before the first memo and after each. Throws the folder's creation
    // error, CancellationError (checked before each memo; the files written stay, no index is
    // written) or the write error of the index or the read-me. The read-me also states the
    // journal's counts.
    Report exportMemos(const QList<Memo> &memos, const QString &parentFolder,
                       const QDateTime &exportDate, const ProgressCallback &progress = {},
                       const CancellationCheck &isCancelled = {},
                       const JournalCounts &journal = {}) const;

    // Refuses an export whose estimate the folder's volume cannot hold (an equal amount passes);
    // a volume that does not tell goes on. Throws NotEnoughSpace.
    void requireSpace(const QString &folder, qint64 neededBytes) const;

    // The first free candidate of the dated folder's names, created (default permissions).
    QString makeExportFolder(const QString &parentFolder, const QDateTime &exportDate) const;
    // One memo into its month folder; the used names of each month folder are updated (a name
    // stays taken even when the memo then fails, but for a missing audio). A month in the used
    // names is one whose folder this export made. Throws Failed, or any other error.
    Row exportMemo(const Memo &memo, const QString &exportFolder,
                   QHash<QString, QSet<QString>> &usedNames) const;
    // The extension of a memo's exported audio: that of its audio file, else "wav" for the
    // archive codec and "m4a" for any other.
    static QString audioExtension(const MemoMetadata &metadata);

    // The texts written at the top of the export folder.
    static QString indexCSV(const QList<Row> &rows, const QTimeZone &timeZone);
    static QString readme(const QDateTime &exportDate, const QTimeZone &timeZone, int exported,
                          int failed, const JournalCounts &journal = {});
    // One line of the index: the fields quoted where needed, joined with ",", then CR LF.
    static QString csvRow(const QStringList &fields);
    static QString csvField(const QString &field);
    // A text field of the user's (title, tags, note) that a spreadsheet would take for a formula
    // gets a leading apostrophe.
    static QString inertField(const QString &field);

    // The failure of one memo, thrown by exportMemo.
    class Failed : public DescribedError {
    public:
        explicit Failed(FailureReason reason);
        const FailureReason &reason() const { return m_reason; }
        QString description() const override;

    private:
        FailureReason m_reason;
    };

    class NotEnoughSpace : public DescribedError {
    public:
        NotEnoughSpace(qint64 needed, qint64 available);
        qint64 needed() const { return m_needed; }
        qint64 available() const { return m_available; }
        // "Pas assez de place : l'export demande environ …, il en reste …."
        QString description() const override;

    private:
        qint64 m_needed;
        qint64 m_available;
    };

private:
    void removeQuietly(const QString &path) const;

    std::shared_ptr<const ChecksumProvider> m_checksum;
    QTimeZone m_timeZone;
    FileSystemPointer m_fileSystem;
    // Taken when the export starts: the user's creation mask then.
    FileSystem::ExportModes m_modes;
};

} // namespace brivalen
