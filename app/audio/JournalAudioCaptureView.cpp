/*
 * Records one clip with a JournalAudioRecorder and passes it to m_onAdd. The recorder's signals
 * lead to updateView, which derives every visible state from the recorder. A clip is handed over
 * by finish, or by retry after a failed attempt; m_completed marks that the matter is settled, by
 * handing over or by cancelling, and blocks a second delivery. However the sheet goes away, goAway
 * runs once and hands over a recording not yet settled before it cancels the recorder.
 */
#include "app/audio/JournalAudioCaptureView.h"

#include "app/audio/JournalAudioRecorder.h"
#include "app/audio/RecordingController.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/FileChooser.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/FormattedByteCount.h"
#include "app/kit/FormattedDuration.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppSettings.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QLabel>
#include <QMediaDevices>
#include <QProgressBar>
#include <QPushButton>
#include <QShowEvent>
#include <QVBoxLayout>

#include <cmath>

namespace brivalen {

// The recorder is a child of the dialog and so still exists while this class's destructor runs.
// Texts are left empty here and filled by the language callback near the end.
JournalAudioCaptureView::JournalAudioCaptureView(OnAdd onAdd,
                                                 std::shared_ptr<AudioSessionController> session,
                                                 QWidget *parent)
    : QDialog(parent)
    , m_onAdd(std::move(onAdd))
    , m_capture(new JournalAudioRecorder(std::move(session), this))
{
    setObjectName(QStringLiteral("journal.audio"));
    setWindowModality(Qt::WindowModal);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(24, 24, 24, 24);
    layout->setSpacing(28);
    layout->addStretch(1);

    auto *symbol = new QLabel(this);
    symbol->setAlignment(Qt::AlignCenter);
    layout->addWidget(symbol);

    m_elapsed = new QLabel(this);
    m_elapsed->setObjectName(QStringLiteral("journal.audio.elapsed"));
    m_elapsed->setAlignment(Qt::AlignCenter);
    applyJournalFont(m_elapsed, AppTextStyle::largeTitle);
    layout->addWidget(m_elapsed);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("journal.audio.status"));
    m_status->setAlignment(Qt::AlignCenter);
    applyJournalFont(m_status, AppTextStyle::headline);
    layout->addWidget(m_status);

    auto *inputRow = new QHBoxLayout;
    inputRow->addStretch(1);
    auto *inputLabel = new QLabel(this);
    inputRow->addWidget(inputLabel);
    m_input = new QComboBox(this);
    m_input->setObjectName(QStringLiteral("journal.audio.input"));
    m_input->setMaximumWidth(360);
    // activated fires only for a choice made by the user, so refilling the list in rebuildInputs
    // never overwrites the stored microphone.
    connect(m_input, &QComboBox::activated, this, [this] {
        AppSettings::shared().setValue(QLatin1String(microphoneKey),
                                       m_input->currentData().toString());
    });
    inputRow->addWidget(m_input);
    inputRow->addStretch(1);
    layout->addLayout(inputRow);

    m_refresh = new QPushButton(this);
    m_refresh->setObjectName(QStringLiteral("journal.audio.refresh"));
    connect(m_refresh, &QPushButton::clicked, m_capture, &JournalAudioRecorder::refreshInputs);
    layout->addWidget(m_refresh, 0, Qt::AlignHCenter);

    m_level = new QProgressBar(this);
    m_level->setObjectName(QStringLiteral("journal.audio.level"));
    // A scale of thousandths, matching the factor of 1000 in updateView.
    m_level->setRange(0, 1000);
    m_level->setTextVisible(false);
    m_level->setMaximumWidth(280);
    // Before a recording there is no level to show: the bar keeps its place, unseen.
    QSizePolicy levelPolicy = m_level->sizePolicy();
    levelPolicy.setRetainSizeWhenHidden(true);
    m_level->setSizePolicy(levelPolicy);
    layout->addWidget(m_level, 0, Qt::AlignHCenter);

    auto *note = new QLabel(this);
    note->setAlignment(Qt::AlignCenter);
    layout->addWidget(note);
    auto *limit = new QLabel(this);
    limit->setAlignment(Qt::AlignCenter);
    applyJournalFont(limit, AppTextStyle::footnote);
    setJournalColor(limit, QPalette::WindowText, JournalColor::secondaryText);
    layout->addWidget(limit);

    m_warning = new WarningRow(QString(), {}, this);
    m_warning->setObjectName(QStringLiteral("journal.audio.warning"));
    layout->addWidget(m_warning);

