#include "app/audio/JournalAudioTranscriptView.h"

#include "app/audio/JournalAudioPreview.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FormattedDuration.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppLockController.h"
#include "core/foundation/DescribedError.h"
#include "core/journal/JournalText.h"

#include <QDialog>
#include <QDialogButtonBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QHideEvent>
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

struct Recognition {
    std::optional<TranscriptRecognition> result;
    std::optional<QString> failure;
    bool cancelled = false;
};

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
    , m_appLock(appLock)
    , m_playback(playback)
{
    setObjectName(QStringLiteral("journal.transcript"));
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(10);
    m_states = new QStackedWidget(this);

    // Each state stacks its controls, so that it fits the narrow column it is shown in.
    auto *idle = new QWidget(m_states);
    auto *idleRow = new QVBoxLayout(idle);
    idleRow->setContentsMargins(0, 0, 0, 0);
    idleRow->setSpacing(6);
    m_editSaved = new QPushButton(tr("Modifier la transcription"), idle);
    m_editSaved->setObjectName(QStringLiteral("journal.transcript.edit"));
    connect(m_editSaved, &QPushButton::clicked, this, &JournalAudioTranscriptView::editSaved);
    idleRow->addWidget(m_editSaved, 0, Qt::AlignLeft);
    m_transcribeButton = new QPushButton(tr("Transcrire l'enregistrement"), idle);
    m_transcribeButton->setObjectName(QStringLiteral("journal.transcribe"));
    connect(m_transcribeButton, &QPushButton::clicked, this,
            &JournalAudioTranscriptView::startTranscription);
    idleRow->addWidget(m_transcribeButton, 0, Qt::AlignLeft);
    m_states->addWidget(idle);

    auto *running = new QWidget(m_states);
    auto *runningLayout = new QVBoxLayout(running);
    runningLayout->setContentsMargins(0, 0, 0, 0);
    runningLayout->setSpacing(6);
    auto *runningRow = new QHBoxLayout;
    runningRow->setSpacing(8);
    auto *busy = new QProgressBar(running);
    busy->setRange(0, 0);
    busy->setMaximumWidth(60);
    runningRow->addWidget(busy);
    auto *runningLabel = new QLabel(tr("Transcription en cours…"), running);
    runningLabel->setWordWrap(true);
    runningRow->addWidget(runningLabel, 1);
    runningLayout->addLayout(runningRow);
    auto *cancel = new QPushButton(tr("Annuler"), running);
    cancel->setObjectName(QStringLiteral("journal.transcript.cancel"));
    connect(cancel, &QPushButton::clicked, this, &JournalAudioTranscriptView::reset);
    runningLayout->addWidget(cancel, 0, Qt::AlignLeft);
    m_states->addWidget(running);

    auto *editor = new QWidget(m_states);
    auto *editorLayout = new QVBoxLayout(editor);
    editorLayout->setContentsMargins(0, 0, 0, 0);
    m_scroll = new QScrollArea(editor);
    m_scroll->setWidgetResizable(true);
    m_scroll->setMaximumHeight(220);
    m_scroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    auto *passages = new QWidget(m_scroll);
    m_passages = new QVBoxLayout(passages);
    m_passages->setSpacing(8);
    m_scroll->setWidget(passages);
    editorLayout->addWidget(m_scroll);
    auto *actions = new QVBoxLayout;
    actions->setSpacing(6);
    m_keep = new QPushButton(tr("Conserver la transcription"), editor);
    m_keep->setObjectName(QStringLiteral("journal.transcript.keep"));
    connect(m_keep, &QPushButton::clicked, this, [this] { commit(false); });
    m_append = new QPushButton(tr("Ajouter à la note"), editor);
    m_append->setObjectName(QStringLiteral("journal.transcript.append"));
    connect(m_append, &QPushButton::clicked, this, [this] { commit(true); });
    auto *ignore = new QPushButton(tr("Ignorer"), editor);
    ignore->setObjectName(QStringLiteral("journal.transcript.ignore"));
    connect(ignore, &QPushButton::clicked, this, &JournalAudioTranscriptView::reset);
    for (QPushButton *action : {m_keep, m_append, ignore})
        actions->addWidget(action, 0, Qt::AlignLeft);
    editorLayout->addLayout(actions);
    m_states->addWidget(editor);
    layout->addWidget(m_states);

    m_warning = new WarningRow(QString(), {}, this);
    m_warning->setObjectName(QStringLiteral("journal.transcript.warning"));
    layout->addWidget(m_warning);

    auto *note = new QLabel(tr("La transcription horodatée se fait sur l’appareil. Elle est "
                               "protégée et synchronisée avec la note."),
                            this);
    note->setWordWrap(true);
    applyJournalFont(note, AppTextStyle::caption);
    QPalette muted = note->palette();
    muted.setColor(QPalette::WindowText, journalColor(JournalColor::secondaryText));
    note->setPalette(muted);
    layout->addWidget(note);

    if (m_appLock) {
        connect(m_appLock, &AppLockController::isLockedChanged, this, [this] {
            if (isLocked())
                reset();
            updateView();
        });
    }
    updateView();
}

