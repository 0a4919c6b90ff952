/*
 * Runs a transcription on a worker pool and lets the reader correct its result, either one whole
 * text or a list of timed passages, before an action added by the owner takes it. The state sits
 * in a few fields (a current run, a transcript, an error, a generation token), and updateView
 * derives the page shown, the enabled buttons and the warning from them. start launches the worker
 * and its finished handler stores the outcome back on the panel's thread; typing writes into the
 * transcript, and runAction hands it to the chosen action. reset is the common way back to idle
 * for cancelling, ignoring, locking, disabling and a completed action. It renews the token, so a
 * run that ends late can't overwrite newer state.
 */
#include "app/audio/TranscriptReviewPanel.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/ContentScrollArea.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/FormattedDuration.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/kit/WrappingPushButton.h"
#include "app/services/AppLockController.h"
#include "core/audio/JournalTranscription.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/WorkPool.h"
#include "core/journal/JournalText.h"

#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace brivalen {

namespace {

// What one run gave: the transcript, or the failure's own description, or nothing.
struct RunResult {
    // With no review, no failure and `cancelled` false, the run failed without a description, and
    // the finished handler shows its general message.
    std::optional<TranscriptReviewPanel::Review> review;
    std::optional<QString> failure;
    bool cancelled = false;
};

// Empties a layout of its rows. takeAt hands over the item but not its widget, so each is disposed
// of separately; an item without a widget, such as a stretch, is just deleted. Widgets are hidden
// at once because deleteLater leaves them alive until the event loop runs, and they would
// otherwise stay painted over the new rows.
void clearLayout(QLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        if (QWidget *widget = item->widget()) {
            widget->hide();
            widget->deleteLater();
        }
        delete item;
    }
}

} // namespace

// The stop flag is shared, not owned by the run alone: the worker and the finished handler hold
// copies, so it can still be read after reset has destroyed the Run.
struct TranscriptReviewPanel::Run {
    std::shared_ptr<std::atomic_bool> cancelled = std::make_shared<std::atomic_bool>(false);
};

TranscriptReviewPanel::TranscriptReviewPanel(const QString &name, Arrangement arrangement,
                                             AppLockController *appLock, QWidget *parent)
    : QWidget(parent)
    , m_name(name)
    , m_arrangement(arrangement)
    , m_appLock(appLock)
{
    build();
    if (m_appLock) {
        // Locking throws away the run, the transcript and its edits; unlocking merely refreshes
        // the controls, so the panel comes back idle.
        connect(m_appLock, &AppLockController::isLockedChanged, this, [this] {
            if (isLocked())
                reset();
            updateView();
        });
    }
    updateView();
}

// Asks the worker to stop but doesn't wait for it. The worker captures the recognition and the
// flag, never the panel, and the watcher is a child object, so no result is delivered to a
// destroyed panel.
TranscriptReviewPanel::~TranscriptReviewPanel()
{
    if (m_run)
        m_run->cancelled->store(true);
}

// Without a lock controller the panel counts as unlocked.
bool TranscriptReviewPanel::isLocked() const
{
    return m_appLock && m_appLock->isLocked();
}