    m_keptActions = new QWidget(this);
    auto *kept = new QHBoxLayout(m_keptActions);
    kept->setContentsMargins(0, 0, 0, 0);
    kept->addStretch(1);
    auto *retryButton = new QPushButton(m_keptActions);
    m_retry = retryButton;
    retryButton->setObjectName(QStringLiteral("journal.audio.retry"));
    connect(retryButton, &QPushButton::clicked, this, &JournalAudioCaptureView::retry);
    kept->addWidget(retryButton);
    auto *saveButton = new QPushButton(m_keptActions);
    saveButton->setObjectName(QStringLiteral("journal.audio.saveCopy"));
    connect(saveButton, &QPushButton::clicked, this,
            &JournalAudioCaptureView::chooseCopyDestination);
    kept->addWidget(saveButton);
    kept->addStretch(1);
    layout->addWidget(m_keptActions);
    m_copySaved = secondaryLabel(QString(), this, AppTextStyle::footnote);
    m_copySaved->setObjectName(QStringLiteral("journal.audio.copySaved"));
    m_copySaved->setAlignment(Qt::AlignCenter);
    m_copySaved->setWordWrap(true);
    m_copySaved->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_copySaved);

    layout->addStretch(1);

    m_start = new QPushButton(this);
    m_start->setObjectName(QStringLiteral("journal.audio.start"));
    m_start->setDefault(true);
    connect(m_start, &QPushButton::clicked, this, &JournalAudioCaptureView::startRecording);
    layout->addWidget(m_start, 0, Qt::AlignHCenter);
    m_pause = new QPushButton(this);
    m_pause->setObjectName(QStringLiteral("journal.audio.pause"));
    connect(m_pause, &QPushButton::clicked, m_capture, &JournalAudioRecorder::togglePause);
    layout->addWidget(m_pause, 0, Qt::AlignHCenter);
    m_add = new QPushButton(this);
    m_add->setObjectName(QStringLiteral("journal.audio.stop"));
    connect(m_add, &QPushButton::clicked, this, [this] { finish(true); });
    layout->addWidget(m_add, 0, Qt::AlignHCenter);
    layout->addSpacing(32);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancelButton = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    cancelButton->setObjectName(QStringLiteral("journal.audio.cancel"));
    connect(cancelButton, &QPushButton::clicked, this, &JournalAudioCaptureView::cancel);
    layout->addWidget(buttons);

    // Only this signal refills the microphone list. The level and elapsed signals below just
    // redraw, so the list is not rebuilt at each tick while recording.
    connect(m_capture, &JournalAudioRecorder::changed, this, [this] {
        rebuildInputs();
        updateView();
    });
    connect(m_capture, &JournalAudioRecorder::levelChanged, this,
            &JournalAudioCaptureView::updateView);
    connect(m_capture, &JournalAudioRecorder::elapsedChanged, this,
            &JournalAudioCaptureView::updateView);
    connect(m_capture, &JournalAudioRecorder::errorMessageChanged, this,
            &JournalAudioCaptureView::updateView);
    // Kept as a child of the sheet because it reports plugged and unplugged microphones only while
    // it exists.
    auto *devices = new QMediaDevices(this);
    connect(devices, &QMediaDevices::audioInputsChanged, m_capture,
            &JournalAudioRecorder::refreshInputs);
    // Every text, the microphones' first and last choices included, in the language in force.
    followLanguage(this, [=, this] {
        // The callback holds copies of the label and button pointers; these are children of the
        // sheet and live as long as it does.
        setWindowTitle(tr("Dictaphone"));
        inputLabel->setText(tr("Micro"));
        m_input->setAccessibleName(tr("Micro"));
        m_refresh->setText(tr("Actualiser les micros"));
        m_level->setAccessibleName(tr("Niveau du micro"));
        note->setText(tr("L’audio sera ajouté à cette entrée."));
        limit->setText(tr("20 minutes maximum par enregistrement."));
        retryButton->setText(tr("Réessayer"));
        saveButton->setText(tr("Enregistrer une copie…"));
        m_start->setText(tr("Démarrer l’enregistrement"));
        m_add->setText(tr("Ajouter l’audio à l’entrée"));
        cancelButton->setText(tr("Annuler"));
        rebuildInputs();
        updateView();
    });
    // The symbol as high as the elapsed time's line; the sheet never smaller than what it shows
    // needs at the text size in force, as its layout counts it once every text has taken it,
    // and never narrower than 580.
    const auto fitToText = [symbol] {
        const int symbolSize =
            QFontMetrics(AppDisplay::shared().font(AppTextStyle::largeTitle)).height();
        showSymbol(symbol, QStringLiteral("waveform"), symbolSize, JournalColor::accent);
    };
    fitToText();
    // A strut in a vertical layout sets a least width. It excludes the margins, so with 24 on each
    // side it is 580 - 48 = 532.
    const QMargins margins = layout->contentsMargins();
    layout->addStrut(580 - margins.left() - margins.right());
    // Makes the layout's minimum the dialog's own, and keeps it so when larger text makes the
    // content grow.
    layout->setSizeConstraint(QLayout::SetMinimumSize);
    resize(QSize(660, 620).expandedTo(layout->totalMinimumSize()));
    connect(&AppDisplay::shared(), &AppDisplay::textSizeChanged, this, fitToText);
}

