/*
 * Runs the compose tools in two settings: inside a real composer model or view, where photos and
 * files are prepared in the background, and alone over FakeContent, which keeps what it is given
 * in public fields. The model tests change the composer while work is in progress, wait for the
 * loading flags to drop, then look at the result. The FakeContent tests need no waiting: they set
 * the state the tools ask about, call a tool and read fields and counters. The camera and the
 * openers reach the tools through Services.
 */
#include "app/compose/JournalComposeTools.h"
#include "app/compose/JournalAttachmentsSidebar.h"
#include "app/compose/JournalCameraAccess.h"
#include "app/compose/JournalComposeContent.h"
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
    // Answers before it returns, so a test can check the outcome on the line after takePhoto().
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
        // A borrowed pointer: the camera is a fixture member and outlives the models, which the
        // tests hold in local variables. Flags flipped later are therefore seen by the tools.
        tools.camera = &m_camera;
        model->tools().setServices(tools);
        prepare(*model);
        return model;
    }

    TestCamera m_camera;
};

// The loading flag has to cover the three captures together. The listener notes the photo count
// the first time it sees the flag down with a photo in place; if the flag fell with the first
// capture to end, it would note 1 or 2 instead of 3.
TEST_F(JournalComposeToolsTest, OverlappingCapturesKeepThePhotosLoadingUntilTheLastEnds)
{
    auto model = readyModel();
    ASSERT_TRUE(model->draftReady());
    int idleWithPhotos = -1;
    QObject::connect(model.get(), &JournalComposeModel::stateChanged, model.get(), [&] {
        if (!model->loadingPhoto() && idleWithPhotos < 0 && model->photos().count() > 0)
            idleWithPhotos = int(model->photos().count());
    });
    // 6,000,000 pixels here against 60,000 and 240,000 below, so the capture started first has the
    // most to process.
    model->tools().addCameraPhoto(picture({3000, 2000}));
    model->tools().addCameraPhoto(picture({300, 200}));
    model->tools().addCameraPhoto(picture({600, 400}));
    EXPECT_TRUE(model->loadingPhoto());
    ASSERT_TRUE(waitFor([&] { return !model->loadingPhoto(); }));
    // The flag went down once, with every photo in place.
    EXPECT_EQ(idleWithPhotos, 3);
    EXPECT_EQ(model->photos().count(), 3);
}

// There are ten slots, the main photo and nine extra ones. Ten captures fill them; the eleventh is
// left out without an error message, unlike a batch of chosen files that does not fit.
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
    // A null image means the capture gave nothing: the camera view closes and no photo work
    // begins, so the loading flag stays down.
    model->tools().addCameraPhoto(QImage());
    EXPECT_FALSE(model->tools().showCamera());
    EXPECT_FALSE(model->loadingPhoto());
}

// A batch of files is taken whole or not at all. With 4 photos in place, 6 of the 10 slots are
// free: 7 files are refused with the loading flag still down, 6 are taken and bring the count to
// 10.
TEST_F(JournalComposeToolsTest, ChosenPhotoFilesMustFitTheFreeSlots)
{
    auto model = readyModel();
    const QString file = m_root.filePath(QStringLiteral("photo.jpg"));
    writeFile(file, markedJpeg({640, 480}));
    model->setPhotos(JournalPhotoList::fromList(
        {markedJpeg({10, 10}), markedJpeg({11, 11}), markedJpeg({12, 12}), markedJpeg({13, 13})}));
    // The same path is repeated, and each repeat counts as a photo of its own.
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

// The imported file joins the attachments as they stand when the import ends, not the list it
// began with. Writing back the starting list plus c.txt would bring a.txt back and lose the
// picture of the web clip.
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
    // In order of arrival: the clip's picture came during the import, c.txt at its end. It is
    // listed once, though its import was asked for twice.
    EXPECT_EQ(names, (QStringList{QStringLiteral("b.txt"), QStringLiteral("capture-web.jpg"),
                                  QStringLiteral("c.txt")}));
    EXPECT_EQ(model->knowledge().source, QStringLiteral("https://exemple.fr/page"));
}