void TranscriptReviewPanel::build()
{
    const bool row = m_arrangement == Arrangement::row;
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!row)
        layout->setSpacing(10);
    // Pages are addressed by position in updateView: 0 idle, 1 running, 2 reviewing. The order of
    // the addWidget calls below must stay in step with it.
    m_states = new QStackedWidget(this);

    // Idle: the owner's controls and the button. In a column each state stacks its controls,
    // so that it fits.
    auto *idle = new QWidget(m_states);
    if (row)
        m_idleLayout = new QHBoxLayout(idle);
    else
        m_idleLayout = new QVBoxLayout(idle);
    m_idleLayout->setContentsMargins(0, 0, 0, 0);
    m_transcribe = new WrappingPushButton(WrappingPushButton::Sizing::shownLines, idle);
    m_transcribe->setObjectName(m_name + QStringLiteral(".transcribe"));
    connect(m_transcribe, &QPushButton::clicked, this, &TranscriptReviewPanel::start);
    if (row) {
        m_idleLayout->addWidget(m_transcribe);
        m_idleLayout->addStretch(1);
    } else {
        m_idleLayout->setSpacing(6);
        // At the left, as wide as its title or as the column (its width bounds it).
        m_idleLayout->addWidget(m_transcribe);
    }
    m_states->addWidget(idle);

    // Running.
    auto *running = new QWidget(m_states);
    auto *busy = new QProgressBar(running);
    // An equal minimum and maximum makes the bar a busy indicator, since no progress is reported.
    busy->setRange(0, 0);
    auto *runningLabel = new QLabel(running);
    auto *cancel = new QPushButton(running);
    cancel->setObjectName(m_name + QStringLiteral(".transcript.cancel"));
    // The page returns to idle immediately, even if the worker takes longer to notice its flag.
    connect(cancel, &QPushButton::clicked, this, &TranscriptReviewPanel::reset);
    if (row) {
        auto *runningLayout = new QHBoxLayout(running);
        runningLayout->setContentsMargins(0, 0, 0, 0);
        runningLayout->setSpacing(8);
        busy->setMaximumWidth(80);
        runningLayout->addWidget(busy);
        runningLayout->addWidget(runningLabel);
        cancel->setFlat(true);
        runningLayout->addWidget(cancel);
        runningLayout->addStretch(1);
    } else {
        auto *runningLayout = new QVBoxLayout(running);
        runningLayout->setContentsMargins(0, 0, 0, 0);
        runningLayout->setSpacing(6);
        auto *runningRow = new QHBoxLayout;
        runningRow->setSpacing(8);
        busy->setMaximumWidth(60);
        runningRow->addWidget(busy);
        runningLabel->setWordWrap(true);
        runningRow->addWidget(runningLabel, 1);
        runningLayout->addLayout(runningRow);
        runningLayout->addWidget(cancel, 0, Qt::AlignLeft);
    }
    m_states->addWidget(running);

    // Reviewing: a whole text in one field, or one field per timed passage.
    auto *review = new QWidget(m_states);
    auto *reviewLayout = new QVBoxLayout(review);
    reviewLayout->setContentsMargins(0, 0, 0, 0);
    if (row)
        reviewLayout->setSpacing(10);
    m_textReview = new QWidget(review);
    auto *textLayout = new QVBoxLayout(m_textReview);
    textLayout->setContentsMargins(0, 0, 0, 0);
    textLayout->setSpacing(10);
    auto *heading = new QLabel(m_textReview);
    applyJournalFont(heading, AppTextStyle::footnote, QFont::DemiBold);
    textLayout->addWidget(heading);
    m_field = new QPlainTextEdit(m_textReview);
    m_field->setObjectName(m_name + QStringLiteral(".transcript.preview"));
    // Between three and eight lines tall, recomputed with the font: a line spacing of 16 gives 3 *
    // 16 + 12 = 60 up to 8 * 16 + 12 = 140.
    followFont(m_field, [field = m_field] {
        const int line = QFontMetrics(field->font()).lineSpacing();
        field->setMinimumHeight(3 * line + 12);
        field->setMaximumHeight(8 * line + 12);
    });
    // Takes typing into the transcript. updateView then finds field and transcript equal and
    // doesn't rewrite the field, which would move the cursor. With passages or no transcript,
    // transcriptText is empty and the change is ignored.
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        const std::optional<QString> text = transcriptText();
        if (text && *text != m_field->toPlainText()) {
            m_transcript = m_field->toPlainText();
            updateView();
        }
    });
    textLayout->addWidget(m_field);
    reviewLayout->addWidget(m_textReview);

    m_passageReview = new ContentScrollArea(review);
    m_passageReview->setWidgetResizable(true);
    m_passageReview->setMaximumHeight(220);
    m_passageReview->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *passages = new QWidget(m_passageReview);
    m_passages = new QVBoxLayout(passages);
    m_passages->setSpacing(8);
    m_passageReview->setWidget(passages);
    reviewLayout->addWidget(m_passageReview);
    m_reviewNotice = new QLabel(review);
    m_reviewNotice->setObjectName(m_name + QStringLiteral(".transcript.notice"));
    m_reviewNotice->setWordWrap(true);
    applyJournalFont(m_reviewNotice, AppTextStyle::footnote);
    setJournalColor(m_reviewNotice, QPalette::WindowText, JournalColor::secondaryText);
    m_reviewNotice->hide();
    reviewLayout->addWidget(m_reviewNotice);

    // Also the anchor of addAction, which inserts its buttons before this one and into the same
    // parent.
    m_ignore = new QPushButton(review);
    m_ignore->setObjectName(m_name + QStringLiteral(".transcript.ignore"));
    connect(m_ignore, &QPushButton::clicked, this, &TranscriptReviewPanel::reset);
    if (row) {
        m_actionLayout = new QHBoxLayout;
        m_actionLayout->setSpacing(16);
        m_ignore->setFlat(true);
        applyJournalFont(m_ignore, AppTextStyle::footnote);
        m_actionLayout->addWidget(m_ignore);
        m_actionLayout->addStretch(1);
    } else {
        m_actionLayout = new QVBoxLayout;
        m_actionLayout->setSpacing(6);
        m_actionLayout->addWidget(m_ignore, 0, Qt::AlignLeft);
    }
    reviewLayout->addLayout(m_actionLayout);
    m_states->addWidget(review);

    layout->addWidget(m_states);
    m_warning = new WarningRow(QString(), {}, this);
    m_warning->setObjectName(m_name + QStringLiteral(".transcript.warning"));
    layout->addWidget(m_warning);
    followLanguage(this, [this, runningLabel, cancel, heading] {
        m_transcribe->setTitle(tr("Transcrire l'enregistrement"));
        runningLabel->setText(tr("Transcription en cours…"));
        cancel->setText(tr("Annuler"));
        heading->setText(tr("Transcription"));
        m_field->setPlaceholderText(tr("Transcription"));
        m_ignore->setText(tr("Ignorer"));
        // Passage fields come and go with each transcript, so they are looked up at the time of
        // the change rather than captured.
        for (auto *passage : m_passageReview->widget()->findChildren<QPlainTextEdit *>())
            passage->setPlaceholderText(tr("Texte"));
    });
}

