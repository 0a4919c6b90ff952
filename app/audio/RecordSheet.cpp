/*
 * Shows and steers one recording: a live page with time, level and markers, an error page, and
 * round buttons for pause, stop and marker. The sheet keeps little recording state of its own;
 * recorder signals lead to updateState, which reads the recorder again and rewrites the widgets.
 * The first show starts a capture, the buttons call back into the recorder, and a stopped capture
 * goes to m_onFinish before the recorder is reset. Escape and window closing are checked against
 * the recorder's state, while the sheet's own exits raise m_closing to pass those checks.
 */
#include "app/audio/RecordSheet.h"

#include "app/audio/RecordingController.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FormattedDuration.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "platform/location/LocationCapture.h"

#include <QAccessible>
#include <QCloseEvent>
#include <QEasingCurve>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>
#include <QVariantAnimation>

#include <cmath>

namespace brivalen {

namespace {

// Ten seconds, handed to the location service. The recording does not wait for it: the place is
// asked for once the capture runs and comes back through a callback.
constexpr int placeTimeoutMs = 10'000;

// A round, borderless button on a quaternary circle, as the sheet's three controls are drawn.
class CircleButton : public QToolButton {
public:
    CircleButton(int diameter, QWidget *parent)
        : QToolButton(parent)
    {
        setFixedSize(diameter, diameter);
        // Auto-raise makes QToolButton repaint as the pointer enters and leaves, which the hover
        // tint in paintEvent depends on.
        setAutoRaise(true);
        setCursor(Qt::PointingHandCursor);
        setFocusPolicy(Qt::StrongFocus);
    }
    // The stop button draws a red square of this side instead of an icon.
    int stopSquare = 0;

protected:
    // Replaces the style's drawing altogether, so the pressed, hovered, disabled and focused looks
    // each have to be produced here; one left out would simply not show.
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        QColor fill = palette().color(QPalette::WindowText);
        // Pressed is tested before hovered because a button held down with the mouse is normally
        // under the pointer too, and the stronger tint must win.
        fill.setAlphaF(isDown() ? 0.22 : (underMouse() ? 0.16 : 0.1));
        painter.setPen(Qt::NoPen);
        painter.setBrush(fill);
        painter.drawEllipse(rect().adjusted(1, 1, -1, -1));
        const qreal opacity = isEnabled() ? 1.0 : 0.35;
        // Set after the circle is painted, so a disabled button fades its symbol and keeps its
        // background at the usual strength.
        painter.setOpacity(opacity);
        if (stopSquare > 0) {
            QRectF square(0, 0, stopSquare, stopSquare);
            square.moveCenter(QRectF(rect()).center());
            painter.setBrush(journalColor(JournalColor::danger));
            painter.drawRoundedRect(square, 8, 8);
        } else {
            const QSize size = iconSize();
            // Centres the icon: a 24-pixel icon in a 56-pixel button starts at (56 - 24) / 2 = 16
            // on both axes.
            const QRect target(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2),
                               size);
            icon().paint(&painter, target);
        }
        if (hasFocus()) {
            // Full opacity is restored first, otherwise the ring of a disabled button would be
            // faded like its symbol. The ring is inset by 2 so that its 2-pixel pen stays inside
            // the widget.
            painter.setOpacity(1.0);
            painter.setBrush(Qt::NoBrush);
            painter.setPen(QPen(journalColor(JournalColor::accent), 2));
            painter.drawEllipse(rect().adjusted(2, 2, -2, -2));
        }
    }
};

// Plain text keeps a message containing angle brackets from being read as markup. Word wrap makes
// the label's height depend on its width, which fitToContent takes into account when it measures
// the sheet.
QLabel *makeLabel(QWidget *parent, AppTextStyle style,
                  std::optional<QFont::Weight> weight = std::nullopt)
{
    auto *label = new QLabel(parent);
    label->setAlignment(Qt::AlignCenter);
    label->setWordWrap(true);
    label->setTextFormat(Qt::PlainText);
    applyJournalFont(label, style, weight);
    return label;
}