// Follows a recording from the question about replacing a clip to the removal of the new one. The
// context made when the capture starts ties the clip to the draft of that moment, and a transcript
// is accepted when it comes with the clip that the composer holds.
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

    // A clip is already there, so this raises the question and starts nothing; the capture begins
    // with startAudioCapture().
    model->tools().requestAudioRecording();
    EXPECT_TRUE(model->tools().confirmReplaceAudio());
    EXPECT_FALSE(model->tools().audioContext());
    model->tools().startAudioCapture();
    ASSERT_TRUE(model->tools().audioContext());
    const JournalComposeTools::AudioContext context = *model->tools().audioContext();
    // Typed during the recording: it stays in the composer, while the draft stored with the clip
    // still has the text from the start of the capture.
    model->setText(QStringLiteral("Pendant"));
    const JournalAudio clip{m4a(80), 3};
    model->tools().addRecordedAudio(clip, context);
    model->tools().endAudioCapture();
    EXPECT_EQ(model->audio(), clip);
    EXPECT_FALSE(model->knowledge().transcript);
    EXPECT_EQ(model->knowledge().status, JournalKnowledgeStatus::active);
    // The test does not move the clock forward first, so the clip has to reach the disk without
    // the usual pause after a change.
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

// Photo names follow the position: the first is base.jpg, the second base-2.jpg. Removing the
// first moves "two" to the front, so its link must become base.jpg and the link of the removed
// photo must go. Otherwise the text would name a file that no photo has.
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

