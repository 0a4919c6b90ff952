/*
 * Opens source links against entries written to a real store and checks what the preview sheet
 * shows. Loading is tested in two ways: by calling the static loader, which throws when a link
 * does not resolve, and through a shown sheet, which ends up either loaded or unavailable. Further
 * tests turn an excerpt into a note, follow a PDF page from its highlights to a saved annotation,
 * and close the sheet while its loading waits for the journal's lock.
 */
#include "app/workspace/JournalSourcePreview.h"

#include "app/kit/GrowingTextField.h"
#include "app/media/JournalPDFMarkupView.h"
#include "app/services/AppEnvironment.h"
#include "core/journal/JournalEntryError.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/journal/JournalViewFixture.h"
#include "tests/app/workspace/WorkspaceTestSupport.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace source_preview_test {
namespace {

using test::utc;

// Source links into entries written for real in a private vault.
class JournalSourcePreviewTest : public test::JournalViewFixture {
protected:
    // The caller supplies the id, so two revisions of an entry can hold the same attachment with
    // different bytes and one link can name it in both.
    JournalAttachment textFile(const QUuid &id, const QByteArray &bytes)
    {
        return JournalAttachment{id, QStringLiteral("notes.txt"), bytes};
    }

    // Loads on the calling thread without a sheet, so errors come out as exceptions the tests can
    // check directly.
    JournalSourcePreview::Loaded load(const JournalSourceLink &link, bool withPassages = true)
    {
        return JournalSourcePreview::loadSource(store(), link, withPassages, nullptr);
    }

