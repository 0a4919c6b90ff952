#include "app/compose/JournalMediaIntake.h"
#include "app/compose/JournalPhotos.h"
#include "core/journal/JournalEntryError.h"
#include "tests/app/compose/ComposeFixtures.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(JournalPhotoIntakeTest, StaysBusyUntilTheLastOfSeveralPreparationsEnds)
{
    JournalPhotoIntake intake;
    QSignalSpy prepared(&intake, &JournalPhotoIntake::photoPrepared);
    QSignalSpy failed(&intake, &JournalPhotoIntake::preparationFailed);
    QSignalSpy busy(&intake, &JournalPhotoIntake::busyChanged);
    int ended = 0;
    QList<int> endedWhenIdle;
    const auto count = [&] { ++ended; };
    QObject::connect(&intake, &JournalPhotoIntake::busyChanged, &intake, [&] {
        if (!intake.isBusy())
            endedWhenIdle.append(ended);
    });
    QObject::connect(&intake, &JournalPhotoIntake::photoPrepared, &intake, count);
    QObject::connect(&intake, &JournalPhotoIntake::preparationFailed, &intake, count);
    intake.prepareCapture(test::markedJpeg({900, 600}));
    intake.prepareCapture("pas une photo");
    intake.prepareCapture(test::markedJpeg({300, 200}));
    EXPECT_TRUE(intake.isBusy());
    EXPECT_EQ(intake.runningCount(), 3);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !intake.isBusy(); }));
    // Whichever ends first, the intake stays busy until the last result has been handed over.
    EXPECT_EQ(endedWhenIdle, QList<int>{3});
    EXPECT_FALSE(intake.isBusy());
    EXPECT_EQ(prepared.size(), 2);
    EXPECT_EQ(failed.size(), 1);
    EXPECT_EQ(busy.size(), 2); // on, then off once
}

TEST(JournalPhotoIntakeTest, ChosenFilesArriveTogetherOrNotAtAll)
{
    QTemporaryDir folder;
    const QString good = folder.filePath(QStringLiteral("a.jpg"));
    const QString bad = folder.filePath(QStringLiteral("b.jpg"));
    test::writeFile(good, test::markedJpeg({640, 480}));
    test::writeFile(bad, "abîmé");

    JournalPhotoIntake intake;
    QSignalSpy read(&intake, &JournalPhotoIntake::filesRead);
    QSignalSpy failed(&intake, &JournalPhotoIntake::preparationFailed);
    intake.readFiles({good, good});
    ASSERT_TRUE(read.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(read.first().first().value<QList<QByteArray>>().size(), 2);
    intake.readFiles({good, bad});
    ASSERT_TRUE(failed.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(read.size(), 1);
    EXPECT_FALSE(intake.isBusy());
}

TEST(JournalPhotoIntakeTest, DroppedImagesAreTakenWhileThereIsRoom)
{
    JournalPhotoIntake intake;
    JournalPhotoList photos = JournalPhotoList::fromList(QList<QByteArray>(8, "old"));
    QObject::connect(&intake, &JournalPhotoIntake::photoPrepared, &intake,
                     [&](const QByteArray &jpeg) { photos.place(jpeg); });
    QSignalSpy busy(&intake, &JournalPhotoIntake::busyChanged);
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("déposée.jpg"));
    test::writeFile(file, test::markedJpeg({300, 200}));
    const QByteArray image = test::markedJpeg({200, 200});
    intake.prepareDropped({{file, {}}, {{}, image}, {{}, image}, {{}, image}},
                          [&] { return photos.capacity() > 0; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !intake.isBusy(); }));
    EXPECT_EQ(photos.count(), 10);
}

TEST(JournalPhotoIntakeTest, ACancelledIntakeDeliversNothing)
{
    JournalPhotoIntake intake;
    QSignalSpy prepared(&intake, &JournalPhotoIntake::photoPrepared);
    intake.prepareCapture(test::markedJpeg({300, 300}));
    intake.cancel();
    EXPECT_FALSE(intake.isBusy());
    intake.prepareCapture(test::markedJpeg({100, 100}));
    ASSERT_TRUE(prepared.wait(brivalen::test::waitLimitMs));
    // The cancelled preparation has ended too, and delivered nothing.
    ASSERT_TRUE(brivalen::test::waitForIdlePool());
    EXPECT_EQ(prepared.size(), 1);
    EXPECT_EQ(test::imageSize(prepared.first().first().toByteArray()), QSize(100, 100));
}

TEST(JournalAttachmentImportTest, RunsOneImportAtATimeAndExplainsFailures)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("note.txt"));
    test::writeFile(path, "texte");
    const QList<JournalAttachment> existing{{QUuid::createUuid(), QStringLiteral("a"), "a"}};

    JournalAttachmentImport import;
    QSignalSpy imported(&import, &JournalAttachmentImport::imported);
    QSignalSpy failed(&import, &JournalAttachmentImport::failed);
    ASSERT_TRUE(import.start({path}, existing));
    EXPECT_TRUE(import.isRunning());
    EXPECT_FALSE(import.start({path}, existing));
    ASSERT_TRUE(imported.wait(brivalen::test::waitLimitMs));
    const auto added = imported.first().first().value<QList<JournalAttachment>>();
    ASSERT_EQ(added.size(), 1);
    EXPECT_EQ(added.first().filename, QStringLiteral("note.txt"));
    EXPECT_FALSE(import.isRunning());

    ASSERT_TRUE(import.start(QStringList(11, path), {}));
    ASSERT_TRUE(failed.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(failed.last().first().toString(),
              QStringLiteral("Ajout impossible : 10 fichiers maximum, 16 Mo par fichier et 24 Mo "
                             "au total."));
    ASSERT_TRUE(import.start({folder.path()}, {}));
    ASSERT_TRUE(failed.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(failed.last().first().toString(),
              QStringLiteral("Les fichiers n’ont pas pu être ajoutés. Réessayez."));
}

TEST(JournalAttachmentImportTest, ACancelledImportIsDropped)
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("note.txt"));
    test::writeFile(path, "texte");
    JournalAttachmentImport import;
    QSignalSpy imported(&import, &JournalAttachmentImport::imported);
    ASSERT_TRUE(import.start({path}, {}));
    import.cancel();
    EXPECT_FALSE(import.isRunning());
    // The import has ended on the pool, and what it read is dropped.
    ASSERT_TRUE(brivalen::test::waitForIdlePool());
    EXPECT_TRUE(imported.isEmpty());
}

} // namespace
} // namespace brivalen
