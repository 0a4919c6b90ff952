#pragma once

#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalLinks.h"
#include "core/transfer/VaultExporter.h"
#include "core/vault/MemoStore.h"

#include <QList>
#include <QObject>
#include <QSet>
#include <QString>

#include <atomic>
#include <memory>

namespace brivalen {

class AppEnvironment;
class VaultIdentity;

// What a whole-vault export would copy (the voice memos, the current journal revisions outside
// the trash, the files that could not be read) with an estimate of its size, and one export at a
// time into a folder the user chose: free space checked, memos then journal written off the main
// thread, progress, stop, and a report, a failure text or a stop notice. Main thread only.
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
    const QList<Memo> &memos() const { return m_memos; }
    const QList<JournalEntryFile> &journalFiles() const { return m_journalFiles; }
    int unreadableCount() const { return m_unreadableCount; }
    // The journal entries and the pages that the export writes, counted as every screen counts
    // them.
    qint64 journalEntries() const { return m_journalEntries; }
    qint64 journalPages() const { return m_journalPages; }
    qint64 journalExportBytes() const { return m_journalExportBytes; }
    // The recorded audio sizes of the memos plus the stored journal revisions with their media.
    qint64 estimatedBytes() const;
    VaultIdentity *vault() const { return m_vault; }

    // Takes the inventory and the estimate again; nothing while exporting.
    void refresh();
    // Starts an export into the folder; nothing while exporting.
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
    void setPhase(Phase phase);

    AppEnvironment &m_environment;
    VaultIdentity *m_vault;
    Phase m_phase;
    QList<Memo> m_memos;
    QList<JournalEntryFile> m_journalFiles;
    int m_unreadableCount = 0;
    qint64 m_journalExportBytes = 0;
    qint64 m_journalEntries = 0;
    qint64 m_journalPages = 0;
    // The stop flag of the running export, shared with its task.
    std::shared_ptr<std::atomic_bool> m_work;
};

} // namespace brivalen