    // Returns once loading has settled either way, so each test must check whether the sheet is
    // loaded or unavailable. The wait uses EXPECT because ASSERT cannot be used in a function that
    // returns a value.
    std::unique_ptr<JournalSourcePreview> open(const JournalSourceLink &link,
                                               std::optional<QString> excerpt = std::nullopt,
                                               JournalSourcePreview::CaptureAction onCapture = {})
    {
        auto sheet = std::make_unique<JournalSourcePreview>(
            *m_environment, link, excerpt, std::move(onCapture), JournalSourcePreview::Services{});
        sheet->show();
        EXPECT_TRUE(
            brivalen::test::waitFor([&] { return sheet->isLoaded() || sheet->isUnavailable(); }));
        return sheet;
    }
};

TEST_F(JournalSourcePreviewTest, AnOlderRevisionIsShownWhileItsEntryLives)
{
    const QUuid attachment = QUuid::createUuid();
    const JournalEntryFile a =
        write(QStringLiteral("Lecture"), utc(2025, 3, 1, 9), [&](JournalEntry::Fields &fields) {
            fields.attachments = QList<JournalAttachment>{textFile(attachment, "Premier texte")};
        });
    JournalEntryContent update;
    update.text = QStringLiteral("Lecture");
    update.attachments = QList<JournalAttachment>{textFile(attachment, "Second texte")};
    // The update returns a new file for the new revision, while a still names the older one. The
    // link is built on a, so the first text is expected even though the second has replaced it.
    const JournalEntryFile b = store().updateEntry(a, update, utc(2025, 3, 2, 9));
    const JournalSourceLink link{a, JournalSourceLink::Attachment{attachment, std::nullopt}};

    const JournalSourcePreview::Loaded loaded = load(link);
    EXPECT_EQ(loaded.entry.attachments->at(0).data, QByteArray("Premier texte"));
    // A text attachment gives its content as a single passage here.
    ASSERT_EQ(loaded.passages.size(), 1);
    EXPECT_EQ(loaded.passages[0].text, QStringLiteral("Premier texte"));
    // With an excerpt no passages are read.
    EXPECT_TRUE(load(link, false).passages.isEmpty());

    auto sheet = open(link);
    ASSERT_TRUE(sheet->isLoaded());
    auto *passages = sheet->findChild<QPlainTextEdit *>(QStringLiteral("journal.source.passages"));
    ASSERT_NE(passages, nullptr);
    EXPECT_EQ(passages->toPlainText(), QStringLiteral("Premier texte"));

    // Once the entry is in the trash, none of its revisions is shown.
    store().trashEntry(b, utc(2025, 3, 3, 9));
    EXPECT_THROW(load(link), JournalEntryError);
    auto trashed = open(link);
    EXPECT_TRUE(trashed->isUnavailable());
    // The loader's exception becomes a page of the sheet, recognised by its object name, and does
    // not escape to the caller.
    EXPECT_EQ(trashed->findChild<QStackedWidget *>()->currentWidget()->objectName(),
              QStringLiteral("journal.source.unavailable"));
}

TEST_F(JournalSourcePreviewTest, PositionsMustExistInTheRevision)
{
    const QUuid attachment = QUuid::createUuid();
    const JournalEntryFile file =
        write(QStringLiteral("Mémo"), utc(2025, 3, 1, 9), [&](JournalEntry::Fields &fields) {
            fields.audio = JournalAudio{test::m4aBytes(), 12.5};
            fields.attachments = QList<JournalAttachment>{textFile(attachment, "Texte")};
            JournalKnowledge knowledge;
            // The segments start at 12.4 and 12.5, close enough together to show that the
            // transcript line is picked by its exact start and not by the nearest one before it.
            knowledge.transcript = QList<JournalTranscriptSegment>{
                {12.4, QStringLiteral("avant")}, {12.5, QStringLiteral("à la fin")}};
            fields.knowledge = knowledge;
        });
    struct Case {
        const char *name;
        JournalSourceLink::Position position;
        bool resolves;
    };
    // The audio lasts 12.5, and that end is itself a valid position, while 12.51 is refused. An
    // attachment must be held by this very revision, so a fresh id fails.
    const QList<Case> cases = {
        {"audio at its end", JournalSourceLink::Audio{12.5}, true},
        {"audio past its end", JournalSourceLink::Audio{12.51}, false},
        {"a held attachment", JournalSourceLink::Attachment{attachment, std::nullopt}, true},
        {"a missing attachment", JournalSourceLink::Attachment{QUuid::createUuid(), 1}, false},
    };
    for (const Case &test : cases) {
        const JournalSourceLink link{file, test.position};
        if (test.resolves)
            EXPECT_NO_THROW(load(link)) << test.name;
        else
            EXPECT_THROW(load(link), JournalEntryError) << test.name;
    }
    JournalEntryFile missing = file;
    // Only the filename changes and the entry's id stays, so a living entry is not enough: the
    // named revision has to exist as well.
    missing.filename = QStringLiteral("absent.entry");
    EXPECT_THROW(load({missing, JournalSourceLink::Audio{1}}), JournalEntryError);

    // Without an excerpt the segment starting exactly there is shown under the player.
    auto sheet = open({file, JournalSourceLink::Audio{12.5}});
    ASSERT_TRUE(sheet->isLoaded());
    auto *line = sheet->findChild<QLabel *>(QStringLiteral("journal.source.transcript"));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->text(), QStringLiteral("à la fin"));
    // With an excerpt supplied, the transcript label is not created at all, hence the check for
    // null and not for a hidden label.
    auto withExcerpt = open({file, JournalSourceLink::Audio{12.5}}, QStringLiteral("extrait"));
    EXPECT_EQ(withExcerpt->findChild<QLabel *>(QStringLiteral("journal.source.transcript")),
              nullptr);
}