// Works on a copy of the widget's own palette, so the other colour roles stay as they were.
void setTextColor(QWidget *widget, const QColor &color)
{
    QPalette palette = widget->palette();
    palette.setColor(QPalette::WindowText, color);
    widget->setPalette(palette);
}

} // namespace

// ---------------------------------------------------------------------------------------------

LevelMeter::LevelMeter(float level, bool isActive, int barCount, QWidget *parent)
    : QWidget(parent)
    , m_level(level)
    , m_isActive(isActive)
    , m_barCount(std::max(1, barCount))
    , m_shownLevel(level)
    , m_animation(new QVariantAnimation(this))
{
    setObjectName(QStringLiteral("recordSheet.levelMeter"));
    // The meter is decoration: the time and the status say what matters.
    setAccessibleName(QString());
    setFocusPolicy(Qt::NoFocus);
    // Shorter than the 100 ms between two recorder ticks, so the bars have normally settled before
    // the next level arrives.
    m_animation->setDuration(80);
    m_animation->setEasingCurve(QEasingCurve::OutCubic);
    // The animation moves m_shownLevel alone; m_level already holds the target, and the two differ
    // until the animation ends.
    connect(m_animation, &QVariantAnimation::valueChanged, this, [this](const QVariant &value) {
        m_shownLevel = value.toFloat();
        update();
    });
}

// A bar lights once the level passes its left edge. With 20 bars and a level of 0.5, indexes 0 to
// 9 light, and index 10 does not because 0.5 is not above 10 / 20. A level of 0 lights none.
// barCount must be above zero, which the constructor ensures for the widget's own count.
bool LevelMeter::isLit(int index, float level, bool isActive, int barCount)
{
    return isActive && double(level) > double(index) / double(barCount);
}

qreal LevelMeter::barHeight(int index, qreal height, int barCount)
{
    // The shape runs from 0.35 at the left end to 1.0 in the middle. With 20 bars in 56 pixels,
    // index 0 gets 19.6, index 10 gets 56 and index 19 gets about 23.2, so the row is not quite
    // symmetrical.
    const double half = double(barCount) / 2.0;
    const double shape = (1.0 - std::abs(double(index) - half) / half) * 0.65 + 0.35;
    // The floor of 8 can exceed the height of a very low widget; paintEvent caps the result for
    // that case.
    return std::max(height * shape, 8.0);
}

// Counts against the target m_level, not the animated value, so the answer is right as soon as
// setLevel returns, even while the bars are still moving.
int LevelMeter::litBars() const
{
    int lit = 0;
    for (int i = 0; i < m_barCount; ++i)
        lit += isLit(i, m_level, m_isActive, m_barCount) ? 1 : 0;
    return lit;
}

void LevelMeter::setLevel(float level)
{
    // updateState passes the level on at every recorder signal, so without this test an unchanged
    // level would restart the animation again and again.
    if (level == m_level)
        return;
    m_level = level;
    m_animation->stop();
    // Starting from what is on screen avoids a jump when a new level interrupts a running
    // animation: halfway from 0.2 to 0.6, the bars go on from where they stand and do not fall
    // back to 0.2.
    m_animation->setStartValue(m_shownLevel);
    m_animation->setEndValue(level);
    m_animation->start();
}

// Takes effect at once and without animation: an inactive meter has no lit bar whatever its level,
// which is how a pause looks.
void LevelMeter::setActive(bool active)
{
    if (active == m_isActive)
        return;
    m_isActive = active;
    update();
}

void LevelMeter::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal spacing = 4;
    // Shares out what the gaps leave: 20 bars have 19 gaps of 4, so a width of 476 gives (476 -
    // 76) / 20 = 20 pixels a bar.
    const qreal width = (qreal(this->width()) - spacing * (m_barCount - 1)) / m_barCount;
    const qreal height = this->height();
    QColor off = palette().color(QPalette::WindowText);
    off.setAlphaF(0.25);
    const QColor on = journalColor(JournalColor::accent);
    for (int i = 0; i < m_barCount; ++i) {
        // The class name is needed in the call because the local variable being declared hides the
        // method of the same name.
        const qreal barHeight = std::min(LevelMeter::barHeight(i, height, m_barCount), height);
        const QRectF bar(i * (width + spacing), (height - barHeight) / 2, std::max(width, 1.0),
                         barHeight);
        // Half the shorter side gives fully rounded ends, whether the bar is tall or squat.
        const qreal radius = std::min(bar.width(), bar.height()) / 2;
        painter.setBrush(isLit(i, m_shownLevel, m_isActive, m_barCount) ? on : off);
        painter.drawRoundedRect(bar, radius, radius);
    }
}