// Covers a sheet destroyed without having been hidden: by the time the base destructor runs, this
// class's hideEvent is no longer reached. After an ordinary hide goAway returns at once.
JournalAudioCaptureView::~JournalAudioCaptureView()
{
    goAway();
}

// Empty stands for the system's choice, the first entry of the list.
QString JournalAudioCaptureView::inputID() const
{
    return AppSettings::shared().string(QLatin1String(microphoneKey));
}

// Through didFinish the recorder can end the clip by the same path as the add button. A
// spontaneous show, such as a restore from minimised, changes nothing.
void JournalAudioCaptureView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (event->spontaneous())
        return;
    m_capture->didFinish = [this] { finish(true); };
    m_capture->refreshInputs();
    rebuildInputs();
}

void JournalAudioCaptureView::startRecording()
{
    // The stored choice as it stands when the clip starts.
    m_capture->start(inputID());
}

// Refills the list from the recorder and selects the stored choice again. A stored microphone that
// is not present gets an entry of its own, so the setting stays visible and unchanged. With "usb"
// stored and only "built-in" present, the entries are the system's choice, "built-in" and the
// unavailable one, which is selected at index 2.
void JournalAudioCaptureView::rebuildInputs()
{
    const QString chosen = inputID();
    const QSignalBlocker blocker(m_input);
    m_input->clear();
    m_input->addItem(tr("Choix du système"), QString());
    bool known = chosen.isEmpty();
    for (const AudioInputSource &input : m_capture->inputs()) {
        m_input->addItem(input.name, input.id);
        known = known || input.id == chosen;
    }
    if (!known)
        m_input->addItem(tr("Micro indisponible"), chosen);
    // findData gives -1 when nothing matches, and the choice then falls back to the first entry.
    m_input->setCurrentIndex(std::max(0, m_input->findData(chosen)));
}

// Sets every widget from the recorder's state and may be called at any time. Start gives way to
// pause while recording, whereas the add button stays in sight and is merely disabled outside a
// recording.
void JournalAudioCaptureView::updateView()
{
    const JournalAudioRecorder &capture = *m_capture;
    const bool recording = capture.recording();
    m_elapsed->setText(formatDuration(capture.elapsed()));
    // A start that failed says so in the title, above its reason.
    const bool failed = !recording && !capture.starting() && !capture.errorMessage().isEmpty() &&
                        capture.keptFile().isEmpty();
    m_status->setText(recording ? (capture.paused() ? tr("En pause") : tr("Enregistrement"))
                      : failed  ? tr("Enregistrement impossible")
                                : tr("Prêt à enregistrer"));
    m_input->setEnabled(!recording && !capture.starting());
    m_refresh->setEnabled(!recording && !capture.starting());
    // On the scale of the record sheet's meter, so that speech shows as it does there.
    const double level = std::clamp(capture.level(), 0.0, 1.0);
    // Turns the linear level into decibels: 1.0 gives 0, 0.5 about -6 and 0.1 gives -20. Zero has
    // no finite logarithm, so it is set to -160.
    const float power = level > 0 ? float(20 * std::log10(level)) : -160.0f;
    m_level->setValue(int(RecordingController::meterLevel(power) * 1000));
    m_level->setVisible(recording);
    m_warning->setMessage(capture.errorMessage());
    m_warning->setVisible(!capture.errorMessage().isEmpty());
    // A kept file means that a hand-over failed. Once the matter is settled the buttons go, even
    // if the file is still there.
    m_keptActions->setVisible(!capture.keptFile().isEmpty() && !m_completed);
    // A clip over the size limit would be refused again, so only saving a copy is offered.
    m_retry->setVisible(!capture.isKeptClipTooLarge());
    m_copySaved->setText(m_copyDestination.isEmpty()
                             ? QString()
                             : tr("Copie enregistrée dans « %1 ».")
                                   .arg(QDir::toNativeSeparators(m_copyDestination)));
    // Tied to the kept file, so the line goes when the recorder no longer holds the clip it speaks
    // of.
    m_copySaved->setVisible(!m_copyDestination.isEmpty() && !capture.keptFile().isEmpty());
    m_start->setVisible(!recording);
    m_start->setEnabled(!capture.starting());
    m_pause->setVisible(recording);
    m_pause->setText(capture.paused() ? tr("Reprendre") : tr("Mettre en pause"));
    m_add->setEnabled(recording);
}