JournalAudioTranscriptView::~JournalAudioTranscriptView()
{
    if (m_work)
        m_work->store(true);
}

bool JournalAudioTranscriptView::isLocked() const
{
    return m_appLock && m_appLock->isLocked();
}

void JournalAudioTranscriptView::setAudio(const JournalAudio &audio)
{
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
    if (!enabled)
        reset();
    updateView();
}

void JournalAudioTranscriptView::setSaved(const QList<JournalTranscriptSegment> &saved)
{
    m_saved = saved;
    updateView();
}

void JournalAudioTranscriptView::setPassageText(qsizetype index, const QString &text)
{
    if (!m_transcript || index < 0 || index >= m_transcript->size())
        return;
    (*m_transcript)[index].text = text;
}

void JournalAudioTranscriptView::reset()
{
    m_generation = QUuid::createUuid();
    if (m_work) {
        m_work->store(true);
        m_work.reset();
    }
    m_transcribing = false;
    m_transcript.reset();
    m_errorMessage.reset();
    m_jump.reset();
    if (m_sheet)
        m_sheet->deleteLater();
    updateView();
}

void JournalAudioTranscriptView::editSaved()
{
    if (!m_enabled || m_saved.isEmpty())
        return;
    m_transcript = m_saved;
    rebuildEditor();
    updateView();
}

void JournalAudioTranscriptView::startTranscription()
{
    if (!m_enabled || isLocked() || m_transcribing || !m_transcribe)
        return;
    reset();
    const QUuid token = m_generation;
    m_transcribing = true;
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    m_work = cancelled;
    auto *watcher = new QFutureWatcher<Recognition>(this);
    connect(watcher, &QFutureWatcher<Recognition>::finished, this,
            [this, watcher, token, cancelled] {
                watcher->deleteLater();
                const Recognition outcome = watcher->result();
                const bool current =
                    !cancelled->load() && m_generation == token && m_enabled && !isLocked();
                if (current && !outcome.cancelled) {
                    QList<JournalTranscriptSegment> kept;
                    if (outcome.result) {
                        for (const JournalTranscriptSegment &segment : outcome.result->segments) {
                            if (segment.start <= m_audio.duration)
                                kept.append(segment);
                        }
                    }
                    if (outcome.result && !kept.isEmpty()) {
                        m_transcript = kept;
                        rebuildEditor();
                    } else if (outcome.result) {
                        m_errorMessage =
                            TranscriptionFailure(TranscriptionFailure::Case::empty).description();
                    } else {
                        m_errorMessage = outcome.failure.value_or(
                            tr("La transcription a échoué. L'enregistrement est intact ; "
                               "réessayez."));
                    }
                }
                if (m_generation == token) {
                    m_transcribing = false;
                    m_work.reset();
                }
                updateView();
                Q_EMIT transcriptionFinished();
            });
    const Transcribe transcribe = m_transcribe;
    const QByteArray bytes = m_audio.data;
    watcher->setFuture(QtConcurrent::run([transcribe, bytes, cancelled]() -> Recognition {
        try {
            return {transcribe(bytes, cancelled.get()), std::nullopt, false};
        } catch (const TranscriptionCancelled &) {
            return {std::nullopt, std::nullopt, true};
        } catch (const DescribedError &error) {
            return {std::nullopt, error.description(), false};
        } catch (const std::exception &) {
            return {std::nullopt, std::nullopt, false};
        }
    }));
    updateView();
}

