/*
 * Shows the lock screen and lets a recording start without unlocking. A click on the record button
 * or a request waiting in the controller's mailbox both lead to startRecording, which puts the
 * controller in its capturing state and opens a sheet; closing that sheet queues finishCapture to
 * end the state. A recording context decides whether the record button is visible and whether a
 * waiting request can be taken. The request in m_recording marks a capture in progress, so it is
 * set before the sheet is presented and reset on dismissal.
 */
#include "app/lock/AppLockView.h"

#include "app/audio/RecordingController.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/SymbolIcon.h"
#include "app/kit/TextLabels.h"
#include "app/services/AppLockController.h"
#include "app/services/CaptureRequests.h"

#include <QDialog>
#include <QEvent>
#include <QLabel>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace brivalen {

// m_hadContext starts from the controller's present state, so that onRecordingContextChanged
// reacts to a later arrival or loss and not to a context that was there from the beginning.
AppLockView::AppLockView(AppLockController &controller, QWidget *parent)
    : QWidget(parent)
    , m_controller(controller)
    , m_symbol(new QLabel(this))
    , m_title(new QLabel(this))
    , m_error(new QLabel(this))
    , m_unlock(new QPushButton(this))
    , m_record(new QPushButton(this))
    , m_hadContext(controller.recordingContext().has_value())
{
    setObjectName(QStringLiteral("appLockView"));
    // A child widget paints no background by default; without this fill, whatever lies beneath
    // would show through.
    setAutoFillBackground(true);
    setBackgroundRole(QPalette::Window);

    m_title->setObjectName(QStringLiteral("appLockView.title"));
    m_title->setAlignment(Qt::AlignCenter);
    m_title->setWordWrap(true);
    applyJournalFont(m_title, AppTextStyle::title3, QFont::DemiBold);
    m_error->setObjectName(QStringLiteral("appLockView.error"));
    m_error->setAlignment(Qt::AlignCenter);
    m_error->setWordWrap(true);
    // Plain text keeps characters such as "<" in a message from being read as markup.
    m_error->setTextFormat(Qt::PlainText);
    applyJournalFont(m_error, AppTextStyle::footnote);
    m_unlock->setObjectName(QStringLiteral("appLockView.unlock"));
    m_unlock->setDefault(true);
    m_unlock->setAutoDefault(true);
    m_unlock->setMinimumHeight(32);
    m_record->setObjectName(QStringLiteral("appLockView.record"));
    m_record->setAutoDefault(false);
    m_record->setMinimumHeight(44);
    m_record->setIconSize(QSize(18, 18));

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(32, 0, 32, 0);
    layout->setSpacing(20);
    // This stretch and the equal one after the unlock button share the spare height, which centres
    // the group between them and pushes the record button to the bottom.
    layout->addStretch(1);
    layout->addWidget(m_symbol, 0, Qt::AlignHCenter);
    layout->addWidget(m_title, 0, Qt::AlignHCenter);
    layout->addWidget(m_error, 0, Qt::AlignHCenter);
    layout->addWidget(m_unlock, 0, Qt::AlignHCenter);
    layout->addStretch(1);
    layout->addWidget(m_record, 0, Qt::AlignHCenter);
    layout->addSpacing(24);

    connect(m_unlock, &QPushButton::clicked, &m_controller, &AppLockController::unlock);
    connect(&m_controller, &AppLockController::errorMessageChanged, this,
            &AppLockView::updateState);
    connect(&m_controller, &AppLockController::isAuthenticatingChanged, this,
            &AppLockView::updateState);
    connect(m_record, &QPushButton::clicked, this, [this] {
        startRecording(storedRecordingQuality() == RecordingQuality::archive ? AudioProfile::archive
                                                                             : AudioProfile::voice,
                       QDateTime::currentDateTimeUtc());
    });
    connect(&m_controller, &AppLockController::recordingContextChanged, this,
            &AppLockView::onRecordingContextChanged);
    connect(&m_controller.captureRequests(), &CaptureRequests::pendingChanged, this,
            &AppLockView::takePendingCapture);
    retranslate();
    updateColors();
    updateState();
}

AppLockView::~AppLockView()
{
    // The sheet is a child, deleted by the base destructor once this class's own part is gone, so
    // nothing it emits then may reach sheetDismissed.
    if (m_sheet)
        disconnect(m_sheet, nullptr, this, nullptr);
    // A lock screen that goes away with its sheet still up (its window was closed) ends the
    // capturing state like a dismissal; the covers are not touched from inside their removal.
    if (m_recording)
        QMetaObject::invokeMethod(&m_controller, &AppLockController::finishCapture,
                                  Qt::QueuedConnection);
}

void AppLockView::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    // Only the first show looks for a request, one that may have been pending before the signal
    // was connected. The zero timer waits for the event loop, so no sheet opens from inside the
    // show event.
    if (!m_shown) {
        m_shown = true;
        QTimer::singleShot(0, this, &AppLockView::takePendingCapture);
    }
}

void AppLockView::onRecordingContextChanged()
{
    const bool hasContext = m_controller.recordingContext().has_value();
    updateState();
    // One context replaced by another still refreshes the widgets above but stops here; only a
    // change between none and some goes on to the mailbox.
    if (hasContext == m_hadContext)
        return;
    m_hadContext = hasContext;
    takePendingCapture();
}