TEST_F(JournalSourcePreviewTest, AnExcerptBecomesAReadingNote)
{
    const QUuid attachment = QUuid::createUuid();
    const JournalEntryFile file =
        write(QStringLiteral("Livre"), utc(2025, 3, 1, 9), [&](JournalEntry::Fields &fields) {
            fields.attachments = QList<JournalAttachment>{textFile(attachment, "Texte")};
        });
    const JournalSourceLink link{file, JournalSourceLink::Attachment{attachment, std::nullopt}};
    QList<std::pair<QString, JournalKnowledge>> captured;
    // The capture action reads this by reference, so changing it between the two clicks turns the
    // second attempt into a success on the same sheet.
    bool failing = true;
    auto sheet = open(link, QStringLiteral("Une phrase *clé*"),
                      [&](const QString &text, const JournalKnowledge &knowledge) {
                          captured.append({text, knowledge});
                          return test::finishedAction(failing);
                      });
    auto *create = sheet->findChild<QPushButton *>(QStringLiteral("journal.source.createNote"));
    ASSERT_NE(create, nullptr);
    auto *failure = sheet->findChild<QLabel *>(QStringLiteral("journal.source.failure"));
    EXPECT_FALSE(failure->isVisible());
    QSignalSpy finished(sheet.get(), &QDialog::finished);
    QTest::mouseClick(create, Qt::LeftButton);
    // A failed save shows its message and leaves the sheet open, so the same button can be clicked
    // again.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return sheet->hasSaveFailed(); }));
    EXPECT_TRUE(failure->isVisible());
    failing = false;
    QTest::mouseClick(create, Qt::LeftButton);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return finished.size() == 1; }));
    // Both attempts called the action, and the checks below read the second one.
    ASSERT_EQ(captured.size(), 2);
    // The excerpt is quoted with its asterisks escaped, so they stay literal text. The link back
    // to the source puts its address in angle brackets, which lets Markdown accept characters such
    // as parentheses in it.
    EXPECT_EQ(captured[1].first, QStringLiteral("Note de lecture\n\n> Une phrase \\*clé\\*\n\n"
                                                "[Passage source](<") +
                                     link.url() + QStringLiteral(">)"));
    // Comparing with an otherwise default value shows that nothing but the inbox status is set on
    // the new note.
    JournalKnowledge inbox;
    inbox.status = JournalKnowledge::Status::inbox;
    EXPECT_EQ(captured[1].second, inbox);
}

// Pooled work may hold the journal's lock for a long stretch. The sheet closed while its
// loading waits for that lock goes at once; the loading ends on its own and nothing of it
// arrives.
TEST_F(JournalSourcePreviewTest, ClosingLeavesTheLoadingToEndOnItsOwn)
{
    const QUuid attachment = QUuid::createUuid();
    const JournalEntryFile file =
        write(QStringLiteral("Livre"), utc(2025, 3, 1, 9), [&](JournalEntry::Fields &fields) {
            fields.attachments = QList<JournalAttachment>{textFile(attachment, "Texte")};
        });
    const JournalSourceLink link{file, JournalSourceLink::Attachment{attachment, std::nullopt}};
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    {
        // Taken before the sheet is built, so its loading cannot get past the lock, and released
        // at the end of this block, after the sheet has gone.
        test::LockHeldOnPool held(JournalEntryStore::lock());
        ASSERT_TRUE(held.isHeld());
        auto sheet = std::make_unique<JournalSourcePreview>(*m_environment, link, std::nullopt,
                                                            JournalSourcePreview::CaptureAction{},
                                                            JournalSourcePreview::Services{});
        sheet->show();
        // Runs the event loop long enough for the loading to start and reach the lock. The check
        // after it confirms that the sheet is still waiting when it is destroyed.
        QTest::qWait(100);
        EXPECT_FALSE(sheet->isLoaded());
        // A destructor that waited for the loading would never return: the lock is released only
        // when this block ends, on the same thread.
        sheet.reset();
    }
    // The loading finishes here, after the sheet's destruction and before the fixture and its
    // store are torn down.
    ASSERT_TRUE(brivalen::test::waitForIdlePool());
}

