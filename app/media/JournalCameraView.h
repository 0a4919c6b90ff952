#pragma once

#include <QDialog>
#include <QImage>
#include <QObject>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QPushButton;

namespace brivalen {

class JournalCameraAccess;
class JournalCameraSession;

// Asks for the camera, runs its session and delivers the next photo to the callback given.
class MacCameraController : public QObject {
    Q_OBJECT
public:
    MacCameraController(JournalCameraAccess &access, JournalCameraSession *session,
                        QObject *parent = nullptr);

    bool ready() const { return m_ready; }
    const std::optional<QString> &error() const { return m_error; }
    JournalCameraSession &session() const { return *m_session; }

    // Access, then the device; the outcome shows in ready and error.
    void start();
    void stop();
    // The next usable photo goes to finish (replacing one stored before).
    void capture(std::function<void(const QImage &)> finish);

Q_SIGNALS:
    void stateChanged();

private:
    void delivered(const QImage &image, const QString &error);
    void setError(std::optional<QString> error);

    JournalCameraAccess &m_access;
    JournalCameraSession *m_session;
    std::function<void(const QImage &)> m_finish;
    bool m_ready = false;
    bool m_stopped = false;
    std::optional<QString> m_error;
};

// The camera sheet: the live picture, a message line, "Annuler" and "Ajouter une photo". It never
// closes itself: its callbacks' owner does.
class JournalCameraView : public QDialog {
    Q_OBJECT
public:
    JournalCameraView(JournalCameraAccess &access, JournalCameraSession *session,
                      std::function<void(const QImage &)> onPhoto, std::function<void()> onCancel,
                      QWidget *parent = nullptr);

    MacCameraController &camera() const { return *m_camera; }
    // Escape is "Annuler": it calls onCancel and leaves the closing to its owner.
    void reject() override;

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void updateState();

    MacCameraController *m_camera;
    std::function<void(const QImage &)> m_onPhoto;
    std::function<void()> m_onCancel;
    bool m_started = false;
    QLabel *m_error;
    QPushButton *m_take;
};

} // namespace brivalen
