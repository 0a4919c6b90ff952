#pragma once

#include "app/audio/AudioSessionController.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryError.h"
#include "platform/audio/JournalAudioCapture.h"

#include <QObject>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

// The dictaphone of the journal: one clip at a time from the chosen input into an AAC file in
// the private temporary folder "JournalAudioCapture", ended at 1200 s or at the size cap. A clip
// that cannot be handed over stays on disk (keptFile) so the user can retry or save it.
class JournalAudioRecorder : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool recording READ recording NOTIFY changed)
    Q_PROPERTY(bool paused READ paused NOTIFY changed)
    Q_PROPERTY(bool starting READ starting NOTIFY changed)
    Q_PROPERTY(double level READ level NOTIFY levelChanged)
    Q_PROPERTY(double elapsed READ elapsed NOTIFY elapsedChanged)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY errorMessageChanged)

public:
    static constexpr qint64 maximumBytes = JournalAudio::maximumBytes;
    static constexpr double maximumSeconds = JournalAudio::maximumDuration;

    explicit JournalAudioRecorder(std::shared_ptr<AudioSessionController> session = {},
                                  QObject *parent = nullptr);
    ~JournalAudioRecorder() override;

    bool recording() const { return m_recording; }
    bool paused() const { return m_paused; }
    bool starting() const { return m_starting; }
    const QList<AudioInputSource> &inputs() const { return m_inputs; }
    double level() const { return m_level; }
    double elapsed() const { return m_elapsed; }
    QString errorMessage() const { return m_errorMessage; }
    void setErrorMessage(const QString &message);

    // Set by the owner: called when the clip must end on its own.
    std::function<void()> didFinish;
    // Set by the owner when the sheet is cancelled or goes away: no later start.
    bool cancelled = false;

    void refreshInputs();
    void start(const QString &inputID);
    void togglePause();
    // Ends the clip and returns it; nothing when none runs. On failure the file is kept.
    std::optional<JournalAudio> finish();
    void cancel();
    void handleEngineChange();

    // A clip whose hand-over failed: retry it, save a copy of it, or drop it.
    QString keptFile() const { return m_keptFile; }
    // The kept clip is over the size a journal entry holds: no retry can hand it over.
    bool isKeptClipTooLarge() const;
    std::optional<JournalAudio> retryKeptClip();
    bool saveKeptClip(const QString &destination) const;
    void discardKeptClip();

    static QString captureFolder();
    // Removes "JournalAudioCapture" with everything in it; never reports anything.
    static void discardTemporaryCaptures();
    // The checks of a journal clip: 1 byte to 16 MiB, an MPEG-4 file, 0 < duration <= 1200 s.
    static JournalAudio makeClip(const QByteArray &data, double duration);

Q_SIGNALS:
    void changed();
    void levelChanged();
    void elapsedChanged();
    void errorMessageChanged();

private:
    void tick();
    void stopCapture();
    void endOnItsOwn();
    JournalAudio readClip(const QString &file, double duration) const;

    std::shared_ptr<AudioSessionController> m_session;
    std::unique_ptr<JournalAudioCapture> m_capture;
    QTimer m_ticker;
    QList<AudioInputSource> m_inputs;
    QString m_file;
    QString m_keptFile;
    double m_keptDuration = 0;
    QString m_activeInputID;
    bool m_recording = false;
    bool m_paused = false;
    bool m_starting = false;
    double m_level = 0;
    double m_elapsed = 0;
    QString m_errorMessage;
};

} // namespace brivalen
