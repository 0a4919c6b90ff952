/*
 * Opens PDF files in the markup view and follows an annotation from a selection or a comment,
 * through the draft, to the text and knowledge record given to the capture callback. It also
 * checks which existing notes the view counts as belonging to the file and draws as highlights.
 * The fixture supplies the notes, the capture action and the lock through its fields, which a test
 * sets before calling open(). That helper returns after loading has finished and, for a valid
 * document, once the digest is known.
 */
#include "app/media/JournalPDFMarkupView.h"

#include "app/kit/GrowingTextField.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/WallClock.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Builds a name of the form entry, dot, the digit 64 times, ".entry". The digits 'a' and 'b' thus
// give two revisions of the same entry.
JournalEntryFile markupRevision(const QUuid &entry, char digit)
{
    return JournalEntryFile::make(JournalEntryFile::uuidText(entry) + QLatin1Char('.') +
                                  QString(64, QLatin1Char(digit)) + QStringLiteral(".entry"));
}

class JournalPDFMarkupViewTest : public ::testing::Test {
protected:
    // The digest is computed here from pages.pdf. A test that replaces the attachment's data
    // afterwards leaves m_digest describing the earlier bytes.
    JournalPDFMarkupViewTest()
    {
        test::resetShellState();
        m_attachment.id = QUuid::createUuid();
        m_attachment.filename = QStringLiteral("pages.pdf");
        m_attachment.data = test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/media/pages.pdf"));
        m_digest = Sha256ChecksumProvider().checksumOfData(m_attachment.data);
    }

    // Entry and attachment are fixed, so two of these links differ only in revision and page.
    JournalSourceLink link(char digit, int page) const
    {
        return {markupRevision(m_entry, digit),
                JournalSourceLink::Attachment{m_attachment.id, page}};
    }

    // With an environment, the notes callback stays unset and the notes come from the
    // environment's knowledge index instead of m_notes. With capturing false, onCapture stays
    // empty, and the view then hides its annotation button.
    std::unique_ptr<JournalPDFMarkupView> open(int page, bool capturing = true,
                                               AppEnvironment *environment = nullptr)
    {
        JournalPDFMarkupView::Services services;
        services.environment = environment;
        if (!environment)
            services.notes = [this] { return m_notes; };
        services.appLock = m_lock;
        if (capturing)
            services.onCapture = [this](const QString &text, const JournalKnowledge &knowledge,
                                        std::function<void(bool)> done) {
                m_texts.append(text);
                m_records.append(knowledge);
                // Answers inside the call, so a click on save has its full effect before click()
                // returns. m_saves is read at that moment, not when the view is opened.
                done(m_saves);
            };
        auto view = std::make_unique<JournalPDFMarkupView>(m_attachment, link('a', page), page,
                                                           std::move(services));
        view->resize(640, 600);
        view->show();
        // The spy is attached after show(), so this relies on loaded being emitted later, from the
        // event loop.
        QSignalSpy loaded(view.get(), &JournalPDFMarkupView::loaded);
        EXPECT_TRUE(loaded.wait(brivalen::test::waitLimitMs));
        // The digest can come later than the loaded signal. Waiting for it here lets the tests
        // read digest() and use the annotate button directly; an invalid document is not held up
        // for one.
        if (!view->invalidDocument())
            EXPECT_TRUE(brivalen::test::waitFor([&] { return view->digest().has_value(); }));
        return view;
    }

    // Each note gets an entry file of its own and one fixed region. Only the source and the digest
    // vary, so they decide whether a note matches, and each match adds one highlight.
    JournalSummary note(const QString &source, const QString &digest, const QString &preview)
    {
        JournalSummary summary;
        summary.file = markupRevision(QUuid::createUuid(), 'c');
        summary.readingPreview = preview;
        JournalKnowledge knowledge;
        knowledge.pdfMarkup = JournalPDFMarkup{source, digest, {{0.1, 0.5, 0.5, 0.025}}};
        summary.knowledge = knowledge;
        return summary;
    }

