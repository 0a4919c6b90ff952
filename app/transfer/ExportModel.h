#pragma once

#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalLinks.h"
#include "core/transfer/VaultExporter.h"
#include "core/vault/MemoStore.h"

#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>

namespace brivalen {

class AppEnvironment;
class FileSystemMemoStore;
class JournalEntryStore;
class VaultIdentity;

// What a whole-vault export would copy (the voice memos, the current journal revisions outside
// the trash, the files that could not be read) with an estimate of its size, read on the pool,
// and one export at a time into a folder the user chose: the vault read again, free space
// checked, memos then journal written off the main thread, progress, stop, and a report, a
// failure text or a stop notice. Main thread only.
class ExportModel : public QObject {
    Q_OBJECT
public:
    struct Phase {
        enum class Kind { exporting, finished, failed, ready, cancelled };
        Kind kind = Kind::ready;
        // exporting: completed of total memos dealt with.
        int completed = 0;
        int total = 0;
        // finished: the report.
        VaultExporter::Report report;
        // failed: the text to show.
        QString text;

        static Phase exporting(int completed, int total);
        static Phase finished(VaultExporter::Report report);
        static Phase failed(QString text);
        bool operator==(const Phase &) const = default;
    };

    ExportModel(AppEnvironment &environment, VaultIdentity *vault, QObject *parent = nullptr);
    ~ExportModel() override;

    const Phase &phase() const { return m_phase; }
    bool isExporting() const { return m_phase.kind == Phase::Kind::exporting; }
    // Until the first reading of the vault arrives, the model knows neither what an export would
    // copy nor that there is nothing to copy.
    bool isCounting() const { return !m_counted; }
    const QList<Memo> &memos() const { return m_inventory.memos; }
    const QList<JournalEntryFile> &journalFiles() const { return m_inventory.journalFiles; }
    int unreadableCount() const { return m_inventory.unreadable; }
    // The journal entries and the pages that the export writes, counted as every screen counts
    // them.
    qint64 journalEntries() const { return m_inventory.journalEntries; }
    qint64 journalPages() const { return m_inventory.journalPages; }
    qint64 journalExportBytes() const { return m_inventory.journalExportBytes; }
    // The recorded audio sizes of the memos plus the stored journal revisions with their media.
    qint64 estimatedBytes() const { return m_inventory.estimatedBytes(); }
    VaultIdentity *vault() const { return m_vault; }

    // Takes the inventory and the estimate again on the pool; nothing while exporting. One
    // reading at a time: requests during one fold into one more after it, and a reading begun
    // before the latest request is not shown.
    void refresh();
    // Starts an export into the folder, which reads the vault on the pool first; nothing while
    // exporting.
    void start(const QString &folder);
    // Stops the running export, if any; it ends cancelled (or finished, when it was done).
    void cancel();
    // One progress update of the running export: the count never goes back.
    void applyProgress(const VaultExporter::ProgressUpdate &update);
    // The notes and memos that the links of a Markdown text lead to.
    static QSet<JournalLinkedContent> linkTargets(const QString &markdown);

Q_SIGNALS:
    void phaseChanged();
    void inventoryChanged();

private:
    // What an export would copy, as one reading of the vault found it.
    struct Inventory {
        QList<Memo> memos;
        QList<JournalEntryFile> journalFiles;
        int unreadable = 0;
        qint64 journalExportBytes = 0;
        qint64 journalEntries = 0;
        qint64 journalPages = 0;
        // The current revisions could not be verified: every listed revision file is kept.
        bool journalFailed = false;

        qint64 estimatedBytes() const;
        bool operator==(const Inventory &) const = default;
    };
    struct Outcome;

    // Lists the memos and the journal and reads their sizes; on the pool.
    static Inventory read(const FileSystemMemoStore &memoStore,
                          const JournalEntryStore &journalStore);
    void startReading();
    void applyInventory(Inventory inventory);
    void setPhase(Phase phase);

    AppEnvironment &m_environment;
    VaultIdentity *m_vault;
    Phase m_phase;
    Inventory m_inventory;
    bool m_counted = false;
    // Numbers the requests for a reading; a reading carries the number it began at.
    quint64 m_requests = 0;
    QPointer<QObject> m_reading;
    // The stop flag of the running export, shared with its task.
    std::shared_ptr<std::atomic_bool> m_work;
};

} // namespace brivalen
