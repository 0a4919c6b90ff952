#pragma once

#include "app/services/JournalWriters.h"
#include "app/transfer/EraseSyncControl.h"
#include "core/journal/EraseInventory.h"

#include <QDialog>
#include <QPointer>

#include <functional>
#include <optional>

class QLabel;
class QPushButton;
class QVBoxLayout;

namespace brivalen {

class AppEnvironment;
class AppLockController;
class LocationCapture;
class PlaybackController;
class RecordingController;
class SettingsForm;
class VaultIdentity;

// The sheet "Tout supprimer": what an erase removes, what lies out of its reach, then, once
// confirmed, the remote vault folder first and everything on this device second. A refusal of
// the server removes nothing and offers to retry, to erase this device only, or to cancel; a
// failure on the device keeps the sheet open with what is left.
class EraseEverythingView : public QDialog {
    Q_OBJECT
public:
    struct Phase {
        enum class Kind { failed, ready, erasingServer, erasingDevice };
        Kind kind = Kind::ready;
        QString text;
        bool operator==(const Phase &) const = default;
    };

    struct Services {
        AppEnvironment *environment = nullptr;
        VaultIdentity *vault = nullptr;
        EraseSyncControl *sync = nullptr; // none: no Nextcloud connection to erase
        AppLockController *appLock = nullptr;
        LocationCapture *location = nullptr;
        PlaybackController *playback = nullptr;
        RecordingController *recorder = nullptr;
        // Resets the calendars and removes the calendar and Nextcloud passwords from the keyring,
        // then calls its argument on the main thread, from the event loop, with the keyring's
        // refusal or none.
        std::function<void(std::function<void(std::exception_ptr)>)> resetCredentials;
    };

    explicit EraseEverythingView(Services services, QWidget *parent = nullptr);

    const Phase &phase() const { return m_phase; }
    // Absent while the vault is being counted and when it could not be counted.
    const std::optional<VaultEraser::Inventory> &inventory() const { return m_inventory; }
    // Until a reading of the vault arrives, the sheet has no figures to erase on.
    bool isCounting() const { return m_counting; }
    std::optional<QString> serverRefusal() const { return m_serverRefusal; }
    bool canStart() const;

    // Counts the vault again on the pool, the figures shown so far dropped meanwhile. One reading
    // at a time: requests during one fold into one more after it, and a reading begun before the
    // latest request is not shown.
    void loadInventory();
    // Runs the whole erase; the server step is skipped without an account or when deviceOnly.
    void erase(bool deviceOnly);
    // The texts of the two lists (each with its symbol name), from the inventory and the account.
    QList<std::pair<QString, QString>> deletionRows() const;
    QList<std::pair<QString, QString>> outOfReachRows() const;
    QString serverRefusalMessage(const std::exception &error) const;

    void reject() override;

Q_SIGNALS:
    void phaseChanged();
    // The refusal alert is about to open (tests answer it).
    void refusalShown();
    // A reading of the vault arrived, counted or not.
    void inventoryChanged();

private:
    bool isErasing() const;
    void startReading();
    void setPhase(Phase phase);
    void eraseDevice();
    void eraseDeviceSteps();
    void eraseFiles();
    void removeFiles();
    void holdQuit();
    void eraseFailed(const QString &text);
    void eraseIncomplete(const QString &description);
    void showRefusal();
    void confirm();
    void rebuild();
    QString hostText() const;

    Services m_services;
    std::optional<VaultEraser::Inventory> m_inventory;
    bool m_counting = false;
    // Numbers the requests for a reading; a reading carries the number it began at.
    quint64 m_requests = 0;
    QPointer<QObject> m_reading;
    Phase m_phase;
    bool m_holdsQuit = false;
    std::shared_ptr<JournalWriters::Run> m_removal;
    // What a quit begun during the erase calls once the erase ended.
    std::function<void()> m_quitDone;
    std::optional<QString> m_serverRefusal;
    QVBoxLayout *m_layout;
    SettingsForm *m_form = nullptr;
    QWidget *m_overlay;
    QLabel *m_overlayText;
    QPushButton *m_cancel;
};

} // namespace brivalen