// ---------------------------------------------------------------------------------------------

RecordSheet::RecordSheet(AudioProfile profile, std::optional<QDateTime> requestedAt,
                         Finish onFinish, RecordingController &recorder, LocationCapture *location,
                         QWidget *parent)
    : QDialog(parent)
    , m_profile(profile)
    , m_requestedAt(std::move(requestedAt))
    , m_onFinish(std::move(onFinish))
    , m_recorder(recorder)
    , m_location(location)
    , m_cancel(new QPushButton(this))
    , m_main(new QStackedWidget(this))
    , m_errorSymbol(new QLabel(this))
    , m_errorTitle(makeLabel(this, AppTextStyle::title2, QFont::DemiBold))
    , m_errorText(makeLabel(this, AppTextStyle::body))
    , m_timer(new QLabel(this))
    , m_meter(new LevelMeter(0, false, 20, this))
    , m_status(makeLabel(this, AppTextStyle::subheadline))
    , m_archive(new QWidget(this))
    , m_archiveSymbol(new QLabel(this))
    , m_archiveText(makeLabel(this, AppTextStyle::caption))
    , m_markers(new QWidget(this))
    , m_markersSymbol(new QLabel(this))
    , m_markersText(makeLabel(this, AppTextStyle::caption))
    , m_pause(new CircleButton(56, this))
    , m_stop(new CircleButton(72, this))
    , m_marker(new CircleButton(56, this))
{
    setObjectName(QStringLiteral("recordSheet"));
    // Blocks input to the parent window and its ancestors only; other windows of the application
    // stay usable during a recording.
    setWindowModality(Qt::WindowModal);
    resize(660, 620);

    // The toolbar: one item in the cancellation position.
    m_cancel->setObjectName(QStringLiteral("recordSheet.cancel"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter could then press
    // this one and throw the recording away.
    m_cancel->setAutoDefault(false);
    auto *toolbar = new QHBoxLayout;
    toolbar->setContentsMargins(16, 12, 16, 0);
    toolbar->addWidget(m_cancel);
    toolbar->addStretch(1);

    // The empty state shown when the capture could not start or stopped for lack of space.
    auto *errorPage = new QWidget(this);
    errorPage->setObjectName(QStringLiteral("recordSheet.error"));
    m_errorTitle->setObjectName(QStringLiteral("recordSheet.errorTitle"));
    m_errorText->setObjectName(QStringLiteral("recordSheet.errorText"));
    m_errorSymbol->setAlignment(Qt::AlignCenter);
    auto *errorLayout = new QVBoxLayout(errorPage);
    errorLayout->setSpacing(12);
    errorLayout->addStretch(1);
    errorLayout->addWidget(m_errorSymbol);
    errorLayout->addWidget(m_errorTitle);
    errorLayout->addWidget(m_errorText);
    errorLayout->addStretch(1);

    // The live view.
    auto *livePage = new QWidget(this);
    livePage->setObjectName(QStringLiteral("recordSheet.live"));
    m_timer->setObjectName(QStringLiteral("recordSheet.timer"));
    m_timer->setAlignment(Qt::AlignCenter);
    m_timer->setTextFormat(Qt::PlainText);
    // A fixed height keeps the row from stretching; at 56 the middle bar fills it exactly.
    m_meter->setFixedHeight(56);
    m_status->setObjectName(QStringLiteral("recordSheet.status"));
    m_archive->setObjectName(QStringLiteral("recordSheet.archive"));
    // makeLabel turns wrapping on; it is turned off here so that the caption stays on one line
    // beside its symbol, between the two stretches.
    m_archiveText->setWordWrap(false);
    auto *archiveLayout = new QHBoxLayout(m_archive);
    archiveLayout->setContentsMargins(0, 0, 0, 0);
    archiveLayout->setSpacing(6);
    archiveLayout->addStretch(1);
    archiveLayout->addWidget(m_archiveSymbol);
    archiveLayout->addWidget(m_archiveText);
    archiveLayout->addStretch(1);
    m_markers->setObjectName(QStringLiteral("recordSheet.markers"));
    m_markersText->setObjectName(QStringLiteral("recordSheet.markerCount"));
    m_markersText->setWordWrap(false);
    auto *markersLayout = new QHBoxLayout(m_markers);
    markersLayout->setContentsMargins(0, 0, 0, 0);
    markersLayout->setSpacing(6);
    markersLayout->addStretch(1);
    markersLayout->addWidget(m_markersSymbol);
    markersLayout->addWidget(m_markersText);
    markersLayout->addStretch(1);
    auto *liveLayout = new QVBoxLayout(livePage);
    liveLayout->setContentsMargins(0, 0, 0, 0);
    liveLayout->setSpacing(12);
    liveLayout->addWidget(m_timer);
    auto *meterRow = new QHBoxLayout;
    meterRow->setContentsMargins(40, 0, 40, 0);
    meterRow->addWidget(m_meter);
    liveLayout->addLayout(meterRow);
    liveLayout->addWidget(m_status);
    liveLayout->addWidget(m_archive);
    liveLayout->addWidget(m_markers);

    m_main->setObjectName(QStringLiteral("recordSheet.main"));
    // The order matters: updateState selects the pages by number, 0 for the live view and 1 for
    // the error.
    m_main->addWidget(livePage);
    m_main->addWidget(errorPage);

    // The controls.
    m_pause->setObjectName(QStringLiteral("recordSheet.pause"));
    m_pause->setIconSize(QSize(24, 24));
    m_stop->setObjectName(QStringLiteral("recordSheet.stop"));
    // The cast holds because the constructor creates m_stop as a CircleButton. The member has the
    // base type since CircleButton is known to this source file alone.
    static_cast<CircleButton *>(m_stop)->stopSquare = 34;
    m_marker->setObjectName(QStringLiteral("recordSheet.marker"));
    m_marker->setIconSize(QSize(22, 22));
    auto *controls = new QHBoxLayout;
    controls->setSpacing(36);
    controls->addStretch(1);
    controls->addWidget(m_pause, 0, Qt::AlignVCenter);
    controls->addWidget(m_stop, 0, Qt::AlignVCenter);
    controls->addWidget(m_marker, 0, Qt::AlignVCenter);
    controls->addStretch(1);

    auto *column = new QVBoxLayout;
    column->setContentsMargins(24, 0, 24, 32);
    column->setSpacing(32);
    column->addStretch(1);
    column->addWidget(m_main);
    column->addStretch(1);
    column->addLayout(controls);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addLayout(toolbar);
    layout->addLayout(column, 1);

    // After a stop for lack of space the capture has already gone to the receiver, so the button
    // just closes the sheet. In the other cases it discards the running capture.
    connect(m_cancel, &QPushButton::clicked, this, [this] {
        if (m_stoppedEarly)
            closeSheet(QDialog::Rejected);
        else
            cancelAndClose();
    });
    connect(m_pause, &QToolButton::clicked, this, &RecordSheet::togglePause);
    connect(m_stop, &QToolButton::clicked, this, &RecordSheet::stopAndSave);
    connect(m_marker, &QToolButton::clicked, this, &RecordSheet::dropMarker);

    // All these signals lead to the same full refresh, so no handler relies on the order in which
    // they arrive. Time and level can change ten times a second, which is why the costly parts,
    // the meter's animation and fitToContent, first test whether anything changed.
    connect(&m_recorder, &RecordingController::stateChanged, this, &RecordSheet::updateState);
    connect(&m_recorder, &RecordingController::elapsedChanged, this, &RecordSheet::updateState);
    connect(&m_recorder, &RecordingController::levelChanged, this, &RecordSheet::updateState);
    connect(&m_recorder, &RecordingController::errorMessageChanged, this,
            &RecordSheet::updateState);
    connect(&m_recorder, &RecordingController::currentChanged, this, &RecordSheet::updateState);
    // Kept apart from updateState because its handler takes the capture out of the recorder, which
    // must happen once and not at every refresh.
    connect(&m_recorder, &RecordingController::stoppedForLackOfSpaceChanged, this,
            &RecordSheet::takeSpaceStop);
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, &RecordSheet::updateState);

    retranslate();
    updateColors();
    updateState();
}

RecordSheet::~RecordSheet() = default;

bool RecordSheet::canCloseByKeyboard() const
{
    // Idle alone lets the keyboard close the sheet: waiting for the microphone permission or for
    // reset after a stop counts as under way too.
    return m_recorder.state() == RecordingController::State::idle;
}

void RecordSheet::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // A dialog can be shown again after being hidden; the flag limits it to one start in its
    // lifetime.
    if (!m_started) {
        m_started = true;
        startRecording();
    }
}

