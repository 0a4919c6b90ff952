#pragma once

#include "app/audio/PlaybackController.h"
#include "app/audio/TranscriptReviewPanel.h"
#include "app/services/AppLockController.h"
#include "core/audio/JournalTranscription.h"
#include "core/journal/JournalEntry.h"

#include <QPointer>
#include <QWidget>

#include <atomic>
#include <functional>
#include <optional>

class QPushButton;

namespace brivalen {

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

    bool isTranscribing() const;
    std::optional<QList<JournalTranscriptSegment>> transcript() const;
    void setPassageText(qsizetype index, const QString &text);
    const std::optional<QString> &errorMessage() const;
    std::optional<double> jump() const { return m_jump; }
    TranscriptReviewPanel *review() const { return m_review; }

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
    TranscriptReviewPanel::Outcome keep(const QList<JournalTranscriptSegment> &passages,
                                        bool append);
    void updateView();

    JournalAudio m_audio;
    bool m_enabled;
    QList<JournalTranscriptSegment> m_saved;
    OnSave m_onSave;
    Transcribe m_transcribe;
    QPointer<PlaybackController> m_playback;

    std::optional<double> m_jump;
    TranscriptReviewPanel *m_review;
    QPushButton *m_editSaved;
    QPointer<QWidget> m_sheet;
};

} // namespace brivalen