// The function is kept and called at each start, so a replacement takes effect from the next run
// and leaves a current one alone.
void TranscriptReviewPanel::setRecognition(PrepareRecognition prepare)
{
    m_prepare = std::move(prepare);
}

void TranscriptReviewPanel::setReviewNotice(const QString &text)
{
    m_reviewNotice->setText(text);
    m_reviewNotice->setVisible(!text.isEmpty());
}

// Inserting at the button's present index keeps controls in the order they were added: the first
// goes to 0 and moves the button to 1, the second goes to 1, and so on.
void TranscriptReviewPanel::addIdleControl(QWidget *control)
{
    control->setParent(m_transcribe->parentWidget());
    const int before = m_idleLayout->indexOf(m_transcribe);
    if (m_arrangement == Arrangement::row)
        m_idleLayout->insertWidget(before, control);
    else
        m_idleLayout->insertWidget(before, control, 0, Qt::AlignLeft);
}

// The click is bound to the name, and runAction looks the action up by it. Names must therefore be
// unique within a panel: with a duplicate, both buttons would run the first usable action. The
// owner gets the button back without a title and has to set it.
QPushButton *TranscriptReviewPanel::addAction(const QString &name, Action action)
{
    auto *button = new QPushButton(m_ignore->parentWidget());
    button->setObjectName(name);
    const int before = m_actionLayout->indexOf(m_ignore);
    if (m_arrangement == Arrangement::row) {
        button->setFlat(true);
        applyJournalFont(button, AppTextStyle::footnote);
        m_actionLayout->insertWidget(before, button);
    } else {
        m_actionLayout->insertWidget(before, button, 0, Qt::AlignLeft);
    }
    connect(button, &QPushButton::clicked, this, [this, name] { runAction(name); });
    m_actions.append({name, button, std::move(action)});
    updateView();
    return button;
}

void TranscriptReviewPanel::setEnabledForChanges(bool enabled)
{
    if (m_enabled == enabled)
        return;
    // Set before reset, whose updateView and wasReset listeners must already see the panel as
    // disabled. Disabling discards a transcript under review; enabling again doesn't bring it
    // back.
    m_enabled = enabled;
    if (!enabled)
        reset();
    updateView();
}

// Empty in two cases, no transcript and a transcript made of passages. Callers that need to tell
// them apart also test m_transcript, as showReview does.
std::optional<QString> TranscriptReviewPanel::transcriptText() const
{
    if (m_transcript && std::holds_alternative<QString>(*m_transcript))
        return std::get<QString>(*m_transcript);
    return std::nullopt;
}

// Replaces a whole text under review; it neither creates a transcript nor turns passages into one
// text.
void TranscriptReviewPanel::setTranscriptText(const QString &text)
{
    if (!transcriptText())
        return;
    m_transcript = text;
    updateView();
}