void RecordSheet::startRecording()
{
    // A capture already under way (started elsewhere) is shown and stopped here, not restarted.
    if (m_recorder.state() != RecordingController::State::idle)
        return;
    // The answer may come after the sheet is destroyed, so the callback goes through a guarded
    // pointer. The sheet also passes itself as requester, which lets the recorder drop a start
    // whose sheet is gone.
    QPointer<RecordSheet> self(this);
    m_recorder.start(m_profile, this,
                     [self](const PendingRecording *capture, const std::exception_ptr &error) {
                         if (!self)
                             return;
                         if (!capture) {
                             // The exception is kept and not its text, so that startupError can
                             // describe it again after a change of language.
                             self->m_startupError = error;
                             self->updateState();
                             return;
                         }
                         self->announce(tr("Enregistrement en cours"));
                         if (self->m_location && self->m_location->isEnabled())
                             self->capturePlace();
                     });
}

void RecordSheet::capturePlace()
{
    const std::optional<PendingRecording> &current = m_recorder.current();
    if (!current)
        return;
    // The place belongs to this capture only: one that arrives after it ended, or while a later
    // capture runs, is dropped.
    const MemoID capture = current->id;
    // The callback holds the recorder through a guarded pointer and does not refer to the sheet,
    // which may be closed well before the timeout runs out.
    QPointer<RecordingController> recorder(&m_recorder);
    m_location->capture(placeTimeoutMs, [recorder, capture](std::optional<MemoLocation> place) {
        if (!place || !recorder || !recorder->current() || !(recorder->current()->id == capture))
            return;
        recorder->setLocation(*place);
    });
}

