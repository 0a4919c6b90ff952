/*
 * Follows knowledge links through the real window, with a vault, a memo store and the indexes
 * behind it. The helpers first put a memo or a page in place and wait until the indexes know it,
 * since links and citations are looked up there. The tests then send mouse clicks to the timeline,
 * to a button or to a link inside the web page, and read the result from the library's state.
 * Almost every step is asynchronous, so each one polls for its outcome before the next begins.
 */
#include "app/editor/JournalMarkdownView.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/library/LibraryTimelineView.h"
#include "app/library/MemoDetailView.h"
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <algorithm>

#include <QGroupBox>
#include <QListView>
#include <QPushButton>
#include <QSignalSpy>
#include <QWebEnginePage>
#include <QWebEngineScript>

namespace brivalen {
namespace {

using Sheet = LibraryView::Sheet;

// Links between notes and memos, followed as the user follows them in the window: from a memo
// to the notes citing it, and from the note previewed in the workspace to what it links.
class KnowledgeLinksAppTest : public test::LibraryAppFixture {
protected:
    Memo insertMemo()
    {
        // The file holds 1234 filler bytes, not real audio; these tests never play it.
        const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
        test::writeFile(audio, QByteArray(1234, 'a'));
        const Memo memo = m_app->environment().store().insert(
            audio, test::sampleMetadata(QDateTime::currentDateTimeUtc().addDays(-1), 1));
        model().model()->reload();
        // The memo list and the voice index fill separately, so both must hold the memo before a
        // test uses it.
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            return !model().model()->memos().isEmpty() &&
                   !m_app->environment().voiceIndex().memos().isEmpty();
        }));
        return memo;
    }

    // A page of the vault, once the knowledge index knows it.
    JournalEntryFile writeNote(const QString &text)
    {
        const JournalEntryFile file = write(JournalDocument::Kind::page, text);
        model().model()->reload();
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            // An empty query lists the notes the index knows. The loop looks for this id and not
            // for a count, so it works however many notes were written before.
            for (const JournalSummary &note : m_app->environment().searchNotes(QString()))
                if (note.file.id == file.id)
                    return true;
            return false;
        }));
        return file;
    }

    // True once the sheet is gone and the note is the last step of the journal path. The emptiness
    // check must come first, as constLast() needs a non-empty list.
    bool opensNote(const QUuid &id)
    {
        return brivalen::test::waitFor([&] {
            const LibraryViewModel::State &s = model().state();
            return !s.knowledgeSheet && !s.journalPath.isEmpty() &&
                   s.journalPath.constLast().id == id;
        });
    }

    // The workspace with one note previewed beside its list, its page loaded.
    JournalMarkdownView *previewIn(JournalKnowledgeWorkspaceView *&workspace,
                                   const JournalEntryFile &note)
    {
        model().knowledgeNavigation().presentKnowledgeSheet(
            LibraryViewState::KnowledgeSheet::workspace);
        // The caller's pointer is set anew on each poll and may end up null, when the sheet
        // presented is missing or of another type.
        if (!brivalen::test::waitFor([&] {
                workspace = qobject_cast<JournalKnowledgeWorkspaceView *>(
                    view().presentedSheet(Sheet::knowledge));
                return workspace && workspace->isVisible();
            }))
            return nullptr;
        auto *preview = workspace->findChild<JournalMarkdownView *>();
        if (!preview)
            return nullptr;
        // A load cut short by the next one reports a failure first: the last one ends well.
        QSignalSpy loaded(preview->webContent()->page(), &QWebEnginePage::loadFinished);
        // The spy is already connected at this point, so even a load that ends quickly is counted.
        workspace->model().setPreview(note);
        if (!brivalen::test::waitFor([&] {
                // The signal's only argument is its success flag; one true among the loads
                // recorded is enough.
                return std::any_of(loaded.cbegin(), loaded.cend(),
                                   [](const QList<QVariant> &a) { return a.first().toBool(); });
            }))
            return nullptr;
        return preview;
    }

    // Clicks the link of the page whose address starts so, as the user would.
    static bool clickLink(JournalMarkdownView *preview, const QString &prefix)
    {
        QVariant box;
        bool done = false;
        // The script returns the centre of the first matching link, relative to the visible part
        // of the page, or an empty array when there is none. A link at x 20, y 100, 60 wide and 16
        // high gives 40 and 108. The answer arrives later through the callback, which is why the
        // code below waits on done.
        preview->webContent()->page()->runJavaScript(
            QStringLiteral("(function(){const a=document.querySelector('a[href^=\"%1\"]');"
                           "if(!a)return [];const r=a.getBoundingClientRect();"
                           "return [r.x+r.width/2,r.y+r.height/2];})()")
                .arg(prefix),
            QWebEngineScript::ApplicationWorld, [&](const QVariant &value) {
                box = value;
                done = true;
            });
        if (!brivalen::test::waitFor([&] { return done; }) || box.toList().size() != 2)
            return false;
        // Qt WebEngine takes mouse input in an inner widget, its focus proxy, and not in the view
        // itself. The point is therefore mapped from the view to that widget before the click.
        QWidget *target = preview->webContent()->focusProxy();
        if (!target)
            return false;
        const QVariantList point = box.toList();
        QTest::mouseClick(
            target, Qt::LeftButton, {},
            target->mapFrom(preview->webContent(),
                            QPoint(qRound(point[0].toDouble()), qRound(point[1].toDouble()))));
        return true;
    }
};