void AppLockView::startRecording(AudioProfile profile, const QDateTime &requestedAt)
{
    // From now on the lock cover stays as it is and no authentication prompt comes up.
    m_controller.setCapturing(true);
    // Must be set before presentSheet, which dereferences it.
    m_recording = RecordingRequest::make(profile, requestedAt);
    presentSheet();
}

void AppLockView::takePendingCapture()
{
    CaptureRequests &requests = m_controller.captureRequests();
    const std::optional<RecordingQuality> pending = requests.pending();
    if (!pending)
        return;
    // Without a context the request waits in the mailbox (for this screen once the context
    // arrives, or for the library window once unlocked).
    const auto &context = m_controller.recordingContext();
    if (!context)
        return;
    // A context without a recorder counts as not idle, so its request is dropped below.
    const bool idle =
        context->recorder && context->recorder->state() == RecordingController::State::idle;
    if (!m_recording && idle) {
        // The request's own time is kept, with the present time as fallback, and is read before
        // the request is cleared. Clearing comes before startRecording, so a nested call through
        // pendingChanged finds nothing pending and returns.
        const QDateTime date = requests.requestedAt().value_or(QDateTime::currentDateTimeUtc());
        requests.setPending(std::nullopt);
        startRecording(*pending == RecordingQuality::archive ? AudioProfile::archive
                                                             : AudioProfile::voice,
                       date);
        return;
    }
    // A sheet is already up or the recorder is busy: the request is dropped.
    requests.setPending(std::nullopt);
}

void AppLockView::presentSheet()
{
    // An earlier sheet is disconnected first: its finished signal would run sheetDismissed and
    // reset the new m_recording.
    if (m_sheet) {
        disconnect(m_sheet, nullptr, this, nullptr);
        m_sheet->deleteLater();
    }
    // Copied because the finish callback captures it by value and may run after m_recording has
    // been reset.
    const RecordingRequest request = *m_recording;
    const auto &context = m_controller.recordingContext();
    QDialog *sheet = nullptr;
    if (context && context->recorder) {
        QPointer<AppLockController> controller(&m_controller);
        // The receiver is looked up when the capture ends: a library window gone meanwhile leaves
        // the capture in ".pending", where the next launch finalises it.
        auto finish = [controller, request](const PendingRecording &capture, bool flag) {
            if (!controller || !controller->recordingContext() ||
                !controller->recordingContext()->onFinish)
                return;
            controller->recordingContext()->onFinish(capture, request.profile, flag);
        };
        sheet = new RecordSheet(request.profile, request.requestedAt, finish, *context->recorder,
                                context->location, this);
    } else {
        // With no recorder at hand a plain dialog stands in; its dismissal goes through the same
        // path and so still ends the capturing state.
        sheet = new QDialog(this);
        sheet->setWindowModality(Qt::WindowModal);
        sheet->setMinimumSize(580, 440);
        sheet->resize(660, 620);
    }
    m_sheet = sheet;
    connect(sheet, &QDialog::finished, this, &AppLockView::sheetDismissed);
    // Returns at once; the result arrives through the finished signal.
    sheet->open();
}

void AppLockView::sheetDismissed()
{
    if (m_sheet) {
        disconnect(m_sheet, nullptr, this, nullptr);
        // Deferred, since this slot runs inside the sheet's own finished signal.
        m_sheet->deleteLater();
        m_sheet = nullptr;
    }
    m_recording.reset();
    // Queued: when the application was unlocked meanwhile, this removes the covers, this view
    // among them.
    QMetaObject::invokeMethod(&m_controller, &AppLockController::finishCapture,
                              Qt::QueuedConnection);
}

void AppLockView::retranslate()
{
    m_title->setText(tr("Brivalen est verrouillé"));
    m_unlock->setText(tr("Déverrouiller"));
    m_record->setText(tr("Enregistrer sans déverrouiller"));
}

// Reads everything afresh from the controller, so any of its change signals can call it in any
// order. The unlock button is disabled while authentication runs, which keeps a second click from
// calling unlock again.
void AppLockView::updateState()
{
    const auto message = m_controller.errorMessage();
    m_error->setVisible(message.has_value());
    m_error->setText(message.value_or(QString()));
    m_unlock->setEnabled(!m_controller.isAuthenticating());
    m_record->setVisible(m_controller.recordingContext().has_value());
}

void AppLockView::updateColors()
{
    showSymbol(m_symbol, QStringLiteral("lock.fill"), 44, JournalColor::secondaryText);
    setJournalColor(m_error, QPalette::WindowText, JournalColor::secondaryText);
    // A prominent button: the accent colour with its own text colour.
    setJournalColor(m_unlock, QPalette::Button, JournalColor::accent);
    setJournalColor(m_unlock, QPalette::ButtonText, JournalColor::onAccent);
    m_record->setIcon(symbolIcon(QStringLiteral("mic.fill"), QPalette::ButtonText));
}

// Texts and colours set in code don't follow a language or palette change by themselves, so they
// are applied again here.
void AppLockView::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        retranslate();
    else if (event->type() == QEvent::PaletteChange)
        updateColors();
    QWidget::changeEvent(event);
}

} // namespace brivalen