void RecordSheet::togglePause()
{
    if (m_recorder.state() == RecordingController::State::paused)
        m_recorder.resume();
    else
        m_recorder.pause();
}

void RecordSheet::stopAndSave()
{
    // stop returns nothing when no capture runs, for instance while the permission is still
    // awaited; the receiver is then not called.
    if (std::optional<PendingRecording> capture = m_recorder.stop()) {
        if (m_onFinish)
            m_onFinish(*capture, true);
    }
    // Comes after the receiver has the capture. It takes the recorder from finalizing back to
    // idle, without which the next start would be refused as busy. A start still waiting is called
    // off by it too, since its late answer no longer finds the starting state.
    m_recorder.reset();
    closeSheet(QDialog::Accepted);
}

void RecordSheet::dropMarker()
{
    m_recorder.addMarker();
    announce(tr("Repère posé"));
}

void RecordSheet::cancelAndClose()
{
    m_recorder.cancel();
    closeSheet(QDialog::Rejected);
}

void RecordSheet::takeSpaceStop()
{
    std::optional<PendingRecording> capture = m_recorder.takeStoppedForLackOfSpace();
    // Taking the capture clears it in the recorder, which signals again and re-enters this method.
    // The inner call finds nothing and leaves here, so the receiver gets the capture once.
    if (!capture)
        return;
    // Set before the receiver and reset run: reset signals a state change, and the updateState
    // that follows must already choose the early-stop title, symbol and button.
    m_stoppedEarly = true;
    if (m_onFinish)
        m_onFinish(*capture, true);
    // Back to idle, so Escape works from here on. The recorder's error message survives the reset
    // and keeps the error page on screen.
    m_recorder.reset();
    announce(tr("Enregistrement arrêté : l'espace disque manque. Ce qui a été capté est "
                "conservé."));
    retranslate();
    updateState();
}