// A memo opened from the timeline lists the notes citing it; the note's button opens the note.
TEST_F(KnowledgeLinksAppTest, AMemoInTheDetailColumnListsTheNotesCitingIt)
{
    // The memo comes first because the note's text is built from its id.
    const Memo memo = insertMemo();
    const JournalEntryFile note =
        writeNote(QStringLiteral("# Marché du samedi\n\nÉcouter [le mémo](%1).")
                      .arg(JournalMemoLink::url(memo.metadata.id)));
    ASSERT_TRUE(brivalen::test::waitFor([&] { return memoRow(memo.metadata.id).isValid(); }));
    QListView *list = view().columns()->timeline()->list();
    // The row may lie outside the viewport, where a click would miss it. Scrolling and then
    // letting events run gives visualRect() a position that can be clicked.
    list->scrollTo(memoRow(memo.metadata.id));
    QCoreApplication::processEvents();
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {},
                      list->visualRect(memoRow(memo.metadata.id)).center());
    MemoDetailView *detail = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        // The cast gives null as long as the column shows another kind of widget, so the wait also
        // covers the change of view.
        detail = qobject_cast<MemoDetailView *>(view().columns()->detailWidget());
        return detail && detail->isVisible();
    }));

    QGroupBox *citing = nullptr;
    for (QGroupBox *box : detail->findChildren<QGroupBox *>())
        if (box->title() == QStringLiteral("Notes qui citent cette page"))
            citing = box;
    ASSERT_TRUE(citing);
    EXPECT_TRUE(citing->isVisible());
    // The buttons of the list shown last (those of an earlier listing go away hidden).
    QList<QPushButton *> notes;
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        // The list is emptied on each poll, so it holds only the buttons visible in the last one
        // and the count below is not inflated.
        notes.clear();
        for (QPushButton *button : citing->findChildren<QPushButton *>())
            if (button->isVisible())
                notes.append(button);
        return !notes.isEmpty();
    }));
    ASSERT_EQ(notes.size(), 1);
    EXPECT_TRUE(notes.constFirst()->text().contains(QStringLiteral("Marché du samedi")))
        << notes.constFirst()->text().toStdString();
    QTest::mouseClick(notes.constFirst(), Qt::LeftButton);
    EXPECT_TRUE(opensNote(note.id));
}

// A note or memo link clicked in the workspace's preview opens its target, the workspace gone.
TEST_F(KnowledgeLinksAppTest, ALinkClickedInTheWorkspacePreviewOpensItsTarget)
{
    const Memo memo = insertMemo();
    // The target page is written and indexed before the page that links to it, whose text needs
    // its id.
    const JournalEntryFile lisbonne = writeNote(QStringLiteral("# Lisbonne\n\nLe tram 28."));
    const JournalEntryFile voyage = writeNote(
        QStringLiteral("# Voyage\n\nVoir [Lisbonne](%1) et [le mémo](%2).")
            .arg(JournalNoteLink::url(lisbonne.id), JournalMemoLink::url(memo.metadata.id)));

    JournalKnowledgeWorkspaceView *workspace = nullptr;
    JournalMarkdownView *preview = previewIn(workspace, voyage);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(clickLink(preview, QStringLiteral("brivalen://note/")));
    EXPECT_TRUE(opensNote(lisbonne.id));

    // Following the first link closed the workspace, so it is presented again and both pointers
    // are replaced; the earlier ones must not be used any more.
    preview = previewIn(workspace, voyage);
    ASSERT_TRUE(preview);
    ASSERT_TRUE(clickLink(preview, QStringLiteral("brivalen://memo/")));
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        const LibraryViewModel::State &s = model().state();
        // The memo opens in its own state field, not in the journal path, so opensNote() does not
        // fit here.
        return !s.knowledgeSheet && s.openedKnowledgeMemo &&
               s.openedKnowledgeMemo->metadata.id == memo.metadata.id;
    }));
    // The memo's sheet is closed so that it does not stay open when the test ends.
    if (QDialog *sheet = view().presentedSheet(Sheet::knowledgeMemo))
        sheet->reject();
}

} // namespace
} // namespace brivalen
