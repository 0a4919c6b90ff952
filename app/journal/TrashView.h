#pragma once

#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalEntryStore.h"
#include "core/vault/MemoMetadata.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QLabel;
class QListWidget;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace brivalen {

class AppEnvironment;
class SyncControl;
class TrashModel;
class WarningRow;

// The "Corbeille" sheet: the trashed journal entries and voice memos, restoring a memo, and
// emptying the whole trash for good (the journal store records what it removes so that the next
// sync removes it from the server too).
class TrashView : public QDialog {
    Q_OBJECT
public:
    // The journal half comes from journal browsing: which revision file stands for each trashed
    // entry (called on the pool, with the journal's listing), and the section that lists them and
    // opens their detail (where they are restored).
    struct JournalHalf {
        std::function<QList<JournalEntryFile>(const JournalEntryStore &,
                                              const QList<JournalEntryFile> &)>
            trashedFiles;
        std::function<QWidget *(const QList<JournalEntryFile> &, std::function<void()> onChanged,
                                QWidget *parent)>
            section;
    };

    TrashView(AppEnvironment &environment, SyncControl &sync, JournalHalf journal = {},
              QWidget *parent = nullptr);
    ~TrashView() override;

    // Called on the main thread once a purge has ended, also when the sheet was closed while it
    // ran (the window reads the vault again then).
    void setAfterPurge(std::function<void()> afterPurge) { m_afterPurge = std::move(afterPurge); }

    TrashModel &model() const { return *m_model; }
    const QList<JournalEntryFile> &journalFiles() const { return m_journalFiles; }
    bool isPurging() const { return m_purging; }
    // Whether a reading of the trash is shown yet (until then the sheet says neither what it
    // holds nor that it is empty).
    bool hasRead() const { return m_hasRead; }

    // Reads the trash again on the pool; the reading is shown when it arrives unless it began
    // before a later request or a restore, which a reading after it answers. One reading at a
    // time: requests during one fold into one more after it.
    void refresh();
    // Runs the open-journal pass off the main thread, then reads the trash again; emits
    // journalPublished once that reading is shown. The pass, like a purge, is one of the journal
    // writers that an erase waits for, and ends on its own when the sheet closes first.
    void publishThenLoadJournal();
    // Asks "Vider la corbeille ?"; the dialog's "Vider maintenant" empties the trash.
    void confirmPurge();
    void emptyTrash();
    QString memoTitle(const Memo &memo) const;

Q_SIGNALS:
    void purgeFinished();
    void journalPublished();
    // A reading is shown, and no request came after it began.
    void refreshed();

public Q_SLOTS:
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;

private:
    struct Reading;
    void startReading();
    void applyReading(const Reading &reading);
    void updateView();
    void finishPurge();
    void setJournalFiles(const QList<JournalEntryFile> &files);

    AppEnvironment &m_environment;
    SyncControl &m_sync;
    JournalHalf m_journal;
    std::function<void()> m_afterPurge;
    TrashModel *m_model;
    QList<JournalEntryFile> m_journalFiles;
    bool m_purging = false;
    // Numbers the requests for a reading; a reading carries the number it began at.
    quint64 m_requests = 0;
    QPointer<QObject> m_reading;
    bool m_hasRead = false;

    QWidget *m_content;
    WarningRow *m_warning;
    QVBoxLayout *m_journalSlot;
    QPointer<QWidget> m_journalSection;
    QWidget *m_purgeSection;
    QPushButton *m_purge;
    QLabel *m_propagation;
    QListWidget *m_list;
    QWidget *m_empty;
    QWidget *m_progress;
    QLabel *m_progressText;
};

} // namespace brivalen
