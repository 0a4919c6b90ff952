#include "app/compose/JournalAttachmentsSidebar.h"
#include "app/compose/JournalCameraAccess.h"
#include "app/compose/JournalComposeMedia.h"
#include "app/compose/JournalComposeView.h"
#include "tests/app/compose/ComposeFixture.h"
#include "tests/app/compose/ComposeFixtures.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/TestFiles.h"

#include <QImage>
#include <QToolButton>

namespace brivalen::test {
namespace {

// The test camera: present or not, access granted or not.
class TestCamera final : public JournalCameraAccess {
public:
    bool present = true;
    bool granted = true;
    bool hasCamera() const override { return present; }
    void requestAccess(std::function<void(bool)> done) override { done(granted); }
};

QImage picture(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::darkCyan);
    return image;
}

class JournalComposeToolsTest : public ComposeFixture {
protected:
    std::unique_ptr<JournalComposeModel> readyModel()
    {
        auto model = makeModel(JournalComposeModel::Request::newEntry());
        JournalComposeTools::Services tools;
        tools.camera = &m_camera;
        model->tools().setServices(tools);
        prepare(*model);
        return model;
    }

    TestCamera m_camera;
};

TEST_F(JournalComposeToolsTest, OverlappingCapturesKeepThePhotosLoadingUntilTheLastEnds)
{
    auto model = readyModel();
    ASSERT_TRUE(model->draftReady());
    int idleWithPhotos = -1;
    QObject::connect(model.get(), &JournalComposeModel::stateChanged, model.get(), [&] {
        if (!model->loadingPhoto() && idleWithPhotos < 0 && model->photos().count() > 0)
            idleWithPhotos = int(model->photos().count());
    });
    model->tools().addCameraPhoto(picture({3000, 2000}));
    model->tools().addCameraPhoto(picture({300, 200}));
    model->tools().addCameraPhoto(picture({600, 400}));
    EXPECT_TRUE(model->loadingPhoto());
    ASSERT_TRUE(waitFor([&] { return !model->loadingPhoto(); }));
    // The flag went down once, with every photo in place.
    EXPECT_EQ(idleWithPhotos, 3);
    EXPECT_EQ(model->photos().count(), 3);
}

TEST_F(JournalComposeToolsTest, CameraPhotosFillTheSlotsAndTheEleventhIsDropped)
{
    auto model = readyModel();
    for (int i = 0; i < 11; ++i)
        model->tools().addCameraPhoto(picture({64 + i, 48}));
    ASSERT_TRUE(waitFor([&] { return !model->loadingPhoto(); }));
    EXPECT_TRUE(model->photo().has_value());
    EXPECT_EQ(model->extraPhotos().size(), 9);
    EXPECT_FALSE(model->errorMessage());
}

TEST_F(JournalComposeToolsTest, TheCameraAsksBeforeItOpens)
{
    auto model = readyModel();
    m_camera.present = false;
    model->tools().takePhoto();
    EXPECT_EQ(model->errorMessage(),
              QStringLiteral("La caméra n’est pas disponible sur cet appareil."));
    EXPECT_FALSE(model->tools().showCamera());
    m_camera.present = true;
    m_camera.granted = false;
    model->tools().takePhoto();
    EXPECT_EQ(model->errorMessage(),
              QStringLiteral("Autorisez la caméra pour Brivalen dans les paramètres du système."));
    m_camera.granted = true;
    model->tools().takePhoto();
    EXPECT_TRUE(model->tools().showCamera());
    model->tools().addCameraPhoto(QImage());
    EXPECT_FALSE(model->tools().showCamera());
    EXPECT_FALSE(model->loadingPhoto());
}

TEST_F(JournalComposeToolsTest, ChosenPhotoFilesMustFitTheFreeSlots)
{
    auto model = readyModel();
    const QString file = m_root.filePath(QStringLiteral("photo.jpg"));
    writeFile(file, markedJpeg({640, 480}));
    model->setPhotos(JournalPhotoList::fromList(
        {markedJpeg({10, 10}), markedJpeg({11, 11}), markedJpeg({12, 12}), markedJpeg({13, 13})}));
    model->tools().addPhotoFiles(QStringList(7, file));
    EXPECT_EQ(model->errorMessage(), QStringLiteral("Une des photos n'a pas pu être préparée. "
                                                    "Choisissez d'autres images."));
    EXPECT_FALSE(model->loadingPhoto());
    model->tools().addPhotoFiles(QStringList(6, file));
    EXPECT_TRUE(model->loadingPhoto());
    ASSERT_TRUE(waitFor([&] { return !model->loadingPhoto(); }));
    EXPECT_EQ(model->photos().count(), 10);
    EXPECT_FALSE(model->errorMessage());
}

TEST_F(JournalComposeToolsTest, AnImportKeepsWhatChangedWhileItRan)
{
    auto model = readyModel();
    const QList<JournalAttachment> start{{QUuid::createUuid(), QStringLiteral("a.txt"), "a"},
                                         {QUuid::createUuid(), QStringLiteral("b.txt"), "b"}};
    model->setAttachments(start);
    const QString file = m_root.filePath(QStringLiteral("c.txt"));
    writeFile(file, "c");
    model->tools().importAttachments({file});
    EXPECT_TRUE(model->loadingAttachments());
    // While it runs: a file is removed and a web clip adds its picture; a second import waits.
    model->tools().removeAttachment(start[0].id);
    JournalWebClip clip;
    clip.page.url = QUrl(QStringLiteral("https://exemple.fr/page"));
    clip.image = JournalAttachment{QUuid::createUuid(), QStringLiteral("capture-web.jpg"), "jpg"};
    model->tools().useWebClip(clip);
    model->tools().importAttachments({file});
    ASSERT_TRUE(waitFor([&] { return !model->loadingAttachments(); }));
    QStringList names;
    for (const JournalAttachment &attachment : model->attachments())
        names.append(attachment.filename);
    EXPECT_EQ(names, (QStringList{QStringLiteral("b.txt"), QStringLiteral("capture-web.jpg"),
                                  QStringLiteral("c.txt")}));
    EXPECT_EQ(model->knowledge().source, QStringLiteral("https://exemple.fr/page"));
}

TEST_F(JournalComposeToolsTest, RecordedAudioReplacesTheTranscriptAndIsOnDiskAtOnce)
{
    auto model = readyModel();
    model->setText(QStringLiteral("Avant"));
    JournalKnowledge knowledge;
    knowledge.transcript = QList<JournalTranscriptSegment>{{0, QStringLiteral("ancien")}};
    knowledge.status = JournalKnowledgeStatus::active;
    model->setKnowledge(knowledge);
    // Clips the store accepts: what a recording hands back is an MPEG-4 audio file.
    const JournalAudio previous{m4a(64), 2};
    model->setAudio(previous);

    model->tools().requestAudioRecording();
    EXPECT_TRUE(model->tools().confirmReplaceAudio());
    EXPECT_FALSE(model->tools().audioContext());
    model->tools().startAudioCapture();
    ASSERT_TRUE(model->tools().audioContext());
    const JournalComposeTools::AudioContext context = *model->tools().audioContext();
    model->setText(QStringLiteral("Pendant"));
    const JournalAudio clip{m4a(80), 3};
    model->tools().addRecordedAudio(clip, context);
    model->tools().endAudioCapture();
    EXPECT_EQ(model->audio(), clip);
    EXPECT_FALSE(model->knowledge().transcript);
    EXPECT_EQ(model->knowledge().status, JournalKnowledgeStatus::active);
    ASSERT_TRUE(waitFor([&] {
        const auto draft = storedDraft(*model);
        return draft && draft->audio == clip;
    }));
    const std::optional<JournalDraft> draft = storedDraft(*model);
    EXPECT_EQ(draft->text, QStringLiteral("Avant"));
    ASSERT_TRUE(draft->knowledge);
    EXPECT_FALSE(draft->knowledge->transcript);

    // A stale transcript changes nothing; one for the clip is kept and appended.
    model->tools().applyTranscript(QStringLiteral("Vieux"), {{0, QStringLiteral("x")}}, previous);
    EXPECT_EQ(model->text(), QStringLiteral("Pendant"));
    model->tools().applyTranscript(QStringLiteral("Nouveau"), {{0, QStringLiteral("y")}}, clip);
    EXPECT_EQ(model->text(), QStringLiteral("Pendant\n\nNouveau"));
    ASSERT_TRUE(model->knowledge().transcript);
    model->tools().removeAudio();
    EXPECT_FALSE(model->audio());
    EXPECT_FALSE(model->knowledge().transcript);
}

TEST_F(JournalComposeToolsTest, RemovingAPhotoRewritesTheText)
{
    auto model = readyModel();
    model->setPhotos(JournalPhotoList::fromList({"one", "two"}));
    const QString base = model->mediaBaseName();
    model->setText(QStringLiteral("![a](%1.jpg) ![b](%1-2.jpg)").arg(base));
    model->tools().removePhoto("one");
    EXPECT_EQ(model->photo(), QByteArray("two"));
    EXPECT_TRUE(model->extraPhotos().isEmpty());
    EXPECT_FALSE(model->text().contains(QStringLiteral("![a]")));
    EXPECT_TRUE(model->text().contains(QStringLiteral("![b](%1.jpg)").arg(base)));
    EXPECT_FALSE(model->text().contains(QStringLiteral("-2.jpg")));
}

TEST_F(JournalComposeToolsTest, ABoardWithoutCardsIsNoBoard)
{
    auto model = readyModel();
    JournalBoard board;
    board.cards.append(JournalBoard::Card());
    model->tools().setBoard(board);
    EXPECT_TRUE(model->knowledge().board);
    model->tools().setBoard(JournalBoard());
    EXPECT_FALSE(model->knowledge().board);
}

TEST_F(JournalComposeToolsTest, TheLentSidebarShowsAndChangesTheComposer)
{
    const JournalComposeSheets saved = JournalComposeSheets::shared();
    installComposeMedia(JournalComposeSheets::shared(), {});
    {
        JournalComposeView view(services(), JournalComposeModel::Request::newEntry());
        prepare(view.model());
        auto *sidebar = view.findChild<JournalAttachmentsSidebar *>();
        ASSERT_TRUE(sidebar);
        const QUuid id = QUuid::createUuid();
        view.model().setAttachments({{id, QStringLiteral("a.txt"), "a"}});
        ASSERT_EQ(sidebar->attachmentRows().size(), 1);
        EXPECT_TRUE(sidebar->state().hasMedia());
        sidebar->attachmentRows()[0]
            ->findChild<QToolButton *>(QStringLiteral("journal.attachment.remove"))
            ->click();
        ASSERT_TRUE(waitFor([&] { return view.model().attachments().isEmpty(); }));
        EXPECT_TRUE(sidebar->attachmentRows().isEmpty());
        // Nothing lent a camera view: the camera is not offered.
        EXPECT_FALSE(JournalComposeSheets::shared().camera);
    }
    JournalComposeSheets::shared() = saved;
}

} // namespace
} // namespace brivalen::test
