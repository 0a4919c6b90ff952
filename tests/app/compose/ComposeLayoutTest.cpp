#include "app/compose/JournalComposeView.h"
#include "app/compose/JournalOrganizationEditor.h"
#include "app/compose/JournalPhotos.h"
#include "app/editor/JournalWritingCanvas.h"
#include "app/editor/MacMarkdownTextView.h"
#include "app/library/LibraryColumns.h"
#include "app/services/AppCommands.h"
#include "core/drawing/Drawing.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QTimeZone>
#include <QToolButton>

namespace brivalen::test {
namespace {

// The composer's two columns: the writing area keeps its width, and the sidebar's content keeps
// to the sidebar's.
class ComposeLayoutTest : public LibraryAppFixture {
protected:
    JournalEntryFile storeEntryWithMedia();

    static QWidget *sidebarOf(JournalComposeView &composer)
    {
        return composer.findChild<QWidget *>(QStringLiteral("journal.attachments.sidebar"));
    }
    static QScrollArea *editorOf(JournalComposeView &composer)
    {
        return composer.findChild<QScrollArea *>(QStringLiteral("journal.compose.editor"));
    }

    // Every control shown in the sidebar lies within its width.
    static void expectInside(QWidget *sidebar, const char *where)
    {
        ASSERT_TRUE(brivalen::test::waitFor(
            [&] { return !sidebar->testAttribute(Qt::WA_PendingResizeEvent); }));
        int checked = 0;
        for (QWidget *child : sidebar->findChildren<QWidget *>()) {
            if (child->isWindow() || !child->isVisibleTo(sidebar))
                continue;
            const int left = child->mapTo(sidebar, QPoint(0, 0)).x();
            EXPECT_GE(left, 0) << where << ": " << child->metaObject()->className() << " "
                               << qPrintable(child->objectName());
            EXPECT_LE(left + child->width(), sidebar->width())
                << where << ": " << child->metaObject()->className() << " "
                << qPrintable(child->objectName());
            ++checked;
        }
        EXPECT_GT(checked, 30) << where;
    }

    // The writing area is at least as wide as the composer promises, without a horizontal
    // scroll bar.
    static void expectRoomyEditor(JournalComposeView &composer, const char *where)
    {
        QScrollArea *editor = editorOf(composer);
        ASSERT_TRUE(editor) << where;
        EXPECT_GE(editor->viewport()->width(), JournalComposeView::editorMinimumWidth) << where;
        EXPECT_FALSE(editor->horizontalScrollBar()->isVisible()) << where;
        EXPECT_GE(composer.canvas()->textView()->viewport()->width(),
                  JournalComposeView::editorMinimumWidth - 2 * 24 - 4)
            << where;
    }
};

QByteArray layoutTestPhoto(QSize size)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::blue);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG", 90);
    return prepareJournalPhoto(bytes);
}

QByteArray layoutTestHandwriting()
{
    Drawing drawing;
    DrawingStroke line;
    line.ink.color = {0.15, 0.2, 0.45, 1};
    for (const QPointF &point : {QPointF(0, 0), QPointF(400, 80)}) {
        DrawingStrokePoint sample;
        sample.location = point;
        sample.size = {3, 3};
        line.points.append(sample);
    }
    drawing.strokes = {line};
    return drawing.dataRepresentation();
}

JournalEntryFile ComposeLayoutTest::storeEntryWithMedia()
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime(QDate(2025, 7, 4), QTime(18, 20), QTimeZone::utc());
    fields.text = QStringLiteral("# Marée basse\n\nLa mer s'est retirée très loin ce soir.");
    fields.photo = layoutTestPhoto({1200, 800});
    fields.extraPhotos =
        QList<QByteArray>{layoutTestPhoto({800, 1200}), layoutTestPhoto({1600, 900})};
    fields.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("Horaires des marées de juillet et d’août 2025.pdf"),
         QByteArray("%PDF-1.4\n") + QByteArray(64'000, 'p')}};
    const QString clip = m_root.path() + QStringLiteral("/clip.m4a");
    makeTone(clip, 1, 48000, 1, {QStringLiteral("-c:a"), QStringLiteral("aac")});
    fields.audio = JournalAudio{readFile(clip), 1};
    fields.handwriting = layoutTestHandwriting();
    fields.place = JournalPlace{
        QStringLiteral("Plage du Ris, Douarnenez, Finistère, Bretagne, France"), 48.09, -4.3};
    JournalKnowledge knowledge;
    knowledge.source = QStringLiteral("https://exemple.fr/marees");
    fields.knowledge = knowledge;
    fields.organization = JournalOrganization::make(
        {QStringLiteral("mer"), QStringLiteral("vacances"), QStringLiteral("marées d’équinoxe")},
        {QStringLiteral("Bretagne 2025"), QStringLiteral("Souvenirs de famille")});
    return m_app->environment().journalStore().createEntry(fields);
}

