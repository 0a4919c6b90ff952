#include "app/shell/MainWindow.h"

#include "app/audio/RecordSheet.h"
#include "app/audio/RecordingController.h"
#include "app/shell/AppLockController.h"
#include "app/shell/BrivalenCommands.h"
#include "app/shell/CaptureRequests.h"
#include "app/shell/PrivacyCoverView.h"

#include <QEvent>
#include <QMenuBar>

namespace brivalen {

MainWindow::MainWindow(BrivalenCommands &commands, AppLockController &lock, QWidget *parent)
    : QMainWindow(parent)
    , m_lock(lock)
    , m_content(new QWidget(this))
{
    setObjectName(QStringLiteral("eu.orvask.brivalen.library"));
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Brivalen"));
    resize(defaultWidth, defaultHeight);
    commands.populate(menuBar());
    m_content->setObjectName(QStringLiteral("libraryContent"));
    setCentralWidget(m_content);
    connect(&m_lock, &AppLockController::isLockedChanged, this, &MainWindow::updateCover);
    // A request that waited behind the lock is served once the owner unlocks.
    connect(&m_lock, &AppLockController::isLockedChanged, this, &MainWindow::takeRecordingRequest,
            Qt::QueuedConnection);
    updateCover();
}

void MainWindow::setRecording(Recording recording)
{
    if (m_recording.requests)
        disconnect(m_recording.requests, nullptr, this, nullptr);
    m_recording = std::move(recording);
    if (m_recording.requests)
        connect(m_recording.requests, &CaptureRequests::pendingChanged, this,
                &MainWindow::takeRecordingRequest, Qt::QueuedConnection);
    takeRecordingRequest();
}

void MainWindow::takeRecordingRequest()
{
    CaptureRequests *requests = m_recording.requests;
    if (!requests || !m_recording.recorder || !requests->pending())
        return;
    // Behind the lock the lock screen serves the request, or it waits for the unlock.
    if (m_lock.isLocked() || m_lock.isCapturing())
        return;
    const RecordingQuality quality = *requests->pending();
    const QDateTime requestedAt = requests->requestedAt().value_or(QDateTime::currentDateTimeUtc());
    requests->setPending(std::nullopt);
    // One capture at a time: a request made while a sheet is up or the recorder is busy is
    // dropped, as on the lock screen.
    if (m_recordSheet || m_recording.recorder->state() != RecordingController::State::idle)
        return;

    const AudioProfile profile =
        quality == RecordingQuality::archive ? AudioProfile::archive : AudioProfile::voice;
    QPointer<MainWindow> window(this);
    auto finish = [window, profile](const PendingRecording &capture, bool) {
        if (window && window->m_recording.onFinish)
            window->m_recording.onFinish(capture, profile);
    };
    auto *sheet = new RecordSheet(profile, requestedAt, finish, *m_recording.recorder,
                                  m_recording.location, this);
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    m_recordSheet = sheet;
    if (isMinimized() || !isVisible())
        showNormal();
    raise();
    activateWindow();
    sheet->open();
}

void MainWindow::updateCover()
{
    if (m_lock.isLocked() && !m_cover) {
        m_cover = new PrivacyCoverView(this);
        m_cover->setGeometry(rect());
        m_cover->show();
        m_cover->raise();
    } else if (!m_lock.isLocked() && m_cover) {
        delete m_cover.data();
    }
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    if (m_cover)
        m_cover->setGeometry(rect());
}

SettingsWindow::SettingsWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("settingsWindow"));
    setWindowTitle(tr("Réglages"));
}

void SettingsWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Réglages"));
    QWidget::changeEvent(event);
}

HelpWindow::HelpWindow(QWidget *parent)
    : QWidget(parent, Qt::Window)
{
    setObjectName(QStringLiteral("eu.orvask.brivalen.help"));
    setWindowTitle(tr("Aide Brivalen"));
    resize(660, 620);
}

void HelpWindow::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::LanguageChange)
        setWindowTitle(tr("Aide Brivalen"));
    QWidget::changeEvent(event);
}

} // namespace brivalen
