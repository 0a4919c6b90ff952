#pragma once

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QString>

#include <memory>

class QWidget;

namespace brivalen {

// A still-photo session on the default camera: opened and closed by its controller, showing its
// live picture in a preview widget, and delivering one photo per request.
class JournalCameraSession : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Opens the default video device; false when it cannot be opened (then also refused).
    virtual bool start() = 0;
    virtual void stop() = 0;
    // Asks for one photo; answered by photoTaken.
    virtual void capture() = 0;
    // The live picture of the session; owned by the caller.
    virtual QWidget *makePreview(QWidget *parent) = 0;

Q_SIGNALS:
    // The photo, or a null image with the failure's description (maybe empty).
    void photoTaken(const QImage &image, const QString &error);
};

// The desktop's default camera through Qt Multimedia.
class DesktopCameraSession final : public JournalCameraSession {
    Q_OBJECT
public:
    explicit DesktopCameraSession(QObject *parent = nullptr);
    ~DesktopCameraSession() override;

    bool start() override;
    void stop() override;
    void capture() override;
    QWidget *makePreview(QWidget *parent) override;

private:
    struct Parts;
    std::unique_ptr<Parts> m_parts;
};

} // namespace brivalen
