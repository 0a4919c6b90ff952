#include "app/compose/JournalComposeSheets.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/media/JournalWebClipper.h"
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "app/workspace/JournalNotePicker.h"
#include "app/workspace/JournalQuickCapture.h"
#include "app/workspace/JournalSavedViewEditor.h"
#include "app/workspace/JournalSourcePreview.h"
#include "tests/app/library/LibraryAppFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>

namespace brivalen {
namespace library_workspace_sheets_test {
namespace {

using Sheet = LibraryView::Sheet;

// The knowledge sheets as the application composes them: its menus open them, and what they
// write lands in the vault.
class LibraryWorkspaceSheetsTest : public test::LibraryAppFixture {
protected:
    template <typename T> T *presented(Sheet sheet)
    {
        T *found = nullptr;
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                found = qobject_cast<T *>(view().presentedSheet(sheet));
                return found != nullptr;
            },
            5000));
        return found;
    }
};

TEST_F(LibraryWorkspaceSheetsTest, TheMenusOpenTheirSheets)
{
    struct Case {
        const char *command;
        std::function<bool(QDialog *)> isExpected;
    };
    const QList<Case> cases = {
        {"menu.knowledgeWorkspace",
         [](QDialog *sheet) { return qobject_cast<JournalKnowledgeWorkspaceView *>(sheet); }},
        {"menu.quickCapture",
         [](QDialog *sheet) { return qobject_cast<JournalQuickCapture *>(sheet); }},
        {"menu.openNote", [](QDialog *sheet) { return qobject_cast<JournalNotePicker *>(sheet); }},
    };
    for (const Case &test : cases) {
        trigger(test.command);
        QDialog *sheet = presented<QDialog>(Sheet::knowledge);
        ASSERT_NE(sheet, nullptr) << test.command;
        EXPECT_TRUE(test.isExpected(sheet)) << test.command;
        sheet->reject();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !model().state().knowledgeSheet; }, 5000))
            << test.command;
    }
    model().knowledgeNavigation().presentKnowledgeSheet(LibraryViewState::KnowledgeSheet::saveView);
    auto *editor = presented<JournalSavedViewEditor>(Sheet::knowledge);
    ASSERT_NE(editor, nullptr);
    editor->reject();
}

TEST_F(LibraryWorkspaceSheetsTest, TheComposerAndTheMemoViewGetTheirKnowledgeTools)
{
    const JournalComposeSheets &sheets = JournalComposeSheets::shared();
    EXPECT_TRUE(sheets.board);
    EXPECT_TRUE(sheets.notePicker);
    EXPECT_TRUE(sheets.knowledgeProperties);
    EXPECT_TRUE(sheets.savedViewEditor);
    EXPECT_TRUE(sheets.relations);
    EXPECT_TRUE(m_app->memoDetailServices().citingNotes);
    EXPECT_TRUE(view().hosts().journalServices.boardSheet);
}

TEST_F(LibraryWorkspaceSheetsTest, QuickCaptureWritesANewNote)
{
    trigger("menu.quickCapture");
    auto *capture = presented<JournalQuickCapture>(Sheet::knowledge);
    ASSERT_NE(capture, nullptr);
    auto *title = capture->findChild<QLineEdit *>(QStringLiteral("journal.capture.title"));
    title->setText(QStringLiteral("Idée du matin"));
    Q_EMIT title->textEdited(title->text());
    const qsizetype before = store().contents().files.size();
    QTest::mouseClick(capture->findChild<QPushButton *>(QStringLiteral("journal.capture.save")),
                      Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([&] { return !model().state().knowledgeSheet; }, 10000));
    EXPECT_EQ(store().contents().files.size(), before + 1);
    bool found = false;
    for (const JournalEntryFile &file : store().contents().files) {
        const JournalEntry entry = store().load(file);
        if (entry.text == QStringLiteral("Idée du matin")) {
            found = true;
            ASSERT_TRUE(entry.knowledge.has_value());
            EXPECT_EQ(entry.knowledge->status, JournalKnowledge::Status::inbox);
        }
    }
    EXPECT_TRUE(found);
}

TEST_F(LibraryWorkspaceSheetsTest, QuickCaptureOffersTheWebClipperForAWebSource)
{
    trigger("menu.quickCapture");
    auto *capture = presented<JournalQuickCapture>(Sheet::knowledge);
    ASSERT_NE(capture, nullptr);
    auto *clip = capture->findChild<QPushButton *>(QStringLiteral("journal.capture.clip"));
    ASSERT_NE(clip, nullptr);
    EXPECT_FALSE(clip->isHidden());
    EXPECT_FALSE(clip->isEnabled());

    auto *source = capture->findChild<QLineEdit *>(QStringLiteral("journal.capture.source"));
    source->setText(QStringLiteral("http://127.0.0.1:9/article"));
    Q_EMIT source->textEdited(source->text());
    ASSERT_TRUE(clip->isEnabled());
    QTest::mouseClick(clip, Qt::LeftButton);
    JournalWebClipper *clipper = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return (clipper = capture->findChild<JournalWebClipper *>()) != nullptr; }, 5000));
    EXPECT_TRUE(clipper->isVisible());
    clipper->reject();
    capture->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model().state().knowledgeSheet; }, 5000));
}

TEST_F(LibraryWorkspaceSheetsTest, ASourceLinkOpensItsPreview)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime::currentDateTimeUtc();
    fields.text = QStringLiteral("Avec pièce jointe");
    const QUuid attachment = QUuid::createUuid();
    fields.attachments =
        QList<JournalAttachment>{{attachment, QStringLiteral("a.txt"), QByteArray("texte")}};
    const JournalEntryFile file = store().createEntry(fields);
    model().knowledgeNavigation().openSourceSelection(
        {{file, JournalSourceLink::Attachment{attachment, std::nullopt}}, QString()});
    auto *preview = presented<JournalSourcePreview>(Sheet::sourcePreview);
    ASSERT_NE(preview, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return preview->isLoaded(); }, 10000));
    preview->reject();
    EXPECT_TRUE(QTest::qWaitFor([&] { return !model().state().sourceLink; }, 5000));
}

} // namespace
} // namespace library_workspace_sheets_test
} // namespace brivalen
