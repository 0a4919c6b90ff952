#pragma once

#include "core/journal/JournalEntryStore.h"
#include "core/vault/FileSystemMemoStore.h"
#include "core/vault/VaultStatistics.h"

#include <QFutureWatcher>
#include <QList>
#include <QPointer>
#include <QWidget>

#include <optional>

class QStackedLayout;
class QVBoxLayout;

namespace brivalen {

class AppEnvironment;
class SettingsForm;
class SyncController;

// What the vault overview counts: the memos and their statistics, and the journal's live entries,
// pages, audio, bytes and trash. Read in full from the stores, off the main thread.
struct VaultOverviewFigures {
    VaultStatistics statistics;
    QList<Memo> memos;
    qint64 unreadableCount = 0;
    // Absent when the journal could not be read in full.
    std::optional<qint64> journalCount;
    qint64 pageCount = 0;
    qint64 journalAudioDuration = 0; // milliseconds
    qint64 journalBytes = 0;
    qint64 journalTrashCount = 0;
    // What the vault's files take on disk, everything in its folder (trash, revisions,
    // attachments); absent when the folder could not be measured.
    std::optional<qint64> vaultBytes;

    static VaultOverviewFigures compute(const JournalEntryStore &journal,
                                        const FileSystemMemoStore &memos,
                                        const QString &vaultRoot = {});
};

// "État du coffre": what the local vault holds (memos, journal entries and pages, their length and
// size, the first memo, unreadable files, the two trashes) and how its backup stands. The figures
// are computed off the main thread when the screen is built and again after every sync run that
// changed the vault; a progress indicator stands in until the first ones arrive.
class VaultOverviewView : public QWidget {
    Q_OBJECT
public:
    VaultOverviewView(AppEnvironment &environment, SyncController &sync, QWidget *parent = nullptr);
    ~VaultOverviewView() override;

    // Hours, minutes and seconds with abbreviated units, at most two of them, zeros left out.
    static QString durationText(qint64 milliseconds);

    const std::optional<VaultOverviewFigures> &figures() const { return m_figures; }
    // Recomputes the figures; a request while one runs is served once it ends.
    void refresh();
    // Opens the vault's root folder in the file manager.
    void openVaultFolder();

Q_SIGNALS:
    // New figures are shown.
    void figuresChanged();

private:
    void rebuild();
    void applyFigures();

    AppEnvironment &m_environment;
    SyncController &m_sync;
    std::optional<VaultOverviewFigures> m_figures;
    QFutureWatcher<VaultOverviewFigures> m_watcher;
    bool m_refreshAgain = false;
    QStackedLayout *m_pages;
    QWidget *m_progress;
    QPointer<SettingsForm> m_form;
};

} // namespace brivalen