TEST_F(ComposeLayoutTest, InTheDetailColumnTheSidebarLiesOverTheTextAndStartsClosed)
{
    const JournalEntryFile file = storeEntryWithMedia();
    model().openPage(file);
    JournalComposeView *composer = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
        return composer && composer->model().draftReady();
    }));
    ASSERT_LT(composer->width(),
              JournalComposeView::editorMinimumWidth + JournalComposeView::sidebarMinimumWidth);
    QWidget *sidebar = sidebarOf(*composer);
    ASSERT_TRUE(sidebar);
    // The column opens on the text alone.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return !composer->model().showsAttachmentSidebar(); }));
    EXPECT_TRUE(composer->sidebarOverlays());
    EXPECT_FALSE(sidebar->isVisible());
    expectRoomyEditor(*composer, "closed");
    const int editorWidth = editorOf(*composer)->width();

    // The toggle lays it over the trailing edge of the text, which keeps its width.
    auto *toggle = composer->findChild<QToolButton *>(QStringLiteral("journal.attachments.toggle"));
    ASSERT_TRUE(toggle);
    toggle->click();
    ASSERT_TRUE(sidebar->isVisible());
    EXPECT_EQ(editorOf(*composer)->width(), editorWidth);
    expectRoomyEditor(*composer, "open");
    const QRect area(sidebar->mapTo(composer, QPoint(0, 0)), sidebar->size());
    EXPECT_EQ(area.right(), composer->rect().right());
    EXPECT_GE(area.width(), JournalComposeView::sidebarMinimumWidth);
    expectInside(sidebar, "over the text");

    // Its close button closes it again.
    composer->findChild<QToolButton *>(QStringLiteral("journal.attachments.close"))->click();
    EXPECT_FALSE(sidebar->isVisible());
    EXPECT_FALSE(composer->model().showsAttachmentSidebar());
}

TEST_F(ComposeLayoutTest, AWideComposerShowsTheSidebarBesideTheText)
{
    const JournalEntryFile file = storeEntryWithMedia();
    JournalComposeView composer(m_app->composeServices(),
                                JournalComposeModel::Request::editing(file));
    composer.resize(980, 760);
    composer.show();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return composer.model().draftReady(); }));
    // The composer settles its start once the layouts pending at that moment are done.
    QCoreApplication::sendPostedEvents(&composer, QEvent::MetaCall);
    QWidget *sidebar = sidebarOf(composer);
    ASSERT_TRUE(sidebar);
    ASSERT_TRUE(sidebar->isVisible());
    EXPECT_FALSE(composer.sidebarOverlays());
    EXPECT_TRUE(composer.model().showsAttachmentSidebar());
    EXPECT_EQ(sidebar->width(), JournalComposeView::sidebarIdealWidth);
    EXPECT_LE(editorOf(composer)->geometry().right(), sidebar->geometry().left());
    expectRoomyEditor(composer, "980 wide");
    expectInside(sidebar, "980 wide");

    // Narrowed below room for both, the sidebar moves over the text; widened, back beside it.
    composer.resize(560, 760);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return composer.sidebarOverlays(); }));
    EXPECT_TRUE(sidebar->isVisible());
    expectRoomyEditor(composer, "560 wide");
    expectInside(sidebar, "560 wide");
    composer.resize(980, 760);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !composer.sidebarOverlays(); }));
    EXPECT_TRUE(sidebar->isVisible());
    EXPECT_LE(editorOf(composer)->geometry().right(), sidebar->geometry().left());
}

TEST_F(ComposeLayoutTest, TheSidebarsTagsRowOpensTheTagsAndCollectionsSheet)
{
    const JournalEntryFile file = storeEntryWithMedia();
    JournalComposeView composer(m_app->composeServices(),
                                JournalComposeModel::Request::editing(file));
    composer.resize(980, 760);
    composer.show();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return composer.model().draftReady(); }));
    QWidget *sidebar = sidebarOf(composer);
    ASSERT_TRUE(sidebar);
    auto *row = sidebar->findChild<QAbstractButton *>(QStringLiteral("journal.organization"));
    ASSERT_TRUE(row);
    ASSERT_TRUE(row->isVisible());
    EXPECT_FALSE(composer.findChild<JournalOrganizationEditor *>());
    row->click();
    auto *sheet = composer.findChild<JournalOrganizationEditor *>();
    ASSERT_TRUE(sheet);
    EXPECT_TRUE(sheet->isVisible());
    sheet->reject();
}

} // namespace
} // namespace brivalen::test