// Stores an edit of one passage and leaves its start time as it was. Nothing is redrawn, since the
// passage fields call this with text they already show. A wrong kind of transcript or an index out
// of range is ignored; the kind has to be checked first because std::get throws on a mismatch.
void TranscriptReviewPanel::setPassageText(qsizetype index, const QString &text)
{
    if (!m_transcript || !std::holds_alternative<QList<JournalTranscriptSegment>>(*m_transcript))
        return;
    auto &passages = std::get<QList<JournalTranscriptSegment>>(*m_transcript);
    if (index < 0 || index >= passages.size())
        return;
    passages[index].text = text;
}

// Decides both whether the action buttons are enabled and whether runAction goes ahead, so the two
// can't disagree.
bool TranscriptReviewPanel::canApply() const
{
    if (!m_enabled || isLocked() || !m_transcript)
        return false;
    // A whole text must say something; passages are checked by the action that keeps them.
    const std::optional<QString> text = transcriptText();
    // A whole text of nothing but spaces is refused, while passages pass here even when their
    // texts are empty.
    return !text || !JournalText::trimmed(*text).isEmpty();
}

void TranscriptReviewPanel::start()
{
    if (!m_enabled || isLocked() || m_run || !m_prepare)
        return;
    // Asked before reset, so that when no recognition is given, the transcript and the error on
    // screen stay untouched.
    const Recognition recognition = m_prepare();
    if (!recognition)
        return;
    // Must come before the token is read: reset renews m_generation, and a token taken earlier
    // would make this run's own result look outdated.
    reset();
    const QUuid token = m_generation;
    auto run = std::make_unique<Run>();
    const auto cancelled = run->cancelled;
    auto *watcher = new QFutureWatcher<RunResult>(this);
    // Connected before setFuture so that a very short run can't finish unnoticed.
    connect(watcher, &QFutureWatcher<RunResult>::finished, this, [this, watcher, token, cancelled] {
        watcher->deleteLater();
        const RunResult outcome = watcher->result();
        // A result counts if nothing has superseded it. Example: run A is cancelled and run B
        // started; when A ends, its flag is set and its token differs from B's, so its text is
        // dropped.
        const bool current =
            !cancelled->load() && m_generation == token && m_enabled && !isLocked();
        if (current && outcome.review) {
            m_transcript = outcome.review;
            showReview();
        } else if (current && !outcome.cancelled) {
            // A cancelled run skips this branch and shows no message.
            m_error = outcome.failure.value_or(
                tr("La transcription a échoué. L'enregistrement est intact ; "
                   "réessayez."));
        }
        // After a reset and a new start, m_run belongs to the newer run, and an older one ending
        // must not clear it.
        if (m_generation == token)
            m_run.reset();
        updateView();
        // Sent for dropped and failed results too, so it tells that a run ended, not that a
        // transcript is there.
        Q_EMIT finished();
    });
    // Runs off the panel's thread and so touches no member; everything it needs is captured by
    // value. Exceptions become plain RunResult values here, which lets the handler tell a
    // cancellation, a described failure and an undescribed one apart.
    watcher->setFuture(QtConcurrent::run(&workPool(), [recognition, cancelled]() -> RunResult {
        try {
            return {recognition(cancelled.get()), std::nullopt, false};
        } catch (const TranscriptionCancelled &) {
            return {std::nullopt, std::nullopt, true};
        } catch (const DescribedError &error) {
            return {std::nullopt, error.description(), false};
        } catch (const std::exception &) {
            return {std::nullopt, std::nullopt, false};
        }
    }));
    // Setting this after setFuture is soon enough: the watcher reports through the event loop, so
    // its handler can't run before this function has returned.
    m_run = std::move(run);
    updateView();
}

// Drops the run, transcript and error and makes any result still on its way outdated. It may be
// called when there is nothing to drop, and wasReset is emitted then as well. The signal comes
// last, when listeners find the panel already cleared.
void TranscriptReviewPanel::reset()
{
    m_generation = QUuid::createUuid();
    if (m_run) {
        m_run->cancelled->store(true);
        m_run.reset();
    }
    m_transcript.reset();
    m_error.reset();
    updateView();
    Q_EMIT wasReset();
}

// Puts a given transcript under review without a recognition, by the same steps as a finished run:
// store it, fill the fields, then update the page.
void TranscriptReviewPanel::review(const Review &review)
{
    m_transcript = review;
    showReview();
    updateView();
}

