/*
 * Drives a quick-capture model whose save action, pasteboard and file reader are lambdas, so each
 * test controls what they return or throw. The tests set fields, paste, clip or import, then check
 * the resulting text, knowledge, attachments and flags. Completion reaches the model through the
 * event loop: a test sees the busy flag up straight after the call and waits on a signal before
 * checking the outcome. The last test builds its own model, because it has to destroy it while a
 * read is still in progress.
 */
#include "app/workspace/JournalQuickCaptureModel.h"
#include "core/journal/JournalEntryError.h"
#include "tests/support/LockHeldOnPool.h"
#include "tests/support/MainThreadWatchdog.h"
#include "tests/support/TestWait.h"

#include <QFile>
#include <QFileInfo>
#include <QPromise>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>

namespace brivalen {
namespace {

// One call of the save action, kept as the model passed it, so a test can compare the composed
// text with the knowledge stored beside it.
struct Created {
    QString text;
    JournalKnowledge knowledge;
    QList<JournalAttachment> attachments;
};

class JournalQuickCaptureModelTest : public ::testing::Test {
protected:
    // The lambdas capture this and use members declared below the model, which are not yet
    // constructed when it is. They may therefore run only once the fixture is complete, as they do
    // when a test body calls the model.
    JournalQuickCaptureModel m_model{
        [this](const QString &text, const JournalKnowledge &knowledge,
               const QList<JournalAttachment> &attachments) {
            // Recorded before the outcome is decided, so a failed save leaves an entry too;
            // AFailedSaveKeepsEverything reads m_created[0] after a failure.
            m_created.append({text, knowledge, attachments});
            QPromise<void> promise;
            promise.start();
            if (m_fails)
                promise.setException(std::make_exception_ptr(std::runtime_error("écriture")));
            // The future is already finished when it is returned, with or without an exception.
            // The model still reports isSaving() right after save(), so its handling of the result
            // comes later, in the event loop.
            promise.finish();
            return promise.future();
        },
        [this] { return m_pasteboard; },
        [](const QStringList &paths, const QList<JournalAttachment> &existing) {
            // Reads the chosen files whole, then checks the entry's limits.
            QList<JournalAttachment> all = existing;
            for (const QString &path : paths) {
                QFile file(path);
                if (!file.open(QIODevice::ReadOnly))
                    throw std::runtime_error("lecture");
                // Each file gets a fresh id, so the same path given twice yields two distinct
                // attachments with the same name.
                all.append({QUuid::createUuid(), QFileInfo(path).fileName(), file.readAll()});
            }
            // Validation covers the existing attachments plus the new ones and throws when they
            // break a limit. The combined list is then never returned, which is what makes an
            // import all or nothing.
            JournalEntry::validateAttachments(all);
            return all;
        }};
    QList<Created> m_created;
    bool m_fails = false;
    std::optional<QString> m_pasteboard;
};

TEST_F(JournalQuickCaptureModelTest, SavesTheTemplateWithTrimmedTitleAndSource)
{
    QSignalSpy dismissed(&m_model, &JournalQuickCaptureModel::dismissRequested);
    m_model.setTemplateKind(JournalKnowledgeTemplate::project);
    m_model.setTitle(QStringLiteral("  Jardin  "));
    m_model.setBodyText(QStringLiteral(" Planter des tomates "));
    m_model.setSource(QStringLiteral("  https://exemple.fr/tomates \n"));
    ASSERT_TRUE(m_model.canSave());
    EXPECT_TRUE(m_model.canClip());
    m_model.save();
    EXPECT_TRUE(m_model.isSaving());
    // QSignalSpy::wait() counts only signals emitted after it starts, so this also requires that
    // the dismissal does not come from inside save() itself.
    ASSERT_TRUE(dismissed.wait(brivalen::test::waitLimitMs));
    ASSERT_EQ(m_created.size(), 1);
    // The parts are joined by blank lines in the order title, body, source, template headings.
    // Title and source lose their outer whitespace, while the body keeps its leading and trailing
    // space.
    EXPECT_EQ(m_created[0].text,
              QStringLiteral("Jardin\n\n Planter des tomates \n\nhttps://exemple.fr/tomates\n\n"
                             "## Objectif\n\n## Décisions\n\n## Prochaines actions"));
    EXPECT_EQ(m_created[0].knowledge.status, JournalKnowledgeStatus::active);
    EXPECT_EQ(m_created[0].knowledge.isProject, true);
    EXPECT_EQ(m_created[0].knowledge.source, QStringLiteral("https://exemple.fr/tomates"));
    EXPECT_FALSE(m_model.isSaving());
}

TEST_F(JournalQuickCaptureModelTest, AFailedSaveKeepsEverything)
{
    m_fails = true;
    QSignalSpy changed(&m_model, &JournalQuickCaptureModel::changed);
    m_model.setTitle(QStringLiteral("Idée"));
    m_model.save();
    ASSERT_TRUE(changed.wait(brivalen::test::waitLimitMs));
    EXPECT_TRUE(m_model.hasFailed());
    EXPECT_FALSE(m_model.isSaving());
    EXPECT_EQ(m_model.title(), QStringLiteral("Idée"));
    // Without a chosen template the note goes to the inbox and isProject stays unset, which
    // differs from false; the project template gives active and true instead.
    EXPECT_EQ(m_created[0].knowledge.status, JournalKnowledgeStatus::inbox);
    EXPECT_FALSE(m_created[0].knowledge.isProject.has_value());
}

TEST_F(JournalQuickCaptureModelTest, SavingNeedsContentAndAValidSource)
{
    // A template alone does not count as content: its headings would be written, yet saving stays
    // refused while title and body are blank.
    m_model.setTemplateKind(JournalKnowledgeTemplate::meeting);
    m_model.setTitle(QStringLiteral("   "));
    EXPECT_FALSE(m_model.canSave());
    m_model.setBodyText(QStringLiteral("   "));
    EXPECT_FALSE(m_model.canSave());
    // An address the journal store would refuse keeps "Enregistrer" disabled.
    m_model.setSource(QStringLiteral("exemple.fr/page"));
    EXPECT_FALSE(m_model.canSave());
    EXPECT_FALSE(m_model.canClip());
    m_model.setSource(QStringLiteral("ftp://exemple.fr"));
    EXPECT_FALSE(m_model.canSave());
    // Title and body are still only spaces here, so a valid http address is enough by itself to
    // allow saving.
    m_model.setSource(QStringLiteral("http://exemple.fr"));
    EXPECT_TRUE(m_model.canSave());
    m_model.setSource(QString());
    JournalWebClip clip;
    clip.page.url = QUrl(QStringLiteral("https://exemple.fr/a"));
    clip.page.title = QStringLiteral("Le *titre*");
    clip.image = JournalAttachment{QUuid::createUuid(), QStringLiteral("capture-web.jpg"), "jpeg"};
    m_model.useClip(clip);
    // The page title is escaped for Markdown, so its asterisks show as characters and do not start
    // emphasis. It also replaces the blank title set above.
    EXPECT_EQ(m_model.title(), QStringLiteral("Le \\*titre\\*"));
    EXPECT_EQ(m_model.source(), QStringLiteral("https://exemple.fr/a"));
    EXPECT_EQ(m_model.attachments().size(), 1);
    EXPECT_TRUE(m_model.canSave());
    m_model.removeAttachment(clip.image->id);
    EXPECT_TRUE(m_model.attachments().isEmpty());
}

TEST_F(JournalQuickCaptureModelTest, PastingAWebAddressFillsTheSourceAndOtherTextTheBody)
{
    m_pasteboard = QStringLiteral("https://exemple.fr/article");
    m_model.pasteSource();
    EXPECT_EQ(m_model.source(), QStringLiteral("https://exemple.fr/article"));
    // This text has an https scheme but no host, so it does not count as a web address and goes to
    // the body.
    m_pasteboard = QStringLiteral("https:chemin");
    m_model.pasteSource();
    EXPECT_EQ(m_model.bodyText(), QStringLiteral("https:chemin"));
    // A second paste is added after a blank line and does not replace the body; an empty
    // pasteboard, further down, changes nothing.
    m_pasteboard = QStringLiteral("Citation");
    m_model.pasteSource();
    EXPECT_EQ(m_model.bodyText(), QStringLiteral("https:chemin\n\nCitation"));
    m_pasteboard.reset();
    m_model.pasteSource();
    EXPECT_EQ(m_model.bodyText(), QStringLiteral("https:chemin\n\nCitation"));
}

TEST_F(JournalQuickCaptureModelTest, AClipImageOverTheLimitsIsRefused)
{
    // Nine images of 2 MiB make 18 MiB, which is accepted and leaves room for a tenth file.
    for (int index = 0; index < 9; ++index)
        m_model.useClip(
            {{QUrl("https://exemple.fr"), "t", {}, {}, {}, {}},
             false,
             JournalAttachment{QUuid::createUuid(), QStringLiteral("f%1.jpg").arg(index),
                               QByteArray(2 * 1024 * 1024, 'x')}});
    EXPECT_EQ(m_model.attachments().size(), 9);
    EXPECT_FALSE(m_model.hasFailed());
    EXPECT_TRUE(m_model.allowsImage());
    // The tenth file fits the count, so its refusal comes from its size: 8 MiB on top of 18 would
    // make 26 MiB. The nine already held must remain.
    m_model.useClip({{QUrl("https://exemple.fr"), "t", {}, {}, {}, {}},
                     false,
                     JournalAttachment{QUuid::createUuid(), QStringLiteral("grande.jpg"),
                                       QByteArray(8 * 1024 * 1024, 'x')}});
    EXPECT_TRUE(m_model.hasFailed());
    EXPECT_EQ(m_model.attachments().size(), 9);
}

TEST_F(JournalQuickCaptureModelTest, ImportedFilesJoinAllTogetherOrNotAtAll)
{
    QTemporaryDir folder;
    QStringList paths;
    for (const QString &name : {"a.txt", "b.txt", "c.txt"}) {
        // The QFile closes at the end of each pass, which flushes the text to disk before the
        // import reads it.
        QFile file(folder.filePath(name));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("contenu");
        paths.append(file.fileName());
    }
    QSignalSpy changed(&m_model, &JournalQuickCaptureModel::changed);
    m_model.importFiles(paths.mid(0, 2));
    // Reading files raises the same busy flag as saving, so the loops below can wait on isSaving()
    // for an import.
    EXPECT_TRUE(m_model.isSaving());
    EXPECT_FALSE(m_model.canSave());
    // changed may be emitted more than once, so the flag is checked again after each signal.
    while (m_model.isSaving())
        ASSERT_TRUE(changed.wait(brivalen::test::waitLimitMs));
    EXPECT_FALSE(m_model.hasFailed());
    ASSERT_EQ(m_model.attachments().size(), 2);
    EXPECT_EQ(m_model.attachments()[1].filename, QStringLiteral("b.txt"));

    // Ten files at most: eleven fail as a whole and the two stay.
    QStringList many;
    // Nine paths cycling over three files, plus the two attachments already held, make eleven.
    for (int index = 0; index < 9; ++index)
        many.append(paths[index % 3]);
    m_model.importFiles(many);
    while (m_model.isSaving())
        ASSERT_TRUE(changed.wait(brivalen::test::waitLimitMs));
    EXPECT_TRUE(m_model.hasFailed());
    EXPECT_EQ(m_model.attachments().size(), 2);

    // A missing file, and a chooser that failed.
    m_model.importFiles(QStringList{folder.filePath("absent.txt")});
    while (m_model.isSaving())
        ASSERT_TRUE(changed.wait(brivalen::test::waitLimitMs));
    EXPECT_TRUE(m_model.hasFailed());
    // There are no paths to read here, so no wait follows.
    m_model.importFiles(std::nullopt);
    EXPECT_TRUE(m_model.hasFailed());
    EXPECT_EQ(m_model.attachments().size(), 2);
}

// Files on a slow disk take long to read. The sheet closed meanwhile goes at once; the reading
// ends on its own and nothing of it arrives.
TEST_F(JournalQuickCaptureModelTest, ClosingLeavesTheFilesBeingReadToEndOnTheirOwn)
{
    // Shared between the test and the reader's closure, so the gate still exists for the pooled
    // read once the model is gone.
    auto gate = std::make_shared<test::PooledGate>();
    auto model = std::make_unique<JournalQuickCaptureModel>(
        [](const QString &, const JournalKnowledge &, const QList<JournalAttachment> &) {
            return QFuture<void>();
        },
        [] { return std::nullopt; },
        [gate](const QStringList &paths, const QList<JournalAttachment> &existing) {
            // Holds the read here until the test opens the gate. The closure uses nothing of the
            // fixture or the model, so it can finish after both the sheet and its model are
            // destroyed.
            gate->pass();
            QList<JournalAttachment> all = existing;
            for (const QString &path : paths)
                all.append({QUuid::createUuid(), path, QByteArray("contenu")});
            return all;
        });
    const test::MainThreadWatchdog watchdog(std::chrono::seconds(20));
    model->importFiles(QStringList{QStringLiteral("note.txt")});
    // Proves that the read has begun before the model is destroyed; otherwise the test could pass
    // without any work in progress.
    ASSERT_TRUE(gate->hasArrived());
    // If the destructor waited for the reader it would never return, because this same thread
    // opens the gate only afterwards.
    model.reset();
    gate->open();
    // Lets the released read finish within this test, so that a late delivery would show up here
    // and not in a later test.
    ASSERT_TRUE(brivalen::test::waitForIdlePool());
}

} // namespace
} // namespace brivalen
