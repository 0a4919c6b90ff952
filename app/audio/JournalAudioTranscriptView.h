#pragma once

#include "app/audio/PlaybackController.h"
#include "app/services/AppLockController.h"
#include "core/audio/JournalTranscription.h"
#include "core/journal/JournalEntry.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QPushButton;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;

namespace brivalen {

class WarningRow;

// The panel under a journal entry's audio: transcribes the clip on the device, shows the result
// as timed passages to correct and listen to, and hands the kept passages (and, to add to the
// note, their text) to its owner. It stores nothing itself.
class JournalAudioTranscriptView : public QWidget {
    Q_OBJECT
public:
    static constexpr qsizetype maximumTextBytes = 500'000;

    using OnSave = std::function<void(const std::optional<QString> &text,
                                      const QList<JournalTranscriptSegment> &segments)>;
    // Recognises the clip's bytes; blocking, run on a worker thread.
    using Transcribe = std::function<TranscriptRecognition(const QByteArray &audio,
                                                           const std::atomic_bool *cancelled)>;

    JournalAudioTranscriptView(JournalAudio audio, bool enabled,
                               QList<JournalTranscriptSegment> saved, OnSave onSave,
                               Transcribe transcribe, AppLockController *appLock,
                               PlaybackController *playback, QWidget *parent = nullptr);
    ~JournalAudioTranscriptView() override;

    void setAudio(const JournalAudio &audio);
    void setEnabledForChanges(bool enabled);
    void setSaved(const QList<JournalTranscriptSegment> &saved);

    bool isTranscribing() const { return m_transcribing; }
    const std::optional<QList<JournalTranscriptSegment>> &transcript() const
    {
        return m_transcript;
    }
    void setPassageText(qsizetype index, const QString &text);
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    std::optional<double> jump() const { return m_jump; }

    void reset();
    void startTranscription();
    void editSaved();
    void commit(bool append);
    void listen(double seconds);

Q_SIGNALS:
    void transcriptionFinished();

protected:
    void hideEvent(QHideEvent *event) override;

private:
    bool isLocked() const;
    void updateView();
    void rebuildEditor();

    JournalAudio m_audio;
    bool m_enabled;
    QList<JournalTranscriptSegment> m_saved;
    OnSave m_onSave;
    Transcribe m_transcribe;
    QPointer<AppLockController> m_appLock;
    QPointer<PlaybackController> m_playback;

    bool m_transcribing = false;
    std::optional<QList<JournalTranscriptSegment>> m_transcript;
    std::optional<double> m_jump;
    std::optional<QString> m_errorMessage;
    std::shared_ptr<std::atomic_bool> m_work;
    QUuid m_generation = QUuid::createUuid();

    QStackedWidget *m_states;
    QPushButton *m_editSaved;
    QPushButton *m_transcribeButton;
    QScrollArea *m_scroll;
    QVBoxLayout *m_passages;
    QPushButton *m_keep;
    QPushButton *m_append;
    WarningRow *m_warning;
    QPointer<QWidget> m_sheet;
};

} // namespace brivalen