// Hands the transcript, edits included, to the first action of that name. Three outcomes follow:
// done resets the panel, an error is shown with the transcript kept for another try, and neither
// leaves everything as it was.
void TranscriptReviewPanel::runAction(const QString &name)
{
    // Checked again here because a call by name doesn't depend on the button being enabled.
    if (!canApply())
        return;
    for (const ActionButton &action : std::as_const(m_actions)) {
        if (action.name != name || !action.action)
            continue;
        const Outcome outcome = action.action(*m_transcript);
        if (outcome.done) {
            reset();
        } else if (outcome.error) {
            m_error = outcome.error;
            updateView();
        }
        return;
    }
}

// Fills the view that suits the kind of transcript; m_transcript has to be set beforehand.
// updateView rewrites only the whole text, so a new list of passages must come through here to
// appear.
void TranscriptReviewPanel::showReview()
{
    const bool passages = m_transcript && !transcriptText();
    m_textReview->setVisible(!passages);
    m_passageReview->setVisible(passages);
    if (passages) {
        rebuildPassages();
    } else if (m_transcript) {
        // Keeps the panel's own write from being reported as typing.
        const QSignalBlocker blocker(m_field);
        m_field->setPlainText(*transcriptText());
    }
}

// Builds one row per passage from scratch. The transcript must hold passages, otherwise std::get
// throws; showReview checks that first.
void TranscriptReviewPanel::rebuildPassages()
{
    clearLayout(m_passages);
    const auto &passages = std::get<QList<JournalTranscriptSegment>>(*m_transcript);
    for (qsizetype i = 0; i < passages.size(); ++i) {
        const JournalTranscriptSegment &segment = passages.at(i);
        auto *row = new QWidget(m_passageReview->widget());
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto *time = new QPushButton(formatDuration(segment.start), row);
        time->setObjectName(m_name + QStringLiteral(".transcript.time"));
        time->setIcon(symbolIcon(QStringLiteral("play.fill"), JournalColor::accent));
        time->setFlat(true);
        applyJournalFont(time, AppTextStyle::caption);
        // Copied because the button outlives this loop, and the segment it refers to may be
        // replaced or edited later.
        const double start = segment.start;
        connect(time, &QPushButton::clicked, this,
                [this, start] { Q_EMIT listenRequested(start); });
        rowLayout->addWidget(time, 0, Qt::AlignTop);
        auto *field = new QPlainTextEdit(segment.text, row);
        field->setObjectName(m_name + QStringLiteral(".transcript.preview"));
        field->setPlaceholderText(tr("Texte"));
        followFont(field, [field] {
            field->setMaximumHeight(QFontMetrics(field->font()).lineSpacing() * 4 + 12);
        });
        // Connected after the field received its text, so filling it isn't taken for an edit. The
        // captured index stays right because edits change a passage's text but not the list's
        // order or length.
        connect(field, &QPlainTextEdit::textChanged, this,
                [this, i, field] { setPassageText(i, field->toPlainText()); });
        rowLayout->addWidget(field, 1);
        m_passages->addWidget(row);
    }
    // Keeps a few short rows at the top instead of spread over the area; clearLayout removes it
    // with the rows.
    m_passages->addStretch(1);
}

// Brings the widgets in line with the state, and is called after changes to it. A current run
// takes precedence over a transcript, and with neither the idle page shows.
void TranscriptReviewPanel::updateView()
{
    const bool locked = isLocked();
    if (m_run) {
        m_states->setCurrentIndex(1);
    } else if (m_transcript) {
        m_states->setCurrentIndex(2);
        const std::optional<QString> text = transcriptText();
        // Compared first because setPlainText loses the cursor position and the undo history;
        // after typing, both texts already match.
        if (text && m_field->toPlainText() != *text) {
            const QSignalBlocker blocker(m_field);
            m_field->setPlainText(*text);
        }
    } else {
        m_states->setCurrentIndex(0);
    }
    m_field->setEnabled(!locked);
    m_transcribe->setEnabled(m_enabled && !locked);
    for (const ActionButton &action : std::as_const(m_actions))
        action.button->setEnabled(canApply());
    // The warning sits outside the stacked pages, so a failed action's message appears beneath the
    // transcript still under review.
    m_warning->setMessage(m_error.value_or(QString()));
    m_warning->setVisible(m_error.has_value());
    // The area is as tall as the state shown, not as the tallest one.
    for (int i = 0; i < m_states->count(); ++i)
        m_states->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == m_states->currentIndex()
                                                                       ? QSizePolicy::Preferred
                                                                       : QSizePolicy::Ignored);
    // A stacked layout counts an Ignored height as zero in its size hint, so the new hint is that
    // of the current page, and this applies it at once.
    m_states->adjustSize();
}

} // namespace brivalen
