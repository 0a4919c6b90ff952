#include "app/media/JournalCameraView.h"

#include "app/compose/JournalCameraAccess.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/AppPalette.h"
#include "app/kit/TextLabels.h"
#include "app/media/JournalCameraSession.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

MacCameraController::MacCameraController(JournalCameraAccess &access, JournalCameraSession *session,
                                         QObject *parent)
    : QObject(parent)
    , m_access(access)
    , m_session(session)
{
    m_session->setParent(this);
    connect(m_session, &JournalCameraSession::photoTaken, this, &MacCameraController::delivered);
}

void MacCameraController::setError(std::optional<QString> error)
{
    m_error = std::move(error);
    Q_EMIT stateChanged();
}

void MacCameraController::start()
{
    m_stopped = false;
    QPointer<MacCameraController> self(this);
    m_access.requestAccess([self](bool granted) {
        if (!self || self->m_stopped)
            return;
        // No device, or one that cannot be opened, is a refusal here: the desktop asks nothing
        // else before a program uses a camera.
        if (!granted || !self->m_access.hasCamera() || !self->m_session->start()) {
            self->setError(tr("La caméra n’est pas disponible sur cet appareil."));
            return;
        }
        self->m_ready = true;
        Q_EMIT self->stateChanged();
    });
}

void MacCameraController::stop()
{
    m_stopped = true;
    m_session->stop();
    m_ready = false;
    Q_EMIT stateChanged();
}

void MacCameraController::capture(std::function<void(const QImage &)> finish)
{
    m_finish = std::move(finish);
    m_session->capture();
}

void MacCameraController::delivered(const QImage &image, const QString &error)
{
    if (!image.isNull()) {
        if (auto finish = std::exchange(m_finish, {}))
            finish(image);
        return;
    }
    setError(error.isEmpty() ? std::nullopt : std::optional<QString>(error));
}

JournalCameraView::JournalCameraView(JournalCameraAccess &access, JournalCameraSession *session,
                                     std::function<void(const QImage &)> onPhoto,
                                     std::function<void()> onCancel, QWidget *parent)
    : QDialog(parent)
    , m_camera(new MacCameraController(access, session, this))
    , m_onPhoto(std::move(onPhoto))
    , m_onCancel(std::move(onCancel))
{
    setObjectName(QStringLiteral("journal.camera"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(16);
    QWidget *preview = m_camera->session().makePreview(this);
    preview->setMinimumSize(640, 400);
    layout->addWidget(preview, 1);
    m_error = new QLabel;
    m_error->setObjectName(QStringLiteral("journal.camera.error"));
    m_error->setTextFormat(Qt::PlainText);
    m_error->setWordWrap(true);
    setJournalColor(m_error, QPalette::WindowText, JournalColor::warning);
    layout->addWidget(m_error);
    auto *row = new QHBoxLayout;
    auto *cancel = new QPushButton(tr("Annuler"));
    cancel->setObjectName(QStringLiteral("journal.camera.cancel"));
    cancel->setAutoDefault(false);
    connect(cancel, &QPushButton::clicked, this, &JournalCameraView::reject);
    row->addWidget(cancel);
    row->addStretch();
    m_take = new QPushButton(tr("Ajouter une photo"));
    m_take->setObjectName(QStringLiteral("journal.camera.take"));
    m_take->setDefault(true);
    connect(m_take, &QPushButton::clicked, this, [this] { m_camera->capture(m_onPhoto); });
    row->addWidget(m_take);
    layout->addLayout(row);
    connect(m_camera, &MacCameraController::stateChanged, this, &JournalCameraView::updateState);
    updateState();
}

void JournalCameraView::reject()
{
    if (m_onCancel)
        m_onCancel();
}

void JournalCameraView::updateState()
{
    m_error->setVisible(m_camera->error().has_value());
    m_error->setText(m_camera->error().value_or(QString()));
    m_take->setEnabled(m_camera->ready());
}

void JournalCameraView::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (!std::exchange(m_started, true))
        m_camera->start();
}

void JournalCameraView::hideEvent(QHideEvent *event)
{
    m_camera->stop();
    QDialog::hideEvent(event);
}

} // namespace brivalen