void JournalAudioTranscriptView::commit(bool append)
{
    if (!m_enabled || isLocked() || !m_transcript)
        return;
    QList<JournalTranscriptSegment> kept;
    qsizetype bytes = 0;
    for (const JournalTranscriptSegment &segment : *m_transcript) {
        if (JournalText::trimmed(segment.text).isEmpty())
            continue;
        kept.append(segment);
        bytes += JournalText::utf8Size(segment.text);
    }
    if (kept.isEmpty()) {
        m_errorMessage = tr("Rien à conserver : tous les passages sont vides.");
        updateView();
        return;
    }
    if (bytes > maximumTextBytes) {
        m_errorMessage = tr("La transcription est trop longue pour être conservée (plus de "
                            "500 000 octets). Raccourcissez des passages.");
        updateView();
        return;
    }
    std::optional<QString> text;
    if (append) {
        QStringList texts;
        for (const JournalTranscriptSegment &segment : kept)
            texts.append(segment.text);
        text = texts.join(QLatin1Char(' '));
    }
    if (m_onSave)
        m_onSave(text, kept);
    reset();
}

void JournalAudioTranscriptView::listen(double seconds)
{
    m_jump = seconds;
    if (m_sheet)
        m_sheet->deleteLater();
    auto *sheet = new QDialog(this);
    sheet->setObjectName(QStringLiteral("journal.transcript.passage"));
    sheet->setWindowTitle(tr("Passage audio"));
    sheet->setWindowModality(Qt::WindowModal);
    sheet->setMinimumSize(580, 440);
    sheet->resize(660, 620);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    auto *layout = new QVBoxLayout(sheet);
    layout->addWidget(new JournalAudioPreview(m_audio, false, seconds, m_playback, sheet));
    layout->addStretch(1);
    auto *buttons = new QDialogButtonBox(sheet);
    QPushButton *close = buttons->addButton(tr("Fermer"), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.transcript.passage.close"));
    connect(close, &QPushButton::clicked, sheet, &QDialog::reject);
    layout->addWidget(buttons);
    connect(sheet, &QDialog::finished, this, [this] { m_jump.reset(); });
    m_sheet = sheet;
    sheet->open();
}

void JournalAudioTranscriptView::rebuildEditor()
{
    clearLayout(m_passages);
    if (!m_transcript)
        return;
    for (qsizetype i = 0; i < m_transcript->size(); ++i) {
        const JournalTranscriptSegment &segment = m_transcript->at(i);
        auto *row = new QWidget(m_scroll->widget());
        auto *rowLayout = new QHBoxLayout(row);
        rowLayout->setContentsMargins(0, 0, 0, 0);
        auto *time = new QPushButton(formatDuration(segment.start), row);
        time->setObjectName(QStringLiteral("journal.transcript.time"));
        time->setIcon(symbolIcon(QStringLiteral("play.fill"), journalColor(JournalColor::accent)));
        time->setFlat(true);
        applyJournalFont(time, AppTextStyle::caption);
        const double start = segment.start;
        connect(time, &QPushButton::clicked, this, [this, start] { listen(start); });
        rowLayout->addWidget(time, 0, Qt::AlignTop);
        auto *field = new QPlainTextEdit(segment.text, row);
        field->setObjectName(QStringLiteral("journal.transcript.preview"));
        field->setPlaceholderText(tr("Texte"));
        field->setMaximumHeight(QFontMetrics(field->font()).lineSpacing() * 4 + 12);
        connect(field, &QPlainTextEdit::textChanged, this,
                [this, i, field] { setPassageText(i, field->toPlainText()); });
        rowLayout->addWidget(field, 1);
        m_passages->addWidget(row);
    }
    m_passages->addStretch(1);
}

void JournalAudioTranscriptView::updateView()
{
    if (m_transcribing)
        m_states->setCurrentIndex(1);
    else if (m_transcript)
        m_states->setCurrentIndex(2);
    else
        m_states->setCurrentIndex(0);
    m_editSaved->setVisible(!m_saved.isEmpty());
    m_editSaved->setEnabled(m_enabled);
    m_transcribeButton->setEnabled(m_enabled && !isLocked());
    m_keep->setEnabled(m_enabled);
    m_append->setEnabled(m_enabled);
    m_warning->setMessage(m_errorMessage.value_or(QString()));
    m_warning->setVisible(m_errorMessage.has_value());
    // The area is as tall as the state shown, not as the tallest one.
    for (int i = 0; i < m_states->count(); ++i)
        m_states->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == m_states->currentIndex()
                                                                       ? QSizePolicy::Preferred
                                                                       : QSizePolicy::Ignored);
    m_states->adjustSize();
}

void JournalAudioTranscriptView::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous())
        reset();
}

} // namespace brivalen
