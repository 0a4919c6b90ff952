/*
 * Checks that installMediaSheets() fills the composer's sheet slots and, when there is camera
 * access, the function that makes the camera dialog. The fake access grants at once and the fake
 * session emits its photo from inside capture(), so a single click runs the whole path from button
 * to callback to closed dialog without waiting.
 */
#include "app/media/JournalMediaSheets.h"
#include "app/compose/JournalCameraAccess.h"
#include "app/media/JournalCameraSession.h"

#include <QDialog>
#include <QPushButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class SheetsCameraAccess final : public JournalCameraAccess {
public:
    bool hasCamera() const override { return true; }
    void requestAccess(std::function<void(bool)> done) override { done(true); }
};

class SheetsCameraSession final : public JournalCameraSession {
public:
    bool start() override { return true; }
    void stop() override {}
    void capture() override
    {
        QImage image(8, 8, QImage::Format_RGB32);
        image.fill(Qt::red);
        Q_EMIT photoTaken(image, QString());
    }
    QWidget *makePreview(QWidget *parent) override { return new QWidget(parent); }
};

TEST(JournalMediaSheetsTest, TheComposerSeamsAreFilledAndTheCameraSheetClosesAfterItsPhoto)
{
    JournalComposeSheets sheets;
    JournalComposeMediaServices media;
    media.camera = std::make_shared<SheetsCameraAccess>();
    // The access object has to be in media before this call, which decides by it whether
    // cameraView is filled. The factory returns a new session on each call.
    installMediaSheets(sheets, media, {{}, [] { return new SheetsCameraSession; }});
    EXPECT_TRUE(sheets.place);
    EXPECT_TRUE(sheets.handwriting);
    EXPECT_TRUE(sheets.webClipper);
    ASSERT_TRUE(media.cameraView);

    // Declared before parent, so the list the callback refers to outlives that widget.
    QList<QImage> photos;
    QWidget parent;
    QDialog *sheet = media.cameraView(&parent, [&](const QImage &image) { photos.append(image); });
    ASSERT_NE(sheet, nullptr);
    sheet->show();
    auto *take = sheet->findChild<QPushButton *>("journal.camera.take");
    ASSERT_TRUE(take->isEnabled());
    take->click();
    EXPECT_EQ(photos.size(), 1);
    EXPECT_FALSE(sheet->isVisible());
    // The result tells the two endings apart: Accepted after a photo, Rejected after cancelling.
    EXPECT_EQ(sheet->result(), QDialog::Accepted);

    QDialog *cancelled = media.cameraView(&parent, [](const QImage &) {});
    cancelled->show();
    cancelled->findChild<QPushButton *>("journal.camera.cancel")->click();
    EXPECT_FALSE(cancelled->isVisible());
    EXPECT_EQ(cancelled->result(), QDialog::Rejected);

    // Without camera access there is no camera view.
    JournalComposeMediaServices none;
    installMediaSheets(sheets, none);
    EXPECT_FALSE(none.cameraView);
}

} // namespace
} // namespace brivalen