// The sidebar is tested in both directions inside a real view: attachments set on the model appear
// as rows, and the remove button of a row takes the attachment out of the model.
TEST_F(JournalComposeToolsTest, TheLentSidebarShowsAndChangesTheComposer)
{
    // The sheets are shared beyond this test, so they are copied here and put back once the view
    // is gone.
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

// The composer's content without a composer: what the tools set, and how often they had the
// draft recorded and written.
class FakeContent final : public JournalComposeContent {
public:
    const QString &text() const override { return m_text; }
    void setText(const QString &text) override { m_text = text; }
    JournalPhotoList photos() const override { return m_photos; }
    void setPhotos(const JournalPhotoList &photos) override { m_photos = photos; }
    const QList<JournalAttachment> &attachments() const override { return m_attachments; }
    void setAttachments(const QList<JournalAttachment> &attachments) override
    {
        m_attachments = attachments;
    }
    const std::optional<JournalAudio> &audio() const override { return m_audio; }
    void setAudio(const std::optional<JournalAudio> &audio) override { m_audio = audio; }
    void setHandwriting(const std::optional<QByteArray> &) override {}
    void setPlace(const std::optional<JournalPlace> &) override {}
    const JournalKnowledge &knowledge() const override { return m_knowledge; }
    void setKnowledge(const JournalKnowledge &knowledge) override { m_knowledge = knowledge; }
    QString photoFileName(qsizetype index) const override
    {
        return journalPhotoFilename(index, mediaBaseName());
    }
    QString mediaBaseName() const override { return QStringLiteral("base"); }
    std::optional<JournalEntryFile> currentRevision() const override { return m_revision; }
    bool draftReady() const override { return m_draftReady; }
    bool saving() const override { return m_saving; }
    bool configurationReadable() const override { return true; }
    // Loading reads as false whatever the tools set, so work in progress holds no call back here.
    bool loadingPhoto() const override { return false; }
    void setLoadingPhoto(bool) override {}
    bool loadingAttachments() const override { return false; }
    void setLoadingAttachments(bool) override {}
    void setErrorMessage(const std::optional<QString> &message) override { m_error = message; }
    JournalDraft recordedDraft() const override { return JournalDraft(); }
    // Both ways of recording add to one counter, which tells how often the tools recorded but not
    // by which way.
    void recordDraftChange() override { ++m_recorded; }
    void recordDraft(const JournalDraft &) override { ++m_recorded; }
    void flushDraft() override { ++m_flushed; }

    QString m_text;
    JournalPhotoList m_photos;
    QList<JournalAttachment> m_attachments;
    std::optional<JournalAudio> m_audio;
    JournalKnowledge m_knowledge;
    std::optional<JournalEntryFile> m_revision;
    bool m_draftReady = true;
    bool m_saving = false;
    std::optional<QString> m_error;
    int m_recorded = 0;
    int m_flushed = 0;
};

// An opened link brings one flush of the draft with it, a refused one none. The first note makes
// 1; the entry's own note and a note asked for while saving leave it at 1; the memo makes 2.
TEST(JournalComposeToolsOwnTest, LinkedNotesAndMemosAreOpenedWithTheDraftWrittenFirst)
{
    FakeContent content;
    JournalComposeTools tools(content, false);
    QList<QUuid> notes;
    QList<MemoID> memos;
    JournalComposeTools::Services services;
    services.openKnowledgeNote = [&](const QUuid &note) { notes.append(note); };
    services.openKnowledgeMemo = [&](const MemoID &memo) { memos.append(memo); };
    tools.setServices(services);
    const QUuid note = QUuid::createUuid();
    const MemoID memo = *MemoID::validated(QStringLiteral("01HZXABCDEFGHJKMNPQRSTVWXY"));

    tools.openLinkedNote(note);
    EXPECT_EQ(notes, QList<QUuid>{note});
    EXPECT_EQ(content.m_recorded, 1);
    EXPECT_EQ(content.m_flushed, 1);
    // Never the entry itself, and no note while saving; a memo opens even then.
    content.m_revision = JournalEntryFile();
    content.m_revision->id = note;
    tools.openLinkedNote(note);
    content.m_revision.reset();
    content.m_saving = true;
    tools.openLinkedNote(QUuid::createUuid());
    EXPECT_EQ(notes.size(), 1);
    tools.openLinkedMemo(memo);
    EXPECT_EQ(memos, QList<MemoID>{memo});
    EXPECT_EQ(content.m_flushed, 2);

    // A board card is followed once, to what it holds.
    content.m_saving = false;
    tools.chooseBoardDestination(JournalLinkedContent::forMemo(memo));
    // The first call uses up the chosen destination and the second finds none, so memos goes from
    // 1 to 2 and not to 3.
    tools.followBoardDestination();
    tools.followBoardDestination();
    EXPECT_EQ(memos.size(), 2);
    const QUuid other = QUuid::createUuid();
    tools.chooseBoardDestination(JournalLinkedContent::forNote(other));
    tools.followBoardDestination();
    EXPECT_EQ(notes.last(), other);
}

// Until the draft is ready the tools begin nothing and ask nothing. The recording requested
// through the constructor's true is not used up by the early try: it waits, starts once the draft
// is ready, and is then spent.
TEST(JournalComposeToolsOwnTest, NothingIsAddedBeforeTheDraftIsReady)
{
    FakeContent content;
    content.m_draftReady = false;
    JournalComposeTools tools(content, true);
    EXPECT_FALSE(tools.canAddMedia());
    tools.startRequestedRecording();
    tools.requestAudioRecording();
    tools.startAudioCapture();
    tools.importAttachments({QStringLiteral("/nonexistent/a.txt")});
    EXPECT_FALSE(tools.audioContext());
    EXPECT_FALSE(tools.confirmReplaceAudio());
    EXPECT_EQ(content.m_flushed, 0);

    // Once ready, the recording asked for on opening starts, and only once.
    content.m_draftReady = true;
    EXPECT_TRUE(tools.canAddMedia());
    tools.startRequestedRecording();
    ASSERT_TRUE(tools.audioContext());
    tools.endAudioCapture();
    tools.startRequestedRecording();
    EXPECT_FALSE(tools.audioContext());
}

// One call takes the whole clip: the page address becomes the source, the article follows the text
// after a blank line, the picture joins the attachments, and the draft is recorded once.
TEST(JournalComposeToolsOwnTest, AWebClipAddsItsSourceTextAndPictureWhileThereIsRoom)
{
    FakeContent content;
    content.m_text = QStringLiteral("Avant");
    JournalComposeTools tools(content, false);
    JournalWebClip clip;
    clip.page.url = QUrl(QStringLiteral("https://exemple.fr/page"));
    clip.page.article = QStringLiteral("Corps");
    clip.image = JournalAttachment{QUuid::createUuid(), QStringLiteral("capture-web.jpg"), "jpg"};
    EXPECT_TRUE(tools.webClipAllowsImage());
    tools.useWebClip(clip);
    EXPECT_EQ(content.m_attachments.size(), 1);
    EXPECT_EQ(content.m_knowledge.source, QStringLiteral("https://exemple.fr/page"));
    EXPECT_EQ(content.m_text, QStringLiteral("Avant\n\nCorps"));
    EXPECT_EQ(content.m_recorded, 1);
    // Fills the list up to the limit, counting the picture already there. The entries go straight
    // into the fake, past the tools.
    for (qsizetype i = content.m_attachments.size(); i < JournalAttachment::maximumCount; ++i)
        content.m_attachments.append(
            {QUuid::createUuid(), QStringLiteral("f%1.txt").arg(i), QByteArray("x")});
    EXPECT_FALSE(tools.webClipAllowsImage());
}

} // namespace
} // namespace brivalen::test