TEST_F(JournalSourcePreviewTest, APdfPageOpensInThePaneWithTheHighlightsOfItsNotes)
{
    const QUuid attachment = QUuid::createUuid();
    const QByteArray pdf = test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/media/pages.pdf"));
    const JournalEntryFile file =
        write(QStringLiteral("Article"), utc(2025, 3, 1, 9), [&](JournalEntry::Fields &fields) {
            fields.attachments =
                QList<JournalAttachment>{{attachment, QStringLiteral("pages.pdf"), pdf}};
        });
    // The link names page 2, the same number under which the highlights are looked up below.
    const JournalSourceLink link{file, JournalSourceLink::Attachment{attachment, 2}};
    // A note already annotates a passage of page 2 of this very file.
    JournalSummary annotation;
    // This note is never written to the store. It exists only in the knowledge index set below, so
    // its file name has to be made by hand.
    annotation.file =
        JournalEntryFile::make(JournalEntryFile::uuidText(QUuid::createUuid()) + QLatin1Char('.') +
                               QString(64, QLatin1Char('c')) + QStringLiteral(".entry"));
    annotation.text = QStringLiteral("Annotation PDF");
    annotation.createdAt = utc(2025, 3, 2, 9);
    JournalKnowledge knowledge;
    // The markup carries the link's address and the checksum of the same PDF bytes, tying the
    // annotation to this page and to this exact content; its one rectangle becomes the one
    // highlight expected.
    knowledge.pdfMarkup = JournalPDFMarkup{
        link.url(), Sha256ChecksumProvider().checksumOfData(pdf), {{0.1, 0.5, 0.5, 0.025}}};
    annotation.knowledge = knowledge;
    // Set before the sheet is opened, so the annotation is already in the index when the pane
    // looks for matching notes.
    m_environment->setKnowledgeIndex(JournalKnowledgeIndex({}, {annotation}, {}));

    QStringList captured;
    auto sheet = open(link, std::nullopt, [&](const QString &text, const JournalKnowledge &) {
        captured.append(text);
        return test::finishedAction(false);
    });
    ASSERT_TRUE(sheet->isLoaded());
    auto *pane = sheet->findChild<JournalPDFMarkupView *>();
    ASSERT_NE(pane, nullptr);
    // The page and the digest are awaited together, because the annotation is tied to the file's
    // checksum; highlights and matching notes are read only after both are there.
    ASSERT_TRUE(brivalen::test::waitFor([&] { return pane->isLoaded() && pane->digest(); }));
    ASSERT_FALSE(pane->invalidDocument());
    ASSERT_NE(pane->documentView(), nullptr);
    // value() gives an empty list for a page without highlights, so a mismatch shows up as a size
    // of 0.
    EXPECT_EQ(pane->documentView()->highlights().value(2).size(), 1);
    EXPECT_EQ(pane->matchingNotes().size(), 1);

    // An annotation of the page is saved through the sheet's capture action.
    pane->findChild<QPushButton *>(QStringLiteral("journal.pdf.annotate"))->click();
    ASSERT_TRUE(pane->draft().has_value());
    // The draft points to the page the sheet was opened on, without any further choice by the
    // user.
    EXPECT_EQ(pane->draft()->reference, link);
    pane->findChild<GrowingTextField *>(QStringLiteral("journal.pdf.comment"))
        ->setText(QStringLiteral("À relire"));
    pane->findChild<QPushButton *>(QStringLiteral("journal.pdf.save"))->click();
    // The draft is cleared once the capture action has succeeded, so its absence is the sign that
    // the annotation was saved.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return !pane->draft().has_value(); }));
    ASSERT_EQ(captured.size(), 1);
    EXPECT_TRUE(captured[0].startsWith(QStringLiteral("Annotation PDF\n\nÀ relire")));

    // A page link to a file that is not a PDF shows the pane's message.
    const QUuid text = QUuid::createUuid();
    const JournalEntryFile other =
        write(QStringLiteral("Texte"), utc(2025, 3, 3, 9), [&](JournalEntry::Fields &fields) {
            fields.attachments = QList<JournalAttachment>{textFile(text, "pas un PDF")};
        });
    auto plain = open({other, JournalSourceLink::Attachment{text, 1}});
    ASSERT_TRUE(plain->isLoaded());
    auto *invalid = plain->findChild<JournalPDFMarkupView *>();
    ASSERT_NE(invalid, nullptr);
    EXPECT_TRUE(brivalen::test::waitFor([&] { return invalid->invalidDocument(); }));
}

} // namespace
} // namespace source_preview_test
} // namespace brivalen