void RecordSheet::announce(const QString &text)
{
    m_lastAnnouncement = text;
    setAccessibleDescription(text);
    QAccessibleEvent event(this, QAccessible::DescriptionChanged);
    QAccessible::updateAccessibility(&event);
}

void RecordSheet::closeSheet(int result)
{
    // Raised before done, so that the checks in reject and closeEvent let a close decided by the
    // sheet itself through, whatever state the recorder is in.
    m_closing = true;
    done(result);
}

void RecordSheet::reject()
{
    // Escape: refused while a capture is under way, so that nothing is dropped by a stray key.
    if (!m_closing && !canCloseByKeyboard())
        return;
    QDialog::reject();
}

void RecordSheet::closeEvent(QCloseEvent *event)
{
    // The window's close button arrives here and not first in reject, so the same test is needed
    // in both. Ignoring the event keeps the window open.
    if (!m_closing && !canCloseByKeyboard()) {
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void RecordSheet::changeEvent(QEvent *event)
{
    // Texts are split between the two methods: retranslate sets the fixed ones, updateState those
    // that depend on the recorder. A change of language needs both.
    if (event->type() == QEvent::LanguageChange) {
        retranslate();
        updateState();
    } else if (event->type() == QEvent::PaletteChange) {
        updateColors();
    }
    // Reached for every event type, so the base class still does its own handling of the changes
    // treated above.
    QDialog::changeEvent(event);
}

void RecordSheet::retranslate()
{
    setWindowTitle(tr("Nouveau souvenir"));
    m_cancel->setText(m_stoppedEarly ? tr("Fermer") : tr("Annuler"));
    m_archiveText->setText(tr("Qualité Archive · environ 518 Mo par heure"));
    m_stop->setAccessibleName(tr("Arrêter et enregistrer"));
    m_stop->setToolTip(m_stop->accessibleName());
    m_marker->setAccessibleName(tr("Poser un repère"));
    m_marker->setToolTip(m_marker->accessibleName());
    m_timer->setAccessibleName(tr("Durée enregistrée"));
}

// Symbols are rendered into pixmaps with their colour in them and do not follow the palette, so
// they are made again here after a palette change. The device pixel ratio keeps them sharp on
// dense screens.
void RecordSheet::updateColors()
{
    const QColor secondary = journalColor(JournalColor::secondaryText);
    for (QLabel *label : {m_status, m_archiveText, m_markersText, m_errorText})
        setTextColor(label, secondary);
    const qreal ratio = devicePixelRatioF();
    m_archiveSymbol->setPixmap(symbolPixmap(QStringLiteral("archivebox"), 14, secondary, ratio));
    m_markersSymbol->setPixmap(symbolPixmap(QStringLiteral("flag.fill"), 14, secondary, ratio));
    const QColor text = palette().color(QPalette::WindowText);
    m_marker->setIcon(symbolIcon(QStringLiteral("flag.fill"), text));
    // The destructive cancel is drawn in the danger colour.
    setJournalColor(m_cancel, QPalette::ButtonText, JournalColor::danger);
    // The pause icon and the error symbol take their colours in updateState, so they are refreshed
    // from there.
    updateState();
}

// Rewrites the state-dependent widgets from the recorder's present values. It can be called at any
// time and any number of times, since it keeps nothing from one call to the next except the key
// held by fitToContent.
void RecordSheet::updateState()
{
    using State = RecordingController::State;
    const State state = m_recorder.state();
    const bool paused = state == State::paused;

    m_cancel->setText(m_stoppedEarly ? tr("Fermer") : tr("Annuler"));
    QPalette cancel = m_cancel->palette();
    // Once stopped early the button no longer destroys anything, so it gets the ordinary text
    // colour. This also overrides the danger colour that updateColors has just applied.
    cancel.setColor(QPalette::ButtonText, m_stoppedEarly ? palette().color(QPalette::ButtonText)
                                                         : journalColor(JournalColor::danger));
    m_cancel->setPalette(cancel);

    // The first message set is shown: why the start failed, else the recorder's own.
    std::optional<QString> message = startupError();
    if (!message && !m_recorder.errorMessage().isEmpty())
        message = m_recorder.errorMessage();
    if (message) {
        m_main->setCurrentIndex(1);
        const QColor secondary = journalColor(JournalColor::secondaryText);
        m_errorSymbol->setPixmap(
            symbolPixmap(m_stoppedEarly ? QStringLiteral("externaldrive.badge.exclamationmark")
                                        : QStringLiteral("mic.slash"),
                         44, secondary, devicePixelRatioF()));
        m_errorTitle->setText(m_stoppedEarly ? tr("Enregistrement arrêté")
                                             : tr("Enregistrement impossible"));
        m_errorText->setText(*message);
    } else {
        m_main->setCurrentIndex(0);
    }

    QFont timerFont = AppDisplay::shared().font(AppTextStyle::largeTitle, QFont::Light);
    // The pixel size replaces the one the style gave: at a font scale of 1.25 the timer is 70
    // pixels high.
    timerFont.setPixelSize(qRound(56 * AppDisplay::shared().fontScale()));
    timerFont.setStyleHint(QFont::SansSerif);
    m_timer->setFont(timerFont);
    m_timer->setText(formatDuration(m_recorder.elapsed()));
    // Assistive technologies get their own wording, built from whole milliseconds: 12.3456 seconds
    // becomes 12346.
    m_timer->setAccessibleDescription(
        formattedDuration(std::llround(m_recorder.elapsed() * 1000.0)));

    m_meter->setLevel(m_recorder.level());
    m_meter->setActive(state == State::recording);

    m_status->setText(paused ? tr("En pause") : tr("Enregistrement"));
    m_archive->setVisible(m_profile == AudioProfile::archive);
    // Without a current capture the count is 0, which hides the marker row.
    const qsizetype markers = m_recorder.current() ? m_recorder.current()->markers.size() : 0;
    m_markers->setVisible(markers > 0);
    m_markersText->setText(tr("%n repères", nullptr, int(markers)));

    const QColor text = palette().color(QPalette::WindowText);
    m_pause->setIcon(
        symbolIcon(paused ? QStringLiteral("play.fill") : QStringLiteral("pause.fill"), text));
    m_pause->setAccessibleName(paused ? tr("Reprendre") : tr("Mettre en pause"));
    m_pause->setToolTip(m_pause->accessibleName());
    m_pause->setEnabled(state != State::idle && state != State::finalizing &&
                        state != State::starting);
    // Enabled during starting too, unlike pause: stopAndSave then calls off the pending start and
    // closes the sheet.
    m_stop->setEnabled(state != State::idle);
    m_marker->setEnabled(state == State::recording || state == State::paused);
    // Last, because it measures the texts and visibilities set above.
    fitToContent();
}

// The sheet never shorter than what it shows needs at its least width, at the text size in
// force: measured again only when the page, its texts or the text size change, not at every
// level the meter shows.
void RecordSheet::fitToContent()
{
    // Joins into one key what can alter the height. isVisibleTo tells whether a row would show
    // once the sheet does, where isVisible would answer false before the first show.
    const QString fittedFor = QStringList{QString::number(m_main->currentIndex()),
                                          m_errorTitle->text(),
                                          m_errorText->text(),
                                          QString::number(AppDisplay::shared().fontScale()),
                                          QString::number(m_archive->isVisibleTo(this)),
                                          QString::number(m_markers->isVisibleTo(this))}
                                  .join(u'\n');
    if (fittedFor == m_fittedFor)
        return;
    m_fittedFor = fittedFor;
    QLayout *sheet = layout();
    // Drops cached size hints, so that the measures below reflect the new texts and fonts.
    sheet->invalidate();
    const int width = 580;
    int height = std::max(440, sheet->totalMinimumSize().height());
    // Wrapped labels need more height in a narrow sheet. If the plain minimum is 400 and the text
    // needs 512 at width 580, the result is 512; with short texts the floor of 440 holds.
    if (sheet->hasHeightForWidth())
        height = std::max(height, sheet->totalHeightForWidth(width));
    // Enlarges a window that is too small but does not shrink one when the need falls, so a size
    // chosen by the user is kept where it suffices.
    setMinimumSize(width, height);
}

} // namespace brivalen
