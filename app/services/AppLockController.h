#pragma once

#include "app/services/CoverPresenter.h"
#include "core/vault/AudioProfile.h"
#include "core/vault/PendingRecording.h"
#include "platform/shell/ScenePhase.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace brivalen {

class AppSettings;
class CaptureRequests;
class LocationCapture;
class RecordingController;
class VaultIdentity;
class OwnerAuthenticator;
class SuspendAwareClock;

// The app lock shared by every window: decides from the scene phase when to cover the windows and
// when to lock, covers them, and asks the owner to authenticate before they can be used again.
// Main thread only.
class AppLockController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled NOTIFY isEnabledChanged)
    Q_PROPERTY(bool isLocked READ isLocked NOTIFY isLockedChanged)
    Q_PROPERTY(bool isAuthenticating READ isAuthenticating NOTIFY isAuthenticatingChanged)
    Q_PROPERTY(bool isCapturing READ isCapturing WRITE setCapturing NOTIFY isCapturingChanged)
public:
    using Cover = AppLockCover;

    // What the lock screen needs to record without unlocking; handed over by the library window
    // once its library model exists.
    struct RecordingContext {
        RecordingController *recorder = nullptr;
        VaultIdentity *vault = nullptr;
        LocationCapture *location = nullptr;
        // Receives the finished capture, its quality and the flag the record sheet reports.
        std::function<void(const PendingRecording &, AudioProfile, bool)> onFinish;
    };

    // Reads "eu.orvask.brivalen.appLock": an application started with the lock on starts locked.
    AppLockController(AppSettings &settings, const SuspendAwareClock &clock,
                      OwnerAuthenticator &authenticator, CoverPresenter &covers,
                      CaptureRequests &captureRequests, QObject *parent = nullptr);

    bool isEnabled() const { return m_isEnabled; }
    bool isLocked() const { return m_isLocked; }
    bool isAuthenticating() const { return m_isAuthenticating; }
    std::optional<QString> errorMessage() const { return m_errorMessage; }
    bool isCapturing() const { return m_isCapturing; }
    const std::optional<RecordingContext> &recordingContext() const { return m_recordingContext; }
    void setRecordingContext(std::optional<RecordingContext> context);
    std::optional<Cover> cover() const { return m_cover; }
    // The recording shortcut's mailbox, which the lock screen takes requests from.
    CaptureRequests &captureRequests() const { return m_captureRequests; }
    // When the scene last went to the background, on the suspend-aware clock.
    std::optional<qint64> backgroundedAt() const { return m_backgroundedAt; }
    // False when the owner cannot be authenticated on this machine (the settings switch is then
    // disabled).
    bool canAuthenticate() const;

    void scenePhaseChanged(ScenePhase phase);
    // Switching on asks the owner first; switching off never asks. Neither locks nor unlocks.
    void setEnabled(bool wanted);
    void unlock();
    void authenticate(const QString &reason, std::function<void(bool)> done);
    // After everything was erased: off and unlocked (flags only).
    void resetAfterErase();
    // The lock screen's record sheet went away.
    void finishCapture();
    void setCapturing(bool capturing);

    void showCover(Cover kind);
    void removeCovers();

Q_SIGNALS:
    void isEnabledChanged();
    void isLockedChanged();
    void isAuthenticatingChanged();
    void errorMessageChanged();
    void isCapturingChanged();
    void recordingContextChanged();

private:
    void setLocked(bool locked);
    void setEnabledFlag(bool enabled);
    void setAuthenticating(bool authenticating);
    void setErrorMessage(std::optional<QString> message);
    std::optional<qint64> storedDelaySeconds() const;

    AppSettings &m_settings;
    const SuspendAwareClock &m_clock;
    OwnerAuthenticator &m_authenticator;
    CoverPresenter &m_covers;
    CaptureRequests &m_captureRequests;

    bool m_isEnabled = false;
    bool m_isLocked = false;
    bool m_isAuthenticating = false;
    std::optional<QString> m_errorMessage;
    std::optional<RecordingContext> m_recordingContext;
    bool m_isCapturing = false;
    std::optional<Cover> m_cover;
    std::optional<qint64> m_backgroundedAt;
};

} // namespace brivalen
