/*
 * Runs speech recognition on a worker thread and moves one panel between three pages: idle,
 * running and reviewing. start() launches a run, its watcher stores the text or error on the GUI
 * thread, and apply() passes the text as corrected to the owner. The page shown is derived in
 * update() from m_run and m_transcript, so a method that changes these must call it afterwards.
 * m_runID and a shared cancel flag keep the result of an abandoned run from reaching the panel.
 * Locking the application resets the panel.
 */
#include "app/audio/MemoTranscriptionPanel.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppLockController.h"
#include "core/audio/JournalTranscription.h"
#include "core/foundation/DescribedError.h"
#include "core/journal/JournalText.h"

#include <QComboBox>
#include <QFutureWatcher>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>
#include <QtConcurrent>

namespace brivalen {

namespace {

// What one transcription run gave: the text, or the failure's own description, or nothing.
struct Outcome {
    // A run that fails without a description leaves both optionals empty and cancelled false; the
    // watcher then shows a general message.
    std::optional<QString> text;
    std::optional<QString> failure;
    bool cancelled = false;
};

} // namespace

struct MemoTranscriptionPanel::Run {
    QUuid id;
    // Shared with the worker, so the flag outlives this Run when reset() destroys it while
    // recognition is still going.
    std::shared_ptr<std::atomic_bool> cancelled = std::make_shared<std::atomic_bool>(false);
    QPointer<QObject> watcher;
};

MemoTranscriptionPanel::MemoTranscriptionPanel(Transcribe transcribe, AppLockController *appLock,
                                               std::function<QString()> audioFile, Apply apply,
                                               QWidget *parent)
    : QWidget(parent)
    , m_transcribe(std::move(transcribe))
    , m_appLock(appLock)
    , m_audioFile(std::move(audioFile))
    , m_apply(std::move(apply))
{
    build();
    if (m_appLock) {
        connect(m_appLock, &AppLockController::isLockedChanged, this, [this] {
            if (isLocked())
                reset();
            update();
        });
    }
    update();
}

MemoTranscriptionPanel::~MemoTranscriptionPanel()
{
    // The worker is not stopped from here, only asked to stop through the flag. Its lambda
    // captures copies and no pointer to the panel, so it may finish after the panel is gone.
    if (m_run)
        m_run->cancelled->store(true);
}

bool MemoTranscriptionPanel::isLocked() const
{
    return m_appLock && m_appLock->isLocked();
}

void MemoTranscriptionPanel::build()
{
    auto *area = this;
    auto *layout = new QVBoxLayout(area);
    layout->setContentsMargins(0, 0, 0, 0);
    m_states = new QStackedWidget(area);

    // Idle: the language and the button.
    auto *idle = new QWidget(m_states);
    auto *idleLayout = new QHBoxLayout(idle);
    idleLayout->setContentsMargins(0, 0, 0, 0);
    m_languages = new QComboBox(idle);
    m_languages->setObjectName(QStringLiteral("memo.transcription.language"));
    m_languages->setAccessibleName(tr("Langue de l’enregistrement"));
    const QLocale app = appLocale();
    // Shows a language in its own words with a capital first letter, such as "Français" for fr.
    // The code itself stands in when Qt knows no such language and gives the C locale, or when the
    // name is empty.
    auto languageName = [](const QLocale &locale, const QString &code) {
        QString name = locale.nativeLanguageName();
        if (name.isEmpty() || locale.language() == QLocale::C)
            return code;
        return locale.toUpper(name.left(1)) + name.mid(1);
    };
    const QString forced = AppLanguageState::shared().effectiveLanguage();
    const QString appCode = forced.isEmpty() ? app.bcp47Name() : forced;
    // The application's own language comes first with empty data, which start() reads as a request
    // for appLocale(). The loop below skips it so that it is not listed twice.
    m_languages->addItem(languageName(app, appCode), QString());
    for (const QString &code : AppLanguageState::supportedLanguages()) {
        if (code == appCode)
            continue;
        m_languages->addItem(languageName(QLocale(code), code), code);
    }
    // Connected after the list is filled, so filling it leaves m_language empty, in line with the
    // first entry.
    connect(m_languages, &QComboBox::currentIndexChanged, this,
            [this] { m_language = m_languages->currentData().toString(); });
    idleLayout->addWidget(m_languages);
    m_button = new QPushButton(tr("Transcrire l'enregistrement"), idle);
    m_button->setObjectName(QStringLiteral("memo.transcribe"));
    connect(m_button, &QPushButton::clicked, this, &MemoTranscriptionPanel::start);
    idleLayout->addWidget(m_button);
    idleLayout->addStretch(1);
    m_states->addWidget(idle);

    // Running.
    auto *running = new QWidget(m_states);
    auto *runningLayout = new QHBoxLayout(running);
    runningLayout->setContentsMargins(0, 0, 0, 0);
    runningLayout->setSpacing(8);
    auto *busy = new QProgressBar(running);
    busy->setRange(0, 0);
    busy->setMaximumWidth(80);
    runningLayout->addWidget(busy);
    runningLayout->addWidget(new QLabel(tr("Transcription en cours…"), running));
    auto *cancel = new QPushButton(tr("Annuler"), running);
    cancel->setObjectName(QStringLiteral("memo.transcription.cancel"));
    cancel->setFlat(true);
    connect(cancel, &QPushButton::clicked, this, &MemoTranscriptionPanel::reset);
    runningLayout->addWidget(cancel);
    runningLayout->addStretch(1);
    m_states->addWidget(running);

    // Reviewing.
    auto *review = new QWidget(m_states);
    auto *reviewLayout = new QVBoxLayout(review);
    reviewLayout->setContentsMargins(0, 0, 0, 0);
    reviewLayout->setSpacing(10);
    auto *heading = new QLabel(tr("Transcription"), review);
    applyJournalFont(heading, AppTextStyle::footnote, QFont::DemiBold);
    reviewLayout->addWidget(heading);
    m_field = new QPlainTextEdit(review);
    m_field->setObjectName(QStringLiteral("memo.transcript.preview"));
    m_field->setPlaceholderText(tr("Transcription"));
    // The field's height is bounded at three to eight lines; with a line spacing of 16 that is 60
    // to 140 pixels.
    const int line = QFontMetrics(m_field->font()).lineSpacing();
    m_field->setMinimumHeight(3 * line + 12);
    m_field->setMaximumHeight(8 * line + 12);
    connect(m_field, &QPlainTextEdit::textChanged, this, [this] {
        // Each edit goes straight into m_transcript, so apply() and canApply() see the corrected
        // text. The comparison skips a change that brings no new text, and the update() it would
        // cause.
        if (m_transcript && *m_transcript != m_field->toPlainText()) {
            m_transcript = m_field->toPlainText();
            update();
        }
    });
    reviewLayout->addWidget(m_field);
    auto *actions = new QHBoxLayout;
    actions->setSpacing(16);
    m_append = new QPushButton(tr("Ajouter à la note"), review);
    m_append->setObjectName(QStringLiteral("memo.transcript.append"));
    m_replace = new QPushButton(tr("Remplacer la note"), review);
    m_replace->setObjectName(QStringLiteral("memo.transcript.replace"));
    auto *ignore = new QPushButton(tr("Ignorer"), review);
    ignore->setObjectName(QStringLiteral("memo.transcript.ignore"));
    for (QPushButton *button : {m_append, m_replace, ignore}) {
        button->setFlat(true);
        applyJournalFont(button, AppTextStyle::footnote);
        actions->addWidget(button);
    }
    actions->addStretch(1);
    connect(m_append, &QPushButton::clicked, this, [this] { apply(false); });
    connect(m_replace, &QPushButton::clicked, this, [this] { apply(true); });
    connect(ignore, &QPushButton::clicked, this, &MemoTranscriptionPanel::reset);
    reviewLayout->addLayout(actions);
    m_states->addWidget(review);

    layout->addWidget(m_states);
    m_warning = new WarningRow(QString(), {}, area);
    m_warning->setObjectName(QStringLiteral("memo.transcription.warning"));
    layout->addWidget(m_warning);
}

bool MemoTranscriptionPanel::canApply() const
{
    return !isLocked() && m_transcript && !JournalText::trimmed(*m_transcript).isEmpty();
}

void MemoTranscriptionPanel::setTranscript(const QString &text)
{
    // Only replaces a text under review; it cannot open the review page by itself.
    if (!m_transcript)
        return;
    m_transcript = text;
    update();
}

void MemoTranscriptionPanel::start()
{
    if (m_run || isLocked() || !m_transcribe)
        return;
    const QString locale = m_language.isEmpty() ? appLocale().name() : m_language;
    m_runID = QUuid::createUuid();
    m_error.reset();
    auto run = std::make_unique<Run>();
    run->id = m_runID;
    auto *watcher = new QFutureWatcher<Outcome>(this);
    run->watcher = watcher;
    const QUuid captured = m_runID;
    const auto cancelled = run->cancelled;
    connect(watcher, &QFutureWatcher<Outcome>::finished, this,
            [this, watcher, captured, cancelled] {
                watcher->deleteLater();
                const Outcome outcome = watcher->result();
                // The result counts only if no reset() or newer run has changed the id, the run
                // was not cancelled and the application is not locked. Otherwise text and failure
                // are both dropped.
                const bool current = m_runID == captured && !cancelled->load() && !isLocked();
                if (current && outcome.text)
                    m_transcript = outcome.text;
                else if (current && !outcome.cancelled)
                    m_error = outcome.failure.value_or(
                        tr("La transcription a échoué. L'enregistrement est intact ; "
                           "réessayez."));
                // A late result from an old run must not clear a newer one: if a first run was
                // reset and a second started, the first one's id no longer matches and m_run
                // stays.
                if (m_runID == captured)
                    m_run.reset();
                update();
                Q_EMIT finished();
            });
    const Transcribe transcribe = m_transcribe;
    const QString file = m_audioFile();
    watcher->setFuture(QtConcurrent::run([transcribe, file, locale, cancelled]() -> Outcome {
        try {
            return {transcribe(file, locale, cancelled.get()), std::nullopt, false};
        } catch (const TranscriptionCancelled &) {
            return {std::nullopt, std::nullopt, true};
        } catch (const DescribedError &error) {
            return {std::nullopt, error.description(), false};
        } catch (const std::exception &) {
            return {std::nullopt, std::nullopt, false};
        }
    }));
    // Setting this after the future has started is early enough: the watcher's signals arrive
    // through the event loop, so the handler cannot run before this function returns.
    m_run = std::move(run);
    update();
}

void MemoTranscriptionPanel::reset()
{
    // A new id cuts off a result already on its way, even when recognition ignores the flag.
    m_runID = QUuid::createUuid();
    if (m_run) {
        m_run->cancelled->store(true);
        m_run.reset();
    }
    m_transcript.reset();
    m_error.reset();
    update();
}

void MemoTranscriptionPanel::apply(bool replace)
{
    if (isLocked() || !m_transcript)
        return;
    const QString text = JournalText::trimmed(*m_transcript);
    if (text.isEmpty() || !m_apply)
        return;
    const ApplyResult result = m_apply(text, replace);
    // A success clears the review. An error is shown while the text stays for another try, and a
    // result with neither changes nothing.
    if (result.applied) {
        reset();
    } else if (result.error) {
        m_error = result.error;
        update();
    }
}

// Brings the widgets in line with the state. It hides QWidget::update(), so calls inside this
// class do not request a repaint.
void MemoTranscriptionPanel::update()
{
    const bool locked = isLocked();
    // A run wins over a transcript; the page numbers are the order in which build() added the
    // pages.
    if (m_run) {
        m_states->setCurrentIndex(1);
    } else if (m_transcript) {
        m_states->setCurrentIndex(2);
        // Setting the text moves the cursor to the start and clears the undo history, so it is
        // skipped when both already match, as they do while the user types.
        if (m_field->toPlainText() != *m_transcript) {
            const QSignalBlocker blocker(m_field);
            m_field->setPlainText(*m_transcript);
        }
        m_field->setEnabled(!locked);
        m_append->setEnabled(canApply());
        m_replace->setEnabled(canApply());
    } else {
        m_states->setCurrentIndex(0);
    }
    m_languages->setEnabled(!locked);
    m_button->setEnabled(!locked);
    m_warning->setMessage(m_error.value_or(QString()));
    m_warning->setVisible(m_error.has_value());
    // The area is as tall as the state shown, not as the tallest one.
    for (int i = 0; i < m_states->count(); ++i)
        m_states->widget(i)->setSizePolicy(QSizePolicy::Preferred, i == m_states->currentIndex()
                                                                       ? QSizePolicy::Preferred
                                                                       : QSizePolicy::Ignored);
    m_states->adjustSize();
}

} // namespace brivalen
