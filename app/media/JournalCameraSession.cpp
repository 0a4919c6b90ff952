#include "app/media/JournalCameraSession.h"

#include <QCamera>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QPaintEvent>
#include <QPainter>
#include <QPointer>
#include <QVideoFrame>
#include <QVideoSink>
#include <QWidget>

namespace brivalen {

namespace {

// The live picture, filling the widget and cropped, never letterboxed.
class DesktopCameraPreview : public QWidget {
public:
    explicit DesktopCameraPreview(QWidget *parent)
        : QWidget(parent)
        , m_sink(new QVideoSink(this))
    {
        setObjectName(QStringLiteral("journal.camera.preview"));
        setAttribute(Qt::WA_OpaquePaintEvent);
        connect(m_sink, &QVideoSink::videoFrameChanged, this, [this](const QVideoFrame &frame) {
            m_frame = frame.toImage();
            update();
        });
    }
    QVideoSink *sink() const { return m_sink; }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.fillRect(rect(), Qt::black);
        if (m_frame.isNull())
            return;
        const QSize filled = m_frame.size().scaled(size(), Qt::KeepAspectRatioByExpanding);
        const QRect target(QPoint((width() - filled.width()) / 2, (height() - filled.height()) / 2),
                           filled);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(target, m_frame);
    }

private:
    QVideoSink *m_sink;
    QImage m_frame;
};

} // namespace

struct DesktopCameraSession::Parts {
    QMediaCaptureSession session;
    QCamera *camera = nullptr;
    QImageCapture *capture = nullptr;
    QPointer<DesktopCameraPreview> preview;
};

DesktopCameraSession::DesktopCameraSession(QObject *parent)
    : JournalCameraSession(parent)
    , m_parts(std::make_unique<Parts>())
{
}

DesktopCameraSession::~DesktopCameraSession()
{
    stop();
}

bool DesktopCameraSession::start()
{
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull())
        return false;
    if (!m_parts->camera) {
        m_parts->camera = new QCamera(device, this);
        m_parts->capture = new QImageCapture(this);
        m_parts->session.setCamera(m_parts->camera);
        m_parts->session.setImageCapture(m_parts->capture);
        if (m_parts->preview)
            m_parts->session.setVideoSink(m_parts->preview->sink());
        connect(m_parts->capture, &QImageCapture::imageCaptured, this,
                [this](int, const QImage &image) { Q_EMIT photoTaken(image, QString()); });
        connect(m_parts->capture, &QImageCapture::errorOccurred, this,
                [this](int, QImageCapture::Error, const QString &message) {
                    Q_EMIT photoTaken(QImage(), message);
                });
    }
    m_parts->camera->start();
    // Linux asks no permission: a device that cannot be opened is a refusal.
    return m_parts->camera->isActive() && m_parts->camera->error() == QCamera::NoError;
}

void DesktopCameraSession::stop()
{
    if (m_parts->camera)
        m_parts->camera->stop();
}

void DesktopCameraSession::capture()
{
    if (m_parts->capture && m_parts->capture->isReadyForCapture())
        m_parts->capture->capture();
    else
        Q_EMIT photoTaken(QImage(), QString());
}

QWidget *DesktopCameraSession::makePreview(QWidget *parent)
{
    auto *preview = new DesktopCameraPreview(parent);
    m_parts->preview = preview;
    m_parts->session.setVideoSink(preview->sink());
    return preview;
}

} // namespace brivalen
