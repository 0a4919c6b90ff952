/*
 * Drives the camera view with a scripted access object and a scripted session, so a test decides
 * whether access is granted, whether the device opens and when a photo or an error arrives. open()
 * builds the view from the fixture's current fields, which therefore have to be set first. Photos
 * and cancellations come back through two callbacks that only record them, so closing the view is
 * left to the test.
 */
#include "app/media/JournalCameraView.h"
#include "app/compose/JournalCameraAccess.h"
#include "app/media/JournalCameraSession.h"

#include <QBuffer>
#include <QImageReader>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Answers the access request before returning, so the tests can check the view right after open()
// without waiting.
class ScriptedCameraAccess final : public JournalCameraAccess {
public:
    bool camera = true;
    bool granted = true;
    bool hasCamera() const override { return camera; }
    void requestAccess(std::function<void(bool)> done) override { done(granted); }
};

// A camera whose device opens or not, and whose photos are JPEG bytes or an error.
class ScriptedCameraSession final : public JournalCameraSession {
public:
    bool opens = true;
    int captures = 0;
    bool running = false;
    // This is an assignment: it records the outcome and returns it, so a device that does not open
    // leaves running false.
    bool start() override { return running = opens; }
    void stop() override { running = false; }
    // Only counts. The test delivers the result itself, which lets it click twice before the first
    // photo arrives.
    void capture() override { ++captures; }
    QWidget *makePreview(QWidget *parent) override { return new QWidget(parent); }

    void deliverJPEG()
    {
        QImage image(32, 24, QImage::Format_RGB32);
        image.fill(Qt::green);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        image.save(&buffer, "JPEG");
        buffer.close();
        // Opening the buffer again puts the position back at the start; the reader would otherwise
        // begin after the bytes just written.
        buffer.open(QIODevice::ReadOnly);
        Q_EMIT photoTaken(QImageReader(&buffer, "JPEG").read(), QString());
    }
    // A null image with a text is an error. A null image with an empty text is the third case,
    // neither photo nor error.
    void deliverError(const QString &message) { Q_EMIT photoTaken(QImage(), message); }
};

class JournalCameraViewTest : public ::testing::Test {
protected:
    std::unique_ptr<JournalCameraView> open()
    {
        // The view receives a bare pointer, and the next open() replaces m_session, so a test uses
        // it only while the view it belongs to lives.
        m_session = new ScriptedCameraSession;
        // Set before the view exists, so that whenever the view starts the session it finds the
        // chosen outcome.
        m_session->opens = m_opens;
        auto view = std::make_unique<JournalCameraView>(
            m_access, m_session, [this](const QImage &image) { m_photos.append(image); },
            [this] { ++m_cancels; });
        view->show();
        return view;
    }
    static QPushButton *take(QWidget &view)
    {
        return view.findChild<QPushButton *>("journal.camera.take");
    }
    static QLabel *error(QWidget &view) { return view.findChild<QLabel *>("journal.camera.error"); }

    ScriptedCameraAccess m_access;
    ScriptedCameraSession *m_session = nullptr;
    bool m_opens = true;
    QList<QImage> m_photos;
    int m_cancels = 0;
};

TEST_F(JournalCameraViewTest, APhotoGoesOnceToTheCallback)
{
    auto view = open();
    ASSERT_TRUE(take(*view)->isEnabled());
    EXPECT_FALSE(error(*view)->isVisible());
    take(*view)->click();
    take(*view)->click();
    EXPECT_EQ(m_session->captures, 2);
    m_session->deliverJPEG();
    m_session->deliverJPEG();
    // Two clicks made two captures and two photos were delivered, but only the first photo reached
    // the callback.
    ASSERT_EQ(m_photos.size(), 1);
    EXPECT_EQ(m_photos[0].size(), QSize(32, 24));
    // The sheet does not close itself; "Annuler" and Escape tell its owner.
    EXPECT_TRUE(view->isVisible());
    view->findChild<QPushButton *>("journal.camera.cancel")->click();
    QTest::keyClick(view.get(), Qt::Key_Escape);
    // One cancellation comes from the button and one from Escape.
    EXPECT_EQ(m_cancels, 2);
    EXPECT_TRUE(view->isVisible());
    view->hide();
    // Hiding the view is what stops the session; cancelling alone left the view open.
    EXPECT_FALSE(m_session->running);
    EXPECT_FALSE(view->camera().ready());
}

TEST_F(JournalCameraViewTest, ACaptureErrorIsShownAndALaterPhotoKeepsIt)
{
    auto view = open();
    take(*view)->click();
    m_session->deliverError(QStringLiteral("Capteur occupé <b>"));
    EXPECT_TRUE(error(*view)->isVisible());
    EXPECT_EQ(error(*view)->text(), QStringLiteral("Capteur occupé <b>"));
    // With automatic format detection, a label could take the <b> in a device's message for
    // markup.
    EXPECT_EQ(error(*view)->textFormat(), Qt::PlainText);
    // The button works again after an error, so another try needs no new view.
    EXPECT_TRUE(take(*view)->isEnabled());
    take(*view)->click();
    m_session->deliverJPEG();
    EXPECT_EQ(m_photos.size(), 1);
    EXPECT_TRUE(error(*view)->isVisible());
    // No photo and no error clears the message; the next photo still goes out.
    take(*view)->click();
    m_session->deliverError(QString());
    EXPECT_FALSE(error(*view)->isVisible());
}

TEST_F(JournalCameraViewTest, RefusedMissingOrUnopenableCamerasShowTheMessage)
{
    // Each row switches off just one of the three conditions, so each is shown to be enough to
    // block the camera.
    const struct {
        const char *what;
        bool granted;
        bool camera;
        bool opens;
    } rows[] = {
        {"refused", false, true, true},
        {"no camera", true, false, true},
        {"device cannot be opened", true, true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        m_access.granted = row.granted;
        m_access.camera = row.camera;
        m_opens = row.opens;
        // A new view per row, since the fields set above are meant for the view being opened.
        auto view = open();
        EXPECT_FALSE(take(*view)->isEnabled());
        EXPECT_TRUE(error(*view)->isVisible());
        EXPECT_EQ(error(*view)->text(),
                  QStringLiteral("La caméra n’est pas disponible sur cet appareil."));
        view->findChild<QPushButton *>("journal.camera.cancel")->click();
        EXPECT_EQ(m_cancels, 1);
        // Reset so that the next row again expects exactly one cancellation.
        m_cancels = 0;
    }
}

} // namespace
} // namespace brivalen
