#include "app/compose/JournalAttachmentRow.h"
#include "app/compose/JournalAttachmentPreview.h"
#include "app/services/AppLockController.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QBuffer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPdfWriter>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brivalen {
namespace {

uint modeOf(const QString &path)
{
    struct stat info {};
    ::lstat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 0777;
}

class JournalAttachmentRowTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }

    QStringList copies() const
    {
        return QDir(JournalAttachmentRow::previewRoot())
            .entryList(QDir::Dirs | QDir::NoDotAndDotDot);
    }

    std::unique_ptr<AppLockController> makeLock()
    {
        AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
        AppSettings::shared().setValue(QLatin1String(AppSettings::lockDelay), 0);
        auto lock = std::make_unique<AppLockController>(
            AppSettings::shared(), m_clock, m_authenticator, m_covers, CaptureRequests::shared());
        // With the lock on, the application starts locked: the owner opens it first.
        lock->unlock();
        m_authenticator.answer(OwnerAuthenticationResult::Outcome::success);
        return lock;
    }

    QTemporaryDir m_runtime;
    test::ScopedEnvironment m_runtimeVariable{"XDG_RUNTIME_DIR", m_runtime.path()};
    test::FakeSuspendAwareClock m_clock;
    test::FakeAuthenticator m_authenticator;
    test::FakeCovers m_covers;
    JournalAttachment m_text{QUuid::createUuid(), QStringLiteral("Notes de voyage.txt"),
                             "Départ à 7 h."};
};

TEST_F(JournalAttachmentRowTest, OpeningMakesOnePrivateCopyThatGoesWithThePreview)
{
    QWidget window;
    auto *row = new JournalAttachmentRow(m_text, {}, std::nullopt, {}, nullptr, &window);
    window.show();
    row->openPreview();
    ASSERT_EQ(copies().size(), 1);
    const QString folder = row->previewFolder();
    EXPECT_EQ(QFileInfo(folder).fileName(), copies().first());
    EXPECT_EQ(QUuid::fromString(copies().first()).isNull(), false);
    EXPECT_EQ(copies().first(), copies().first().toUpper());
    EXPECT_EQ(modeOf(folder), 0700u);
    const QString copy = folder + QStringLiteral("/Notes de voyage.txt");
    EXPECT_EQ(test::readFile(copy), m_text.data);
    EXPECT_EQ(modeOf(copy), 0600u);
    ASSERT_TRUE(row->preview());
    EXPECT_EQ(row->preview()->kind(), JournalAttachmentPreview::Kind::text);

    // Opening again replaces the copy.
    row->openPreview();
    EXPECT_EQ(copies().size(), 1);
    EXPECT_NE(row->previewFolder(), folder);
    EXPECT_FALSE(QFileInfo::exists(folder));

    // Closing the preview removes it.
    row->preview()->reject();
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_TRUE(row->previewFolder().isEmpty());

    // And so does the row's going.
    row->openPreview();
    EXPECT_EQ(copies().size(), 1);
    delete row;
    EXPECT_TRUE(copies().isEmpty());
}

TEST_F(JournalAttachmentRowTest, LockingRemovesTheCopyAndALockedAppOpensNothing)
{
    auto lock = makeLock();
    ASSERT_FALSE(lock->isLocked());
    QWidget window;
    auto *row = new JournalAttachmentRow(m_text, {}, std::nullopt, {}, lock.get(), &window);
    window.show();
    row->openPreview();
    ASSERT_EQ(copies().size(), 1);
    QPointer<JournalAttachmentPreview> preview = row->preview();
    lock->scenePhaseChanged(ScenePhase::background);
    ASSERT_TRUE(lock->isLocked());
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_TRUE(!preview || !preview->isVisible());
    row->openPreview();
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_FALSE(row->hasError());
}

TEST_F(JournalAttachmentRowTest, AFileThatCannotBeCopiedShowsTheMessageAndLeavesNothing)
{
    QWidget window;
    JournalAttachment bad{QUuid::createUuid(), QStringLiteral("../évasion.txt"), "x"};
    auto *row = new JournalAttachmentRow(bad, {}, std::nullopt, {}, nullptr, &window);
    window.show();
    row->openPreview();
    EXPECT_TRUE(row->hasError());
    auto *message = row->findChild<QLabel *>(QStringLiteral("journal.attachment.error"));
    ASSERT_TRUE(message);
    EXPECT_TRUE(message->isVisible());
    EXPECT_EQ(message->text(), QStringLiteral("Le fichier n’a pas pu être ouvert. Réessayez."));
    EXPECT_TRUE(copies().isEmpty());
    EXPECT_FALSE(
        QFileInfo::exists(JournalAttachmentRow::previewRoot() + QStringLiteral("/../évasion.txt")));
}

