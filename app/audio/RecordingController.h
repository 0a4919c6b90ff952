#pragma once

#include "app/audio/AudioSessionController.h"
#include "core/audio/AudioRecorder.h"
#include "core/foundation/WallClock.h"
#include "core/vault/PendingRecording.h"

#include <QObject>
#include <QPointer>
#include <QTimer>

#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

// The one recorder of voice memos: raw PCM into ".pending" with its sidecar from the first
// moment, a level meter, pauses, markers, a place, and a guard of the disk's free space.
class RecordingController : public QObject {
    Q_OBJECT
    Q_PROPERTY(State state READ state NOTIFY stateChanged)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(float level READ level NOTIFY levelChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    // `starting` covers the wait for the microphone permission: no second start can begin.
    enum class State { idle, starting, recording, paused, finalizing };
    Q_ENUM(State)

    class RecordingError : public DescribedError {
    public:
        enum class Case { notEnoughSpace, recorderRefused, busy, vaultBeingReplaced };
        explicit RecordingError(Case which, qint64 minutesAvailable = 0, QString reason = {});
        Case which() const { return m_case; }
        qint64 minutesAvailable() const { return m_minutes; }
        QString description() const override;

    private:
        Case m_case;
        qint64 m_minutes;
        QString m_reason;
    };

    using FreeSpace = std::function<std::optional<qint64>(const QString &path)>;
    // The free bytes for the volume of a path (QStorageInfo), absent when unknown.
    static std::optional<qint64> volumeFreeSpace(const QString &path);
    // The level meters' scale, from an average power in decibels: -50 dB and below show
    // nothing, 0 dB fills the meter.
    static float meterLevel(float averagePower);

    RecordingController(PendingRecordingScanner scanner,
                        std::shared_ptr<AudioSessionController> session,
                        std::shared_ptr<const WallClock> clock, AudioRecorderFactory recorders,
                        FreeSpace freeSpace = volumeFreeSpace, QObject *parent = nullptr);
    ~RecordingController() override;

    State state() const { return m_state; }
    double elapsed() const { return m_elapsed; }
    float level() const { return m_level; }
    // Why the last capture stopped, in the language in force; empty when nothing stopped it.
    QString errorMessage() const;
    const std::optional<PendingRecording> &current() const { return m_current; }
    const std::optional<PendingRecording> &stoppedForLackOfSpace() const { return m_spaceStop; }
    // The sheet takes the stopped capture and clears the field.
    std::optional<PendingRecording> takeStoppedForLackOfSpace();

    using StartResult =
        std::function<void(const PendingRecording *capture, const std::exception_ptr &error)>;
    // Begins a capture for a requester (the record sheet; may be null). Refused unless idle.
    // When the requester is gone by the time the permission is answered, nothing is recorded
    // and `done` is not called; otherwise `done` is called once: with the capture, or with the
    // error (errorDescription() tells it in the language in force).
    void start(AudioProfile profile, QObject *requester, StartResult done);
    // Keeps the recorder from starting while sync replaces the vault folder: granted only while
    // idle (false otherwise, and nothing is held). A start meanwhile is refused with the reason.
    bool holdStarts();
    void releaseStarts();
    bool startsHeld() const { return m_startsHeld; }
    std::optional<PendingRecording> stop();
    void cancel();
    void pause();
    void resume();
    void reset();
    void addMarker();
    void setLocation(const MemoLocation &location);

public Q_SLOTS:
    // The system is about to sleep: a running capture pauses.
    void systemWillSleep() { pause(); }

Q_SIGNALS:
    void stateChanged();
    void elapsedChanged();
    void levelChanged();
    void errorMessageChanged();
    void stoppedForLackOfSpaceChanged();
    void currentChanged();
    void startsHeldChanged();
    // True while a capture is under way and the system should wait before sleeping.
    void sleepInhibitionWanted(bool wanted);

private:
    void beginCapture(AudioProfile profile, const StartResult &done);
    void tick();
    void stopForLackOfSpace();
    void setState(State state);
    void setElapsed(double elapsed);
    void setLevel(float level);
    void setErrorMessage(const char *source);
    void setSpaceStop(std::optional<PendingRecording> capture);
    void saveSidecar();
    void endRecorder();

    PendingRecordingScanner m_scanner;
    std::shared_ptr<AudioSessionController> m_session;
    std::shared_ptr<const WallClock> m_clock;
    AudioRecorderFactory m_recorders;
    FreeSpace m_freeSpace;
    std::unique_ptr<AudioRecorder> m_recorder;
    std::optional<PendingRecording> m_current;
    std::optional<PendingRecording> m_spaceStop;
    QTimer m_ticker;
    State m_state = State::idle;
    double m_elapsed = 0;
    float m_level = 0;
    // The French source of the message, translated when it is read.
    const char *m_errorMessage = nullptr;
    quint64 m_startGeneration = 0;
    bool m_startsHeld = false;
};

} // namespace brivalen
