/*
 * Shows one journal clip and drives a JournalClipPlayer that plays it from the bytes in m_audio.
 * Button and slider act only on the player; its signals come back to update(), which redraws the
 * controls from the player's state and m_audio. Changing the clip, suspending the view or hiding
 * it stops the player, and showing it can first seek to the requested start.
 */
#include "app/audio/JournalAudioPreview.h"

#include "app/audio/JournalClipPlayer.h"
#include "app/audio/PlaybackController.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/FormattedDuration.h"
#include "app/kit/SeekSlider.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/WrappingPushButton.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppLanguageState.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

#include <cmath>

namespace brivalen {

namespace {

// One step is a millisecond: 12.5 s sits at slider value 12500.
constexpr int sliderScale = 1000; // slider steps per second

QLabel *captionLabel(QWidget *parent)
{
    auto *label = new QLabel(parent);
    QFont font = AppDisplay::shared().font(AppTextStyle::caption);
    label->setFont(font);
    return label;
}

} // namespace

JournalAudioPreview::JournalAudioPreview(JournalAudio audio, bool suspended,
                                         std::optional<double> startAt,
                                         PlaybackController *playback, QWidget *parent)
    : QWidget(parent)
    , m_audio(std::move(audio))
    , m_suspended(suspended)
    , m_startAt(startAt)
    , m_playback(playback)
    , m_player(new JournalClipPlayer(this))
{
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *row = new QHBoxLayout;
    m_play = new WrappingPushButton(WrappingPushButton::Sizing::heightForWidth, this);
    m_play->setObjectName(QStringLiteral("journal.audio.play"));
    m_play->setMinimumHeight(44);
    m_play->setFlat(true);
    connect(m_play, &QPushButton::clicked, this, [this] {
        // m_playback is a QPointer, so it reads as null once the controller is destroyed, and the
        // clip still plays without one.
        if (m_playback)
            m_playback->stop();
        m_player->toggle(m_audio.data);
    });
    row->addWidget(m_play);
    row->addStretch(1);
    m_length = captionLabel(this);
    row->addWidget(m_length);
    layout->addLayout(row);

    m_slider = new SeekSlider(this);
    m_slider->setObjectName(QStringLiteral("journal.audio.position"));
    connect(m_slider, &SeekSlider::seekRequested, this,
            [this](int value) { m_player->seek(double(value) / sliderScale, m_audio.data); });
    layout->addWidget(m_slider);
    m_position = captionLabel(this);
    layout->addWidget(m_position);
    m_error = new QLabel(this);
    m_error->setObjectName(QStringLiteral("journal.audio.error"));
    setJournalColor(m_error, QPalette::WindowText, JournalColor::warning);
    layout->addWidget(m_error);

    connect(m_player, &JournalClipPlayer::playingChanged, this, &JournalAudioPreview::update);
    connect(m_player, &JournalClipPlayer::positionChanged, this, &JournalAudioPreview::update);
    connect(m_player, &JournalClipPlayer::errorChanged, this, &JournalAudioPreview::update);
    // The texts set once follow the language in force, with the button and the times.
    followLanguage(this, [this] {
        m_slider->setAccessibleName(tr("Position de lecture"));
        m_error->setText(tr("Lecture de l’audio impossible."));
        update();
    });
}

JournalAudioPreview::~JournalAudioPreview() = default;

// The floor keeps the slider from getting an empty range: a length of 0 still gives 0 to 100
// steps.
double JournalAudioPreview::sliderMaximum(double length)
{
    return length > 0.1 ? length : 0.1;
}

// The inner max keeps the upper bound from falling below 0, which std::clamp requires. A start of
// 95 s in an 80 s clip gives 80, and a negative start gives 0.
double JournalAudioPreview::clampedStart(double startAt, double length)
{
    return std::clamp(startAt, 0.0, std::max(0.0, length));
}

void JournalAudioPreview::setAudio(const JournalAudio &audio)
{
    // An equal clip leaves running playback alone.
    if (m_audio == audio)
        return;
    // Replaced before the stop, so that a refresh set off by the player already shows the new
    // length.
    m_audio = audio;
    m_player->stop();
    update();
}

void JournalAudioPreview::setSuspended(bool suspended)
{
    if (m_suspended == suspended)
        return;
    m_suspended = suspended;
    if (suspended)
        m_player->stop();
    update();
}

void JournalAudioPreview::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Spontaneous events come from the window system, such as a restored window; they must not
    // throw the listener back to the start position.
    if (event->spontaneous())
        return;
    // m_startAt is not cleared, so the seek is repeated each time the application shows the widget
    // again.
    if (m_startAt && !m_suspended)
        m_player->seek(clampedStart(*m_startAt, m_audio.duration), m_audio.data);
}

void JournalAudioPreview::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Minimising the window sends a spontaneous event and lets the clip play on.
    if (!event->spontaneous())
        m_player->stop();
}

// Hides QWidget::update(): within this class the name means refreshing the controls, not
// scheduling a repaint.
void JournalAudioPreview::update()
{
    const bool playing = m_player->playing();
    const QColor accent = journalColor(JournalColor::accent);
    m_play->setIcon(
        symbolIcon(playing ? QStringLiteral("pause.fill") : QStringLiteral("play.fill"), accent));
    m_play->setTitle(playing ? tr("Pause") : tr("Écouter l’audio"));
    m_play->setEnabled(!m_suspended);
    m_length->setText(formatDuration(m_audio.duration));
    // The range goes in before the value because QSlider clamps a value to its current range; with
    // the old range a longer clip's position could be cut short.
    m_slider->setRange(0, int(std::llround(sliderMaximum(m_audio.duration) * sliderScale)));
    // While the user holds the handle, position signals must not pull it away.
    if (!m_slider->isSliderDown())
        m_slider->setValue(int(std::llround(m_player->position() * sliderScale)));
    m_slider->setAccessibleDescription(
        formattedDuration(std::llround(m_player->position() * 1000), appLocale()));
    m_position->setText(formatDuration(m_player->position()));
    m_error->setVisible(m_player->error());
}

} // namespace brivalen
