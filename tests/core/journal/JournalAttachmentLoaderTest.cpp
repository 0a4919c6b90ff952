/*
 * Checks how picked files become journal attachments: loadJournalAttachments reads them and
 * appends them to the list already attached, and appendImportedAttachments joins a finished import
 * to a list that may have changed meanwhile. The limits exercised are 10 attachments, 16 MiB a
 * file and 24 MiB together; passing one refuses the whole import with a JournalEntryError.
 */
#include "core/journal/JournalAttachmentLoader.h"
#include "core/foundation/CancellationError.h"
#include "core/foundation/FileSystem.h"
#include "core/journal/JournalEntryError.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

constexpr qint64 mebibyte = 1024 * 1024;

class JournalAttachmentLoaderTest : public ::testing::Test {
protected:
    // A file of that many bytes (sparse, so big files cost no disk).
    QString file(const QString &name, qint64 size)
    {
        const QString path = m_folder.filePath(name);
        QFile file(path);
        EXPECT_TRUE(file.open(QIODevice::WriteOnly));
        file.write("début");
        // resize cuts the file or pads it with zeros. The text is 6 bytes in UTF-8, so a size of
        // 10 adds 4 zero bytes, 3 keeps "dé" and 0 leaves the file empty.
        EXPECT_TRUE(file.resize(size));
        return path;
    }

    static QList<JournalAttachment> attached(int count)
    {
        QList<JournalAttachment> list;
        for (int i = 0; i < count; ++i)
            list.append({QUuid::createUuid(), QStringLiteral("f%1.txt").arg(i), "x"});
        return list;
    }

    // Returns the case the loader refused with. Another exception, such as FileSystemError, passes
    // through and fails the test, so a match also shows that no file error came first. When
    // nothing is thrown, the failure is recorded and a case that no test here expects is returned.
    static JournalEntryError::Case failure(const QStringList &paths,
                                           const QList<JournalAttachment> &existing = {})
    {
        try {
            loadJournalAttachments(paths, existing);
        } catch (const JournalEntryError &error) {
            return error.errorCase();
        }
        ADD_FAILURE() << "loaded";
        return JournalEntryError::Case::invalidEntry;
    }

    QTemporaryDir m_folder;
};

TEST_F(JournalAttachmentLoaderTest, AppendsThePickedFilesAfterTheAttachedOnes)
{
    const QList<JournalAttachment> existing = attached(7);
    const QStringList paths{file(QStringLiteral("a.pdf"), 10), file(QStringLiteral("b.txt"), 3),
                            file(QStringLiteral("c.bin"), 0)};
    const QList<JournalAttachment> result = loadJournalAttachments(paths, existing);
    ASSERT_EQ(result.size(), 10);
    EXPECT_EQ(result.mid(0, 7), existing);
    EXPECT_EQ(result[7].filename, QStringLiteral("a.pdf"));
    EXPECT_EQ(result[7].data.size(), 10);
    EXPECT_TRUE(result[7].data.startsWith("début"));
    EXPECT_EQ(result[9].data, QByteArray());
}

// 7 attached and 4 picked make 11, refused on the count alone; with 3 picked the total is 10, the
// count passes and the missing file is what fails.
TEST_F(JournalAttachmentLoaderTest, TheCountIsCheckedBeforeAnyFileIsRead)
{
    // Paths that do not exist: reading any of them would fail otherwise.
    const QStringList missing{m_folder.filePath("1"), m_folder.filePath("2"),
                              m_folder.filePath("3"), m_folder.filePath("4")};
    EXPECT_EQ(failure(missing, attached(7)), JournalEntryError::Case::tooLarge);
    EXPECT_THROW(loadJournalAttachments(missing.mid(0, 3), attached(7)), FileSystemError);
}

TEST_F(JournalAttachmentLoaderTest, RefusesFilesBeyondTheLimits)
{
    // Exactly 16 MiB is still accepted; one byte more is refused.
    EXPECT_EQ(loadJournalAttachments({file(QStringLiteral("juste.bin"), 16 * mebibyte)}, {})
                  .first()
                  .data.size(),
              16 * mebibyte);
    EXPECT_EQ(failure({file(QStringLiteral("trop.bin"), 16 * mebibyte + 1)}),
              JournalEntryError::Case::tooLarge);
    // Two files of 9 MiB fit; the third passes 24 MiB and the whole import fails.
    EXPECT_EQ(failure({file(QStringLiteral("1.bin"), 9 * mebibyte),
                       file(QStringLiteral("2.bin"), 9 * mebibyte),
                       file(QStringLiteral("3.bin"), 9 * mebibyte)}),
              JournalEntryError::Case::tooLarge);
}

TEST_F(JournalAttachmentLoaderTest, RefusesFoldersAndBadNames)
{
    const QString folder = m_folder.filePath(QStringLiteral("dossier"));
    ASSERT_TRUE(QDir().mkpath(folder));
    EXPECT_EQ(failure({folder}), JournalEntryError::Case::invalidFilename);
    EXPECT_EQ(failure({file(QStringLiteral("saut\nde ligne.txt"), 4)}),
              JournalEntryError::Case::invalidFilename);
    // 241 characters exceed what the loader takes but stay under the 255 bytes common file systems
    // allow, so the file itself can be created.
    EXPECT_EQ(failure({file(QString(241, QLatin1Char('n')), 4)}),
              JournalEntryError::Case::invalidFilename);
}

TEST_F(JournalAttachmentLoaderTest, TheSameFileTwiceMakesTwoAttachments)
{
    const QString path = file(QStringLiteral("deux.txt"), 4);
    const QList<JournalAttachment> first = loadJournalAttachments({path}, {});
    const QList<JournalAttachment> second = loadJournalAttachments({path}, first);
    ASSERT_EQ(second.size(), 2);
    EXPECT_EQ(second[0].filename, second[1].filename);
    // Attachments are told apart by id: the same path gets a new one at each load.
    EXPECT_NE(second[0].id, second[1].id);
}

TEST_F(JournalAttachmentLoaderTest, StopsOnceCancelled)
{
    // The flag is set before the call, so even a one-byte file that would otherwise load ends in
    // the exception.
    std::atomic_bool cancelled = true;
    EXPECT_THROW(loadJournalAttachments({file(QStringLiteral("a"), 1)}, {}, &cancelled),
                 CancellationError);
}

// Joining to the list the import started from would bring back the removed file and lose the clip.
// Here 2 remaining, 1 new and 2 imported make 5; at the end 9 and 2 make 11, one over the limit.
TEST_F(JournalAttachmentLoaderTest, AnImportJoinsTheListAsItIsNow)
{
    const QList<JournalAttachment> startedFrom = attached(3);
    const QList<JournalAttachment> added = attached(2);
    // Meanwhile the first file was removed and a web clip added its picture.
    QList<JournalAttachment> now = startedFrom.mid(1);
    now.append({QUuid::createUuid(), QStringLiteral("capture-web.jpg"), "jpeg"});
    const QList<JournalAttachment> joined = appendImportedAttachments(now, added);
    ASSERT_EQ(joined.size(), 5);
    EXPECT_EQ(joined.mid(0, 3), now);
    EXPECT_EQ(joined.mid(3), added);

    // The joined list is checked again: it may no longer fit.
    EXPECT_THROW(appendImportedAttachments(attached(9), added), JournalEntryError);
}

} // namespace
} // namespace brivalen
