#pragma once

#include "app/sync/PairingView.h"
#include "app/sync/SyncController.h"
#include "core/foundation/FileSystem.h"
#include "core/sync/SyncOutcome.h"
#include "core/sync/VaultResolution.h"
#include "core/vault/MemoMetadata.h"

#include <QFutureWatcher>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <functional>
#include <optional>

class QDialog;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;

namespace brivalen {

class SettingsForm;
class SyncJournalView;
class WarningRow;

// The sync page of the settings window: connect a Nextcloud folder, read how the backup stands,
// run a sync or an integrity check by hand, open the history, review the certificate trust and
// the key pinning, disconnect; and the two vault sections (another vault in the remote folder,
// the backup copies of vaults). Everything shown is read from the controller and redrawn when it
// changes; every action is one controller call.
class SyncSettingsView : public QWidget {
    Q_OBJECT
public:
    // The choice of a vault conflict awaiting confirmation.
    struct Resolution {
        SyncVaultResolution choice = SyncVaultResolution::keepLocal;
        SyncVaultConflict conflict;
    };

    // Asks the user for one folder; none when cancelled.
    using FolderChooser = std::function<std::optional<QString>(QWidget *parent)>;

    SyncSettingsView(SyncController &sync, QList<Memo> memos, QWidget *parent = nullptr);

    // The library's memos now: the counts follow the vault while the page is shown.
    void setMemos(const QList<Memo> &memos);

    // Replaces the folder picker of the backup export (tests).
    void setFolderChooser(FolderChooser chooser) { m_chooseFolder = std::move(chooser); }
    // The browser login the pairing sheet runs.
    void setLoginStarter(PairingView::LoginStarter login) { m_login = std::move(login); }
    // The file system the export copies through.
    void setFileSystem(FileSystemPointer fileSystem) { m_fileSystem = std::move(fileSystem); }

    // Texts of the screen, from the controller's state now.
    QString lastSyncText() const;
    QString pendingText() const;
    QStringList runNotes() const;
    QString integrityText() const;
    static QString choiceTitle(SyncVaultResolution choice, const SyncVaultConflict &conflict);
    static QString choiceExplanation(SyncVaultResolution choice, const SyncVaultConflict &conflict);

    // Copies the backup folder into the destination under a temporary name, then moves it to the
    // backup's own name there without replacing anything; the temporary copy never stays. Links
    // are copied as links. Throws FileSystemError.
    static void exportBackup(FileSystem &fileSystem, const QString &backup,
                             const QString &destination);

    // Actions, as the controls run them.
    void showPairing();
    PairingView *pairingView() const { return m_pairing; }
    void openHistory();
    void confirmDisconnect();
    void chooseResolution(SyncVaultResolution choice);
    void applyResolution(const Resolution &resolution);
    void showAlternativeFolder();
    void startExport(const QString &backup);

    bool isExporting() const { return m_exportingBackup; }
    std::optional<QString> backupExportMessage() const { return m_backupExportMessage; }
    SyncJournalView *journalView() const;

Q_SIGNALS:
    // An export ended (its message is set).
    void exportFinished();

private:
    // What the form is built from: a change of any of it builds the form again; the figures of a
    // run (what waits, how far the run is, the last sync) change in place.
    struct Shape {
        SyncPhase phase;
        std::optional<NextcloudAccount> account;
        std::optional<SyncVaultConflict> conflict;
        std::optional<QString> remoteBackup;
        QStringList backups;
        QStringList notes;
        QString integrity;
        bool checking = false;
        bool certificateRefused = false;
        std::optional<QString> trustMessage;
        std::optional<QString> resolutionRefusal;
        bool exporting = false;
        std::optional<QString> exportMessage;
        // The run's progress is counted, with something to count: the bar has a range.
        bool progressCounted = false;
        bool operator==(const Shape &) const = default;
    };
    // How far the run in flight is, when it has counted what waited as it started.
    std::optional<SyncController::RunProgress> runProgress() const;
    Shape shape() const;
    // Builds the form again when its shape changed, else writes the figures that changed. With
    // `backupsMayHaveChanged`, the folder of the vault backups is listed again first.
    void refresh(bool backupsMayHaveChanged);
    void updateFigures();
    void rebuild();
    void addUnpaired();
    void addPaired();
    void addVaultConflict();
    void addBackups();
    void updateAlternativeFolder();
    // Names the memos the last check could not verify, as far as the screen knows them.
    QString unverifiableText(const SyncController::IntegrityFinding &finding) const;

    SyncController &m_sync;
    QList<Memo> m_memos;
    FolderChooser m_chooseFolder;
    PairingView::LoginStarter m_login;
    FileSystemPointer m_fileSystem;

    QStackedWidget *m_stack;
    QPointer<SettingsForm> m_form;
    Shape m_shape;
    QStringList m_backups;
    QPointer<QLabel> m_lastSync;
    QPointer<QLabel> m_pending;
    QPointer<QProgressBar> m_progressBar;
    QPointer<QLabel> m_progressCount;
    QPointer<SyncJournalView> m_journal;
    QPointer<PairingView> m_pairing;
    bool m_integrityOpen = false;
    bool m_advanced = false;
    std::optional<Resolution> m_resolution;
    std::optional<QString> m_resolutionRefusal;
    std::optional<QString> m_backupToExport;
    bool m_exportingBackup = false;
    std::optional<QString> m_backupExportMessage;
    QFutureWatcher<std::optional<QString>> m_export;

    QPointer<QDialog> m_alternative;
    QPointer<QLineEdit> m_alternativeField;
    QPointer<QPushButton> m_alternativeStart;
    QPointer<WarningRow> m_folderError;
};

} // namespace brivalen