// Ends the recording and hands the clip over; reached from the add button, from didFinish and from
// goAway. If the recorder throws, m_completed stays false and the sheet stays open with the error,
// so the user can retry or save a copy. A result without a clip still counts as completed.
void JournalAudioCaptureView::finish(bool dismissAfter)
{
    if (m_completed)
        return;
    std::optional<JournalAudio> clip;
    try {
        clip = m_capture->finish();
    } catch (const std::exception &) {
        handOverFailed();
        return;
    }
    if (clip && m_onAdd)
        m_onAdd(*clip);
    // Must be set before accept, which hides the sheet: hideEvent calls goAway, and that would
    // finish a second time.
    m_completed = true;
    updateView();
    if (dismissAfter)
        accept();
}

// Tries again with the clip the recorder kept. Unlike in finish, no clip means nothing is settled,
// and the sheet stays as it is.
void JournalAudioCaptureView::retry()
{
    if (m_completed)
        return;
    std::optional<JournalAudio> clip;
    try {
        clip = m_capture->retryKeptClip();
    } catch (const std::exception &) {
        handOverFailed();
        return;
    }
    if (!clip)
        return;
    if (m_onAdd)
        m_onAdd(*clip);
    m_completed = true;
    accept();
}

// Common end of a failed finish or retry. A clip that is too large gets a message pointing to the
// copy, as a new attempt would not help; any other failure invites one.
void JournalAudioCaptureView::handOverFailed()
{
    m_capture->setErrorMessage(
        m_capture->isKeptClipTooLarge()
            ? tr("L’audio dépasse les %1 qu’une entrée peut contenir : il ne peut pas y être "
                 "ajouté. Choisissez « Enregistrer une copie… » pour le garder.")
                  .arg(formattedByteCount(JournalAudioRecorder::maximumBytes))
            : tr("L’audio n’a pas pu être ajouté. Réessayez."));
    updateView();
}

// A copy settles nothing: the sheet stays open and the clip can still be added if its size allows.
// The path is stored as absolute so that the message names the full place. After a failure an
// earlier destination is left in force.
bool JournalAudioCaptureView::saveCopy(const QString &destination)
{
    const bool saved = m_capture->saveKeptClip(destination);
    if (saved)
        m_copyDestination = QFileInfo(destination).absoluteFilePath();
    else
        m_capture->setErrorMessage(
            tr("La copie n’a pas pu être enregistrée. L’audio reste conservé ici."));
    updateView();
    return saved;
}

// An empty destination writes nothing and shows no error.
void JournalAudioCaptureView::chooseCopyDestination()
{
    const QString destination = FileChooser::saveFile(
        this, tr("Enregistrer une copie"), QStringLiteral("Dictaphone.m4a"), tr("Audio (*.m4a)"));
    if (!destination.isEmpty())
        saveCopy(destination);
}

// m_completed is set first, because hiding the sheet calls goAway, which would otherwise hand over
// the clip the user has just given up. The base class's reject is called by name, since this
// class's own does nothing.
void JournalAudioCaptureView::cancel()
{
    m_completed = true;
    m_capture->didFinish = nullptr;
    m_capture->cancelled = true;
    m_capture->cancel();
    m_capture->discardKeptClip();
    QDialog::reject();
}

// Escape arrives here through QDialog, so the empty body keeps a stray key from ending a
// recording.
void JournalAudioCaptureView::reject()
{
    // The sheet closes through its own buttons.
}

// Ignoring the event keeps the sheet up when the window system asks it to close.
void JournalAudioCaptureView::closeEvent(QCloseEvent *event)
{
    event->ignore();
}

// Minimising sends a spontaneous hide, which must not end the recording; only a hide by the
// program counts as leaving.
void JournalAudioCaptureView::hideEvent(QHideEvent *event)
{
    QDialog::hideEvent(event);
    if (!event->spontaneous())
        goAway();
}

// Runs once, from the hide or from the destructor, whichever comes first. The recording is
// finished before the recorder is cancelled, so that a clip under way is still handed over. finish
// gets false because the sheet is already leaving and must not be accepted again.
void JournalAudioCaptureView::goAway()
{
    if (m_gone)
        return;
    m_gone = true;
    if (!m_completed)
        finish(false);
    // The callback captures this sheet, so it is dropped before the sheet goes.
    m_capture->didFinish = nullptr;
    m_capture->cancelled = true;
    m_capture->cancel();
}

} // namespace brivalen
