#pragma once

#include "app/audio/PlaybackController.h"
#include "core/journal/JournalEntry.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;

namespace brivalen {

class JournalClipPlayer;
class SeekSlider;
class WrappingPushButton;

// The moment of a journal clip that the transcript panel asks to listen to.
struct JournalAudioJump {
    double seconds = 0;
    bool operator==(const JournalAudioJump &) const = default;
};

// Plays a journal entry's clip from its bytes: a play button, the length, a position slider and
// the position. It stops the memo player before a clip plays, so the two never sound together.
class JournalAudioPreview : public QWidget {
    Q_OBJECT
public:
    JournalAudioPreview(JournalAudio audio, bool suspended, std::optional<double> startAt,
                        PlaybackController *playback, QWidget *parent = nullptr);
    ~JournalAudioPreview() override;

    const JournalAudio &audio() const { return m_audio; }
    void setAudio(const JournalAudio &audio);
    bool isSuspended() const { return m_suspended; }
    void setSuspended(bool suspended);
    JournalClipPlayer &player() const { return *m_player; }

    // The slider's upper end: the clip's length, or 0.1 s for a clip not longer than that.
    static double sliderMaximum(double length);
    // The start position, clamped to the clip.
    static double clampedStart(double startAt, double length);

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void update();

    JournalAudio m_audio;
    bool m_suspended;
    std::optional<double> m_startAt;
    QPointer<PlaybackController> m_playback;
    JournalClipPlayer *m_player;
    WrappingPushButton *m_play;
    QLabel *m_length;
    SeekSlider *m_slider;
    QLabel *m_position;
    QLabel *m_error;
};

} // namespace brivalen