    // ASSERT macros cannot be used in a function that returns a value, so a missing child is
    // reported by its name and null is returned.
    template <typename T> static T *find(QWidget &view, const char *name)
    {
        auto *child = view.findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    QUuid m_entry = QUuid::createUuid();
    JournalAttachment m_attachment;
    QString m_digest;
    QList<JournalSummary> m_notes;
    // Null opens the view without a lock; only the last test sets it.
    AppLockController *m_lock = nullptr;
    bool m_saves = true;
    QStringList m_texts;
    QList<JournalKnowledge> m_records;
};

TEST_F(JournalPDFMarkupViewTest, PagesOutsideTheDocumentAndLockedFilesShowOnlyTheMessage)
{
    // Pages count from 1, so 0 lies before the first page and 4 lies past the end of pages.pdf.
    for (int page : {0, 4}) {
        auto view = open(page);
        EXPECT_TRUE(view->invalidDocument());
        EXPECT_TRUE(find<QLabel>(*view, "journal.pdf.invalid")->isVisible());
        EXPECT_FALSE(find<QPushButton>(*view, "journal.pdf.annotate")->isVisible());
        EXPECT_EQ(view->documentView(), nullptr);
    }
    // The page number is a usable one this time, so the refusal comes from the encrypted file
    // itself.
    m_attachment.data = test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/media/encrypted.pdf"));
    auto view = open(1);
    EXPECT_TRUE(view->invalidDocument());
    EXPECT_EQ(find<QLabel>(*view, "journal.pdf.invalid")->text(),
              QStringLiteral("Ce PDF ne peut pas être affiché."));
}

TEST_F(JournalPDFMarkupViewTest, APageWithoutSelectionNeedsACommentAndSavesAnEmptyMarkup)
{
    auto view = open(2);
    EXPECT_EQ(*view->digest(), m_digest);
    auto *annotate = find<QPushButton>(*view, "journal.pdf.annotate");
    ASSERT_TRUE(annotate->isEnabled());
    annotate->click();
    ASSERT_TRUE(view->draft().has_value());
    EXPECT_EQ(view->draft()->reference, link('a', 2));
    // The document gives way to the draft while an annotation is being written.
    EXPECT_FALSE(view->documentView()->isVisible());
    auto *save = find<QPushButton>(*view, "journal.pdf.save");
    EXPECT_FALSE(save->isEnabled());
    auto *comment = find<GrowingTextField>(*view, "journal.pdf.comment");
    // A comment of spaces counts as empty, and with no quote there would be nothing to save.
    comment->setText(QStringLiteral("   "));
    EXPECT_FALSE(save->isEnabled());
    comment->setText(QStringLiteral("  À relire  "));
    ASSERT_TRUE(save->isEnabled());
    save->click();
    ASSERT_EQ(m_texts.size(), 1);
    // The spaces around the comment are gone. Heading, comment and link are separated by blank
    // lines, and no quote appears because nothing was selected. The link leads to page 2, where
    // the view was opened.
    EXPECT_EQ(m_texts[0], QStringLiteral("Annotation PDF\n\nÀ relire\n\n[Passage source](<") +
                              link('a', 2).url() + QStringLiteral(">)"));
    EXPECT_EQ(m_records[0].status, JournalKnowledgeStatus::inbox);
    ASSERT_TRUE(m_records[0].pdfMarkup.has_value());
    EXPECT_EQ(m_records[0].pdfMarkup->digest, m_digest);
    EXPECT_EQ(m_records[0].pdfMarkup->source, link('a', 2).url());
    // The markup is present with an empty list of regions: the note still records its source and
    // digest although no lines were selected.
    EXPECT_TRUE(m_records[0].pdfMarkup->regions.isEmpty());
    m_records[0].validate(std::nullopt);
    EXPECT_FALSE(view->draft().has_value());
    EXPECT_TRUE(comment->text().isEmpty());
}

TEST_F(JournalPDFMarkupViewTest, SelectedLinesBecomeAQuoteWithRegionsAndAFailureKeepsTheDraft)
{
    // The callback still collects the text and the record before answering false, so both can be
    // checked on a failed save.
    m_saves = false;
    auto view = open(1);
    JournalPDFDocument *document = view->documentView();
    QWidget *pages = document->pagesWidget();
    // The selection is made by a drag of press, move and release. Its points are given on the page
    // and turned into widget positions by pointOnPage(), so the test does not depend on how the
    // page is laid out.
    QTest::mousePress(pages, Qt::LeftButton, {}, document->pointOnPage(1, {62, 93}));
    const QPoint end = document->pointOnPage(1, {250, 93});
    // A move event names no changed button but lists the left one as held, which is what makes it
    // part of a drag.
    QMouseEvent move(QEvent::MouseMove, QPointF(end), pages->mapToGlobal(QPointF(end)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(pages, &move);
    QTest::mouseRelease(pages, Qt::LeftButton, {}, end);
    find<QPushButton>(*view, "journal.pdf.annotate")->click();
    ASSERT_TRUE(view->draft().has_value());
    EXPECT_EQ(view->draft()->quote, QStringLiteral("Ligne 1 de la page 1"));
    // Both ends of the drag have the same height, 93, so a single line is selected and gives a
    // single region.
    ASSERT_EQ(view->draft()->regions.size(), 1);
    find<GrowingTextField>(*view, "journal.pdf.comment")->setText(QStringLiteral("   "));
    auto *save = find<QPushButton>(*view, "journal.pdf.save");
    // Here the quote is enough: the same blank comment that kept saving disabled without a
    // selection now allows it.
    ASSERT_TRUE(save->isEnabled());
    save->click();
    ASSERT_EQ(m_texts.size(), 1);
    // The blank comment leaves no empty paragraph behind; the link follows the quote directly.
    EXPECT_EQ(m_texts[0], QStringLiteral("Annotation PDF\n\n> Ligne 1 de la page 1\n\n"
                                         "[Passage source](<") +
                              link('a', 1).url() + QStringLiteral(">)"));
    m_records[0].validate(std::nullopt);
    EXPECT_TRUE(find<QLabel>(*view, "journal.pdf.saveFailed")->isVisible());
    // A failed save keeps the draft and leaves the button enabled, so the user can try again. Only
    // cancelling drops the draft, and the failure message goes with it.
    EXPECT_TRUE(view->draft().has_value());
    EXPECT_TRUE(save->isEnabled());
    find<QPushButton>(*view, "journal.pdf.cancel")->click();
    EXPECT_FALSE(view->draft().has_value());
    EXPECT_FALSE(find<QLabel>(*view, "journal.pdf.saveFailed")->isVisible());
}

TEST_F(JournalPDFMarkupViewTest, NotesOfThisFileFromAnyRevisionAreListedAndDrawn)
{
    // The first and last notes match: same entry, same digest, with the revision ignored. The
    // second has another digest, the third another entry in spite of the same attachment id, and
    // the fourth a source that is no journal link.
    m_notes = {
        note(link('b', 2).url(), m_digest, QStringLiteral("Depuis une autre révision")),
        note(link('a', 3).url(), QString(64, QLatin1Char('0')), QStringLiteral("Autre fichier")),
        note(JournalSourceLink{markupRevision(QUuid::createUuid(), 'a'),
                               JournalSourceLink::Attachment{m_attachment.id, 1}}
                 .url(),
             m_digest, QStringLiteral("Autre entrée")),
        note(QStringLiteral("https://exemple.fr/a.pdf"), m_digest, QStringLiteral("Pas un lien")),
        note(link('a', 1).url(), m_digest, QStringLiteral("<b>Même révision</b>")),
    };
    auto view = open(1, false);
    const QList<JournalSummary> matching = view->matchingNotes();
    ASSERT_EQ(matching.size(), 2);
    // The matches keep the order of m_notes; they are not sorted by page.
    EXPECT_EQ(matching[0].readingPreview, QStringLiteral("Depuis une autre révision"));
    EXPECT_EQ(matching[1].readingPreview, QStringLiteral("<b>Même révision</b>"));
    const auto highlights = view->documentView()->highlights();
    // Highlights are stored by the page in each note's link, whichever page was opened: page 1
    // from the last note, page 2 from the first. Page 3 stays empty because its note has another
    // digest.
    EXPECT_EQ(highlights.value(1).size(), 1);
    EXPECT_EQ(highlights.value(2).size(), 1);
    EXPECT_FALSE(highlights.contains(3));
    // Without a capture action: no annotation controls.
    EXPECT_FALSE(find<QPushButton>(*view, "journal.pdf.annotate")->isVisible());
    auto *toggle = find<QToolButton>(*view, "journal.pdf.annotations");
    ASSERT_TRUE(toggle->isVisible());
    // The list is opened first, and the page buttons are looked up afterwards.
    toggle->click();
    const auto buttons =
        view->findChildren<QPushButton *>(QStringLiteral("journal.pdf.annotation.page"));
    ASSERT_EQ(buttons.size(), 2);
    // The first match points to page 2, so its button comes before the one for page 1.
    EXPECT_EQ(buttons[0]->text(), QStringLiteral("Page 2"));
    // A label left to detect its format could take the <b> of a note's preview for markup, so any
    // label containing it has to be plain text.
    for (QLabel *label : view->findChildren<QLabel *>())
        if (label->text().contains(QLatin1String("<b>")))
            EXPECT_EQ(label->textFormat(), Qt::PlainText);
}

TEST_F(JournalPDFMarkupViewTest, ANoteJoiningTheKnowledgeIndexIsDrawnAtOnce)
{
    // Declared before the environment, so the folder is removed only after the environment is
    // gone.
    QTemporaryDir root;
    AppEnvironment environment(AppEnvironment::Folders{root.path() + QStringLiteral("/Brivalen"),
                                                       root.path() + QStringLiteral("/tmp")},
                               AppSettings::shared(), std::make_shared<PosixFileSystem>(),
                               std::make_shared<Sha256ChecksumProvider>(),
                               std::make_shared<SystemWallClock>());
    auto view = open(1, true, &environment);
    EXPECT_TRUE(view->matchingNotes().isEmpty());
    JournalSummary saved = note(link('a', 2).url(), m_digest, QStringLiteral("Nouvelle"));
    // note() leaves the text and the date unset; they are filled in for this note, which reaches
    // the view through the index.
    saved.text = QStringLiteral("Annotation PDF");
    saved.createdAt = QDateTime(QDate(2026, 2, 1), QTime(9, 0));
    // Replaces the index while the view is open. The checks follow without a wait, so the view has
    // to follow the change within this call.
    environment.setKnowledgeIndex(JournalKnowledgeIndex({}, {saved}, {}));
    ASSERT_EQ(view->matchingNotes().size(), 1);
    EXPECT_EQ(view->documentView()->highlights().value(2).size(), 1);
}

TEST_F(JournalPDFMarkupViewTest, WhileLockedSavingDoesNothing)
{
    // The setting is written before the controller is built, which is why the controller is locked
    // from the start.
    AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
    test::FakeSuspendAwareClock clock;
    test::FakeAuthenticator authenticator;
    test::FakeCovers covers;
    // The controller works with the fakes declared above it, which therefore outlive it. The view
    // is created last and is destroyed before the lock it was given.
    AppLockController lock(AppSettings::shared(), clock, authenticator, covers,
                           CaptureRequests::shared());
    ASSERT_TRUE(lock.isLocked());
    m_lock = &lock;
    auto view = open(1);
    // Starting and writing a draft still work while locked; saving is the step that is held back.
    find<QPushButton>(*view, "journal.pdf.annotate")->click();
    find<GrowingTextField>(*view, "journal.pdf.comment")->setText(QStringLiteral("Note"));
    find<QPushButton>(*view, "journal.pdf.save")->click();
    EXPECT_TRUE(m_texts.isEmpty());
    // The refused save loses nothing: draft and comment stay as they were, and the capture
    // callback was not called.
    EXPECT_TRUE(view->draft().has_value());
    EXPECT_EQ(find<GrowingTextField>(*view, "journal.pdf.comment")->text(), QStringLiteral("Note"));
}

} // namespace
} // namespace brivalen
