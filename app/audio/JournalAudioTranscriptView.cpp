/*
 * Wraps a TranscriptReviewPanel for one journal clip, supplying the recognition work, two closing
 * actions and a dialog for listening to a passage. The panel holds the review, whether it came
 * from recognition or from m_saved; this widget holds the clip, the saved passages and the time
 * being listened to. Both actions end in keep(), which filters and measures the passages before
 * passing them to m_onSave. A different clip, or a hide by the application, resets the review.
 */
#include "app/audio/JournalAudioTranscriptView.h"

#include "app/audio/JournalAudioPreview.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppLockController.h"
#include "core/journal/JournalText.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QHideEvent>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

JournalAudioTranscriptView::JournalAudioTranscriptView(JournalAudio audio, bool enabled,
                                                       QList<JournalTranscriptSegment> saved,
                                                       OnSave onSave, Transcribe transcribe,
                                                       AppLockController *appLock,
                                                       PlaybackController *playback,
                                                       QWidget *parent)
    : QWidget(parent)
    , m_audio(std::move(audio))
    , m_enabled(enabled)
    , m_saved(std::move(saved))
    , m_onSave(std::move(onSave))
    , m_transcribe(std::move(transcribe))
    , m_playback(playback)
{
    setObjectName(QStringLiteral("journal.transcript"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);

    m_review = new TranscriptReviewPanel(QStringLiteral("journal"),
                                         TranscriptReviewPanel::Arrangement::column, appLock, this);
    // The panel needs the starting value here, because setEnabledForChanges() below returns early
    // while the flag is unchanged.
    m_review->setEnabledForChanges(m_enabled);
    m_editSaved = new QPushButton;
    m_editSaved->setObjectName(QStringLiteral("journal.transcript.edit"));
    connect(m_editSaved, &QPushButton::clicked, this, &JournalAudioTranscriptView::editSaved);
    m_review->addIdleControl(m_editSaved);
    // The outer lambda reads m_transcribe and m_audio at the time the panel calls it, so a clip
    // set later through setAudio() is picked up. The inner one owns copies and never touches this
    // widget, which matters because the transcriber blocks on a worker thread while the widget may
    // change or be destroyed.
    m_review->setRecognition([this]() -> TranscriptReviewPanel::Recognition {
        if (!m_transcribe)
            return {};
        return [transcribe = m_transcribe, audio = m_audio](const std::atomic_bool *cancelled) {
            // Passages past the end of the clip cannot be listened to; none left is no result.
            QList<JournalTranscriptSegment> kept;
            for (const JournalTranscriptSegment &segment :
                 transcribe(audio.data, cancelled).segments) {
                // Only the start is compared. With a 12.0 s clip, a passage starting at 12.0
                // stays, one starting at 12.4 goes, and one starting at 11.5 stays wherever it
                // ends.
                if (segment.start <= audio.duration)
                    kept.append(segment);
            }
            if (kept.isEmpty())
                throw TranscriptionFailure(TranscriptionFailure::Case::empty);
            return TranscriptReviewPanel::Review(kept);
        };
    });
    QList<QPushButton *> actions;
    // The order fixes the positions used by the language callback further down: false comes first,
    // so actions.at(0) is keep and actions.at(1) is append. The two identifiers are also the ones
    // commit() passes to runAction(), so they must change together.
    for (const bool append : {false, true}) {
        actions << m_review->addAction(
            append ? QStringLiteral("journal.transcript.append")
                   : QStringLiteral("journal.transcript.keep"),
            [this, append](const TranscriptReviewPanel::Review &review) {
                return keep(std::get<QList<JournalTranscriptSegment>>(review), append);
            });
    }
    connect(m_review, &TranscriptReviewPanel::finished, this,
            &JournalAudioTranscriptView::transcriptionFinished);
    connect(m_review, &TranscriptReviewPanel::listenRequested, this,
            &JournalAudioTranscriptView::listen);
    // An open listening dialog belongs to a passage of the review just dropped, so it goes too.
    connect(m_review, &TranscriptReviewPanel::wasReset, this, [this] {
        m_jump.reset();
        if (m_sheet)
            m_sheet->deleteLater();
    });
    layout->addWidget(m_review);

    auto *note = new QLabel(this);
    note->setWordWrap(true);
    applyJournalFont(note, AppTextStyle::caption);
    setJournalColor(note, QPalette::WindowText, JournalColor::secondaryText);
    layout->addWidget(note);
    updateView();
    followLanguage(this, [this, note, actions] {
        actions.at(0)->setText(tr("Conserver la transcription"));
        actions.at(1)->setText(tr("Ajouter à la note"));
        m_editSaved->setText(tr("Modifier la transcription"));
        note->setText(tr("La transcription horodatée se fait sur l’appareil. Elle est "
                         "protégée et synchronisée avec la note."));
    });
}

JournalAudioTranscriptView::~JournalAudioTranscriptView() = default;

bool JournalAudioTranscriptView::isTranscribing() const
{
    return m_review->isTranscribing();
}

std::optional<QList<JournalTranscriptSegment>> JournalAudioTranscriptView::transcript() const
{
    const auto &review = m_review->transcript();
    if (review && std::holds_alternative<QList<JournalTranscriptSegment>>(*review))
        return std::get<QList<JournalTranscriptSegment>>(*review);
    return std::nullopt;
}

void JournalAudioTranscriptView::setPassageText(qsizetype index, const QString &text)
{
    m_review->setPassageText(index, text);
}

const std::optional<QString> &JournalAudioTranscriptView::errorMessage() const
{
    return m_review->errorMessage();
}

void JournalAudioTranscriptView::setAudio(const JournalAudio &audio)
{
    // An equal clip keeps the review and any corrections in it; a different one drops them, since
    // their times refer to the old audio.
    if (m_audio == audio)
        return;
    m_audio = audio;
    reset();
}

void JournalAudioTranscriptView::setEnabledForChanges(bool enabled)
{
    if (m_enabled == enabled)
        return;
    m_enabled = enabled;
    m_review->setEnabledForChanges(enabled);
    updateView();
}

// Changes only what editSaved() will open next and whether its button shows; a review already open
// is left as it is.
void JournalAudioTranscriptView::setSaved(const QList<JournalTranscriptSegment> &saved)
{
    m_saved = saved;
    updateView();
}

void JournalAudioTranscriptView::reset()
{
    m_review->reset();
}

void JournalAudioTranscriptView::startTranscription()
{
    m_review->start();
}

void JournalAudioTranscriptView::editSaved()
{
    if (!m_enabled || m_saved.isEmpty())
        return;
    m_review->review(m_saved);
}

void JournalAudioTranscriptView::commit(bool append)
{
    m_review->runAction(append ? QStringLiteral("journal.transcript.append")
                               : QStringLiteral("journal.transcript.keep"));
}

TranscriptReviewPanel::Outcome
JournalAudioTranscriptView::keep(const QList<JournalTranscriptSegment> &passages, bool append)
{
    QList<JournalTranscriptSegment> kept;
    qsizetype bytes = 0;
    for (const JournalTranscriptSegment &segment : passages) {
        // Trimming serves only the blank test: a passage of spaces is dropped, while one with text
        // is kept with its outer spaces.
        if (JournalText::trimmed(segment.text).isEmpty())
            continue;
        kept.append(segment);
        // Size is counted in UTF-8 bytes, not characters: "été" counts 5. A total of exactly
        // 500,000 passes, 500,001 is refused.
        bytes += JournalText::utf8Size(segment.text);
    }
    if (kept.isEmpty())
        return {false, tr("Rien à conserver : tous les passages sont vides.")};
    if (bytes > maximumTextBytes) {
        return {false, tr("La transcription est trop longue pour être conservée (plus de "
                          "500 000 octets). Raccourcissez des passages.")};
    }
    // Stays empty for a plain keep, so m_onSave receives the passages alone. For an append, the
    // passages "Bonjour" and "Merci" become "Bonjour Merci".
    std::optional<QString> text;
    if (append) {
        QStringList texts;
        for (const JournalTranscriptSegment &segment : kept)
            texts.append(segment.text);
        text = texts.join(QLatin1Char(' '));
    }
    if (m_onSave)
        m_onSave(text, kept);
    return {true, std::nullopt};
}

void JournalAudioTranscriptView::listen(double seconds)
{
    m_jump = seconds;
    if (m_sheet)
        m_sheet->deleteLater();
    auto *sheet = new QDialog(this);
    sheet->setObjectName(QStringLiteral("journal.transcript.passage"));
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setMinimumSize(580, 440);
    sheet->resize(660, 620);
    // Closing deletes the dialog, and m_sheet, a QPointer, then clears itself, so the next call
    // does not delete it twice.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(sheet);
    layout->addWidget(new JournalAudioPreview(m_audio, false, seconds, m_playback, sheet));
    layout->addStretch(1);
    auto *buttons = new QDialogButtonBox(sheet);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.transcript.passage.close"));
    followLanguage(sheet, [sheet, close] {
        sheet->setWindowTitle(tr("Passage audio"));
        close->setText(tr("Fermer"));
    });
    connect(close, &QPushButton::clicked, sheet, &QDialog::reject);
    layout->addWidget(buttons);
    connect(sheet, &QDialog::finished, this, [this] { m_jump.reset(); });
    m_sheet = sheet;
    sheet->open();
}

void JournalAudioTranscriptView::updateView()
{
    m_editSaved->setVisible(!m_saved.isEmpty());
    m_editSaved->setEnabled(m_enabled);
}

void JournalAudioTranscriptView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    // Spontaneous hides come from the window system, such as minimising the window, and keep the
    // review. A hide made by the application, such as a page change, resets it.
    if (!event->spontaneous())
        reset();
}

} // namespace brivalen