TEST_F(JournalAttachmentRowTest, ButtonsFollowTheOwnerAndTheStoredRevision)
{
    const JournalEntryFile revision{QUuid::createUuid(), QStringLiteral("d"), QStringLiteral("f"),
                                    QString()};
    std::optional<JournalSourceLink> opened;
    const JournalAttachmentRow::OpenSource openSource = [&](const JournalSourceLink &link) {
        opened = link;
    };
    const struct {
        const char *name;
        QString filename;
        bool removable;
        bool stored;
        bool withOpenSource;
        bool annotate;
    } rows[] = {
        {"stored pdf", QStringLiteral("plan.pdf"), true, true, true, true},
        {"upper-case extension", QStringLiteral("PLAN.PDF"), true, true, true, true},
        {"added since the save", QStringLiteral("plan.pdf"), true, false, true, false},
        {"no source action", QStringLiteral("plan.pdf"), true, true, false, false},
        {"stored text", QStringLiteral("plan.txt"), false, true, true, false},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        const JournalAttachment attachment{QUuid::createUuid(), row.filename, "%PDF"};
        bool removed = false;
        JournalAttachmentRow view(
            attachment,
            row.removable ? JournalAttachmentRow::OnRemove([&] { removed = true; })
                          : JournalAttachmentRow::OnRemove(),
            row.stored ? std::optional(revision) : std::nullopt,
            row.withOpenSource ? openSource : JournalAttachmentRow::OpenSource(), nullptr);
        auto *annotate =
            view.findChild<QToolButton *>(QStringLiteral("journal.attachment.annotate"));
        auto *remove = view.findChild<QToolButton *>(QStringLiteral("journal.attachment.remove"));
        EXPECT_EQ(annotate != nullptr, row.annotate);
        EXPECT_EQ(remove != nullptr, row.removable);
        if (annotate) {
            annotate->click();
            ASSERT_TRUE(opened);
            EXPECT_EQ(opened->revision, revision);
            EXPECT_EQ(opened->position,
                      JournalSourceLink::Position(JournalSourceLink::Attachment{attachment.id, 1}));
        }
        if (remove) {
            remove->click();
            ASSERT_TRUE(brivalen::test::waitFor([&] { return removed; }));
        }
    }
}

TEST_F(JournalAttachmentRowTest, ThePreviewShowsImagesPdfAndText)
{
    QTemporaryDir folder;
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::blue);
    const QString png = folder.filePath(QStringLiteral("carte.png"));
    ASSERT_TRUE(image.save(png));
    const QString pdf = folder.filePath(QStringLiteral("plan.pdf"));
    {
        QPdfWriter writer(pdf);
        QPainter painter(&writer);
        ASSERT_TRUE(painter.isActive());
        painter.drawImage(QRect(0, 0, 4000, 3000), image);
    }
    ASSERT_TRUE(test::readFile(pdf).startsWith("%PDF-"));
    const QString text = folder.filePath(QStringLiteral("lisez-moi"));
    test::writeFile(text, "Bonjour\n");
    const QString other = folder.filePath(QStringLiteral("archive.zip"));
    test::writeFile(other, QByteArray("PK\x03\x04", 4) + QByteArray(40, '\0'));

    const struct {
        QString path;
        JournalAttachmentPreview::Kind kind;
        const char *content;
    } rows[] = {
        {png, JournalAttachmentPreview::Kind::image, "journal.attachment.preview.image"},
        {pdf, JournalAttachmentPreview::Kind::pdf, "journal.attachment.preview.pdf"},
        {text, JournalAttachmentPreview::Kind::text, "journal.attachment.preview.text"},
        {other, JournalAttachmentPreview::Kind::other, "journal.attachment.preview.unavailable"},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.path.toStdString());
        JournalAttachmentPreview preview(row.path);
        EXPECT_EQ(preview.kind(), row.kind);
        // A PDF opens away from the window's thread, after the extraction process has read it.
        EXPECT_TRUE(brivalen::test::waitFor(
            [&] { return preview.findChild<QWidget *>(QLatin1String(row.content)) != nullptr; }));
    }
}

TEST_F(JournalAttachmentRowTest, APdfThatDoesNotOpenCleanlyIsNotShown)
{
    QTemporaryDir folder;
    const QString locked = QStringLiteral(BRIVALEN_TEST_DATA "/media/encrypted.pdf");
    const QString broken = folder.filePath(QStringLiteral("faux.pdf"));
    test::writeFile(broken, "%PDF-1.4\n1 0 obj << /Type /Catalog >> endobj\n%%EOF\n");
    for (const QString &path : {locked, broken}) {
        SCOPED_TRACE(path.toStdString());
        JournalAttachmentPreview preview(path);
        QSignalSpy loaded(&preview, &JournalAttachmentPreview::pdfLoaded);
        ASSERT_TRUE(loaded.wait(brivalen::test::waitLimitMs));
        auto *message = preview.findChild<QLabel *>("journal.attachment.preview.unavailable");
        ASSERT_NE(message, nullptr);
        EXPECT_EQ(message->text(), QStringLiteral("Ce PDF ne peut pas être affiché."));
        EXPECT_EQ(preview.findChild<QWidget *>("journal.attachment.preview.pdf"), nullptr);
    }
}

} // namespace
} // namespace brivalen
