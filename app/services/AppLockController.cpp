/*
 * Turns scene phases into lock and cover decisions. Going to the background notes the time and
 * locks at once or leaves the decision to the return, which compares the time away with the stored
 * delay. A locked return queues unlock, which goes through authenticate, and success clears the
 * lock and the covers. A capture on the lock screen holds the covers in place until finishCapture.
 * State changes go through small setters that signal only a real change.
 */
#include "app/services/AppLockController.h"

#include "app/services/AppPreferences.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "platform/shell/OwnerAuthenticator.h"
#include "platform/shell/SuspendAwareClock.h"

#include <QPointer>
#include <QTimer>

namespace brivalen {

AppLockController::AppLockController(AppSettings &settings, const SuspendAwareClock &clock,
                                     OwnerAuthenticator &authenticator, CoverPresenter &covers,
                                     CaptureRequests &captureRequests, QObject *parent)
    : QObject(parent)
    , m_settings(settings)
    , m_clock(clock)
    , m_authenticator(authenticator)
    , m_covers(covers)
    , m_captureRequests(captureRequests)
{
    // The flags are set directly, so starting locked emits no signal; the first cover comes with a
    // call to showCover, such as the one made on a phase change.
    const bool stored = settings.boolean(QLatin1String(AppSettings::appLock));
    m_isEnabled = stored;
    m_isLocked = stored;
}

bool AppLockController::canAuthenticate() const
{
    return m_authenticator.canAuthenticate();
}

std::optional<qint64> AppLockController::storedDelaySeconds() const
{
    // The fallback 0 is the raw value of immediately, so a missing or unreadable delay locks at
    // once. The result always holds a value, which is why callers dereference it unchecked.
    return m_settings.integer(QLatin1String(AppSettings::lockDelay), 0);
}

void AppLockController::scenePhaseChanged(ScenePhase phase)
{
    switch (phase) {
    case ScenePhase::background: {
        m_backgroundedAt = m_clock.nowMilliseconds();
        const auto delay = appLockDelayFromRaw(*storedDelaySeconds());
        // A delay that names no case, such as 61, counts as immediate. With a real delay the app
        // stays unlocked here and gets the privacy cover, and the active phase decides.
        if ((!delay || *delay == AppLockDelay::immediately) && m_isEnabled)
            setLocked(true);
        if (m_isLocked)
            showCover(Cover::lock);
        else if (m_isEnabled)
            showCover(Cover::privacy);
        break;
    }
    case ScenePhase::inactive:
        // No privacy cover is added while the owner is authenticating, nor over an existing lock.
        if (!m_isAuthenticating && m_isEnabled && !m_isLocked)
            showCover(Cover::privacy);
        break;
    case ScenePhase::active: {
        if (m_isEnabled && !m_isLocked && m_backgroundedAt) {
            const auto delay = appLockDelayFromRaw(*storedDelaySeconds());
            if (delay && *delay != AppLockDelay::immediately) {
                // Measured on a clock that counts suspend and ignores clock changes; a negative
                // time can only mean something went wrong, and then the lock is the safe side.
                const qint64 elapsed = m_clock.nowMilliseconds() - *m_backgroundedAt;
                // With oneMinute the limit is 60 * 1000 = 60000 ms: 59999 ms away stays unlocked,
                // 60000 ms locks.
                if (elapsed < 0 || elapsed >= qint64(rawValue(*delay)) * 1000)
                    setLocked(true);
            }
        }
        // Cleared so that a later active phase with no background before it does not measure the
        // same absence again.
        m_backgroundedAt.reset();
        if (m_isLocked) {
            showCover(Cover::lock);
            // A recording request that the lock screen can serve records first; one it cannot
            // serve (nothing handed over a recorder) waits and never holds the password back.
            const bool servedBehindLock =
                m_captureRequests.pending() && m_recordingContext && m_recordingContext->recorder;
            // Runs from the event loop, after this phase has been handled; unlock checks the state
            // again by then, and the timer is dropped if the controller is gone.
            if (!servedBehindLock && !m_isCapturing)
                QTimer::singleShot(0, this, &AppLockController::unlock);
        } else {
            removeCovers();
        }
        break;
    }
    }
}

void AppLockController::showCover(Cover kind)
{
    // A cover already of this kind is only raised, not rebuilt. During a capture the lock cover
    // also stays when the privacy cover is asked for, because closing it would take the lock
    // screen away from under the recording.
    if (m_cover == kind || (m_isCapturing && m_cover == Cover::lock)) {
        m_covers.bringCoversToFront();
        return;
    }
    m_covers.closeCovers();
    m_cover = kind;
    m_covers.coverWindows(kind);
}

// Does nothing during a capture: an unlock that succeeds meanwhile clears the lock flag, and the
// covers go when finishCapture runs.
void AppLockController::removeCovers()
{
    if (m_isCapturing)
        return;
    m_covers.closeCovers();
    m_cover.reset();
}

void AppLockController::authenticate(const QString &reason, std::function<void(bool)> done)
{
    setAuthenticating(true);
    // The answer may come after the controller is destroyed; it is then dropped and done is not
    // called, so callbacks that capture this stay valid.
    QPointer<AppLockController> self(this);
    m_authenticator.authenticate(reason,
                                 [self, done = std::move(done)](OwnerAuthenticationResult result) {
                                     if (!self)
                                         return;
                                     using Outcome = OwnerAuthenticationResult::Outcome;
                                     // Only a failure carries a message; any other outcome short
                                     // of success just reports false.
                                     if (result.outcome == Outcome::failure)
                                         self->setErrorMessage(result.errorMessage);
                                     // Cleared before done runs, so the callback sees
                                     // authentication as over and may start another one.
                                     self->setAuthenticating(false);
                                     done(result.outcome == Outcome::success);
                                 });
}

void AppLockController::unlock()
{
    // Several active phases can each queue an unlock; this keeps a single prompt open and skips
    // one that is no longer needed.
    if (!m_isLocked || m_isAuthenticating)
        return;
    authenticate(tr("Ouvrir Brivalen"), [this](bool success) {
        if (!success)
            return;
        // The message of an earlier failure no longer applies.
        setErrorMessage(std::nullopt);
        setLocked(false);
        removeCovers();
    });
}

// Switching on changes nothing until the owner has authenticated; a refusal leaves both the flag
// and the stored setting as they were.
void AppLockController::setEnabled(bool wanted)
{
    setErrorMessage(std::nullopt);
    if (!wanted) {
        setEnabledFlag(false);
        m_settings.setValue(QLatin1String(AppSettings::appLock), false);
        return;
    }
    authenticate(tr("Activer le verrouillage de Brivalen"), [this](bool success) {
        if (!success)
            return;
        // The flag comes before the setting, so listeners to the settings' changed signal already
        // see the new state.
        setEnabledFlag(true);
        m_settings.setValue(QLatin1String(AppSettings::appLock), true);
    });
}

// Neither writes the settings nor closes covers; the next active phase finds the app unlocked and
// removes them.
void AppLockController::resetAfterErase()
{
    setEnabledFlag(false);
    setLocked(false);
    setErrorMessage(std::nullopt);
}

void AppLockController::finishCapture()
{
    // The capture flag must drop first, or removeCovers would return early. If the app is still
    // locked, the lock cover stays.
    setCapturing(false);
    if (!m_isLocked)
        removeCovers();
}

void AppLockController::setRecordingContext(std::optional<RecordingContext> context)
{
    // Only going from none to none counts as unchanged: a context holds a std::function, which
    // cannot be compared, so any other call signals.
    if (!context && !m_recordingContext)
        return;
    m_recordingContext = std::move(context);
    Q_EMIT recordingContextChanged();
}

void AppLockController::setCapturing(bool capturing)
{
    if (capturing == m_isCapturing)
        return;
    m_isCapturing = capturing;
    Q_EMIT isCapturingChanged();
}

void AppLockController::setLocked(bool locked)
{
    if (locked == m_isLocked)
        return;
    m_isLocked = locked;
    Q_EMIT isLockedChanged();
}

void AppLockController::setEnabledFlag(bool enabled)
{
    if (enabled == m_isEnabled)
        return;
    m_isEnabled = enabled;
    Q_EMIT isEnabledChanged();
}

void AppLockController::setAuthenticating(bool authenticating)
{
    if (authenticating == m_isAuthenticating)
        return;
    m_isAuthenticating = authenticating;
    Q_EMIT isAuthenticatingChanged();
}

void AppLockController::setErrorMessage(std::optional<QString> message)
{
    // The same text twice in a row sends no second signal; setEnabled clears the message first, so
    // a repeated failure there is signalled again.
    if (message == m_errorMessage)
        return;
    m_errorMessage = std::move(message);
    Q_EMIT errorMessageChanged();
}

} // namespace brivalen
