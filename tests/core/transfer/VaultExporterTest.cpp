/*
 * Runs real exports from a fixture vault into a folder on disk and checks the returned report, the
 * files written and the progress updates against each other. Most tests add memos, list them again
 * through memos(), call exportMemos with one fixed Paris time and compare the complete file list,
 * so an extra file fails as surely as an absent one. Failures are staged in two ways: by changing
 * the disk by hand, before the export or from its progress callback, or by giving the exporter a
 * FaultInjectingFileSystem. One memo's failure lands in the report, while a cancelled export or an
 * unwritable index throws.
 */
#include "core/transfer/VaultExporter.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/transfer/ExportNaming.h"
#include "tests/core/transfer/TransferFixtures.h"

namespace brivalen {
namespace {

using Kind = VaultExporter::FailureReason::Kind;

// Adds the exporter and lookup helpers to the shared vault fixture. GoogleTest builds a new
// fixture object for each test, so no memo added in one test is seen by the next.
class VaultExporterTest : public test::MemoVaultFixture {
protected:
    // 1 May 2024, 09:07 in Paris. Of this value the folder name keeps the day alone, which is why
    // the tests can spell out "export du 2024-05-01".
    QDateTime exportDate = test::paris(2024, 5, 1, 9, 7);

    // Builds a new exporter on every call. Tests that stage faults or inspect calls pass their own
    // file system and keep a second pointer to it; the others leave the argument empty.
    VaultExporter exporter(FileSystemPointer fileSystem = {}) const
    {
        return VaultExporter(checksum, test::parisZone(), std::move(fileSystem));
    }
    // Lists the store again on every call, so the result reflects the vault at that moment. A memo
    // whose audio was deleted is still listed, which the tests of absent audio depend on.
    QList<Memo> memos() const { return store.contents().memos; }
    MemoID idOf(const QString &title) const
    {
        for (const Memo &memo : memos()) {
            if (memo.metadata.title == title)
                return memo.metadata.id;
        }
        // ASSERT macros need a void function, so this records the failure and goes on with a
        // default id.
        ADD_FAILURE() << "no memo " << title.toStdString();
        return {};
    }
    MemoMetadata exportedMetadata(const QString &path) const
    {
        return MemoMetadataCoder::decode(test::readFile(path));
    }
};

TEST_F(VaultExporterTest, AnEmptyVaultGivesTheFolderTheHeaderAndTheReadMe)
{
    QList<VaultExporter::ProgressUpdate> updates;
    // With no memos the callback still runs once, with 0 of 0, so a progress display gets a value
    // even for an empty vault.
    const VaultExporter::Report report = exporter().exportMemos(
        {}, exports, exportDate, [&](const auto &update) { updates.append(update); });

    EXPECT_EQ(report.folder, exports + QStringLiteral("/Brivalen \u2013 export du 2024-05-01"));
    EXPECT_EQ(report.exported, 0);
    EXPECT_TRUE(report.failures.isEmpty());
    EXPECT_EQ(report.audioBytes, 0);
    EXPECT_TRUE(report.memoPaths.isEmpty());
    EXPECT_EQ(updates, (QList<VaultExporter::ProgressUpdate>{{0, 0}}));
    EXPECT_EQ(test::filesBelow(report.folder),
              (QStringList{QStringLiteral("LISEZMOI.txt"), QStringLiteral("index.csv")}));
    // The file starts with the UTF-8 byte order mark. The literal is split after \xBF because a
    // hex escape takes as many hex digits as follow it, and the "da" of "date" would be read as
    // part of it. Rows end in CRLF, the header included.
    EXPECT_EQ(test::readFile(report.folder + QStringLiteral("/index.csv")),
              QByteArray("\xEF\xBB\xBF"
                         "date,durée,titre,tags,note,fichier,identifiant\r\n"));
}

TEST_F(VaultExporterTest, LaterExportsOfTheSameDayGetNumberedFolders)
{
    QStringList folders;
    // Every run uses the same date while the folders of earlier runs are still there. The first
    // gets the plain name and numbering then starts at 2, so no run writes into an older export.
    for (int run = 0; run < 3; ++run)
        folders.append(
            QFileInfo(exporter().exportMemos({}, exports, exportDate).folder).fileName());
    EXPECT_EQ(folders, (QStringList{QStringLiteral("Brivalen \u2013 export du 2024-05-01"),
                                    QStringLiteral("Brivalen \u2013 export du 2024-05-01 (2)"),
                                    QStringLiteral("Brivalen \u2013 export du 2024-05-01 (3)")}));
}

TEST_F(VaultExporterTest, AMissingParentFailsBeforeAnythingIsWritten)
{
    // The exporter makes its own dated folder but not the parent it is given, so a mistyped
    // destination throws instead of creating a new tree.
    EXPECT_THROW(exporter().exportMemos({}, exports + QStringLiteral("/absent"), exportDate),
                 FileSystemError);
    EXPECT_TRUE(test::filesBelow(exports).isEmpty());
}

TEST_F(VaultExporterTest, EachCopyIsTheVaultsAudioByteForByteWithItsMetadataBeside)
{
    // 14:05:10 and, 20 seconds later, 14:05:30 share the minute in the file name. The two titles
    // differ in case alone, and the second still gets "(2)": names are compared without regard to
    // case, so the pair can also live on a volume that ignores case.
    const QDateTime first = test::paris(2024, 5, 1, 14, 5, 10);
    addMemo(QStringLiteral("Réunion 10:30"), first, 1);
    addMemo(QStringLiteral("réunion 10:30"), first.addSecs(20), 2);
    addMemo(QStringLiteral("Archive"), test::paris(2024, 6, 2, 8, 0), 3,
            QStringLiteral("archive.wav"), QStringLiteral("pcm-s24le"));
    const VaultExporter::Report report = exporter().exportMemos(memos(), exports, exportDate);

    EXPECT_EQ(report.exported, 3);
    EXPECT_TRUE(report.failures.isEmpty());
    const QString may = QStringLiteral("2024/05/2024-05-01 14h05 \u2013 ");
    // The list is in character code order: digits, then capitals, then small letters. That puts
    // "Réunion" before "réunion" and LISEZMOI.txt before index.csv. The colon in "10:30" has
    // become an "h" in the names.
    EXPECT_EQ(test::filesBelow(report.folder),
              (QStringList{QStringLiteral("2024/05/2024-05-01 14h05 \u2013 Réunion 10h30.json"),
                           QStringLiteral("2024/05/2024-05-01 14h05 \u2013 Réunion 10h30.m4a"),
                           QStringLiteral("2024/05/2024-05-01 14h05 \u2013 réunion 10h30 (2).json"),
                           QStringLiteral("2024/05/2024-05-01 14h05 \u2013 réunion 10h30 (2).m4a"),
                           QStringLiteral("2024/06/2024-06-02 08h00 \u2013 Archive.json"),
                           QStringLiteral("2024/06/2024-06-02 08h00 \u2013 Archive.wav"),
                           QStringLiteral("LISEZMOI.txt"), QStringLiteral("index.csv")}));
    qint64 bytes = 0;
    for (const Memo &memo : memos()) {
        const QString path = report.memoPaths.value(memo.metadata.id);
        // value() gives an empty string for an id that is not in the map. Stopping here keeps the
        // lines below from treating the export folder itself as an audio file.
        ASSERT_FALSE(path.isEmpty());
        const QString audio = report.folder + QLatin1Char('/') + path;
        // Audio and metadata share a stem, so replacing what follows the last dot gives the JSON's
        // path, whether the audio is .m4a or .wav.
        const QString json =
            audio.left(audio.lastIndexOf(QLatin1Char('.'))) + QStringLiteral(".json");
        const MemoMetadata written = exportedMetadata(json);
        EXPECT_EQ(test::sha256sum(audio), written.audio.sha256);
        EXPECT_EQ(written.audio.file, QFileInfo(audio).fileName());
        // The exported record differs from the vault's in one field: audio.file names the copy
        // beside it. Comparing whole records catches any other field changed or lost on the way.
        MemoMetadata expected = memo.metadata;
        expected.audio.file = written.audio.file;
        EXPECT_EQ(written, expected);
        bytes += memo.metadata.audio.bytes;
    }
    EXPECT_EQ(report.audioBytes, bytes);
    // The paths in memoPaths are relative to the export folder and point to the audio, not to the
    // JSON.
    EXPECT_TRUE(report.memoPaths.values().contains(may + QStringLiteral("Réunion 10h30.m4a")));
    // Others may read the export, only its owner may change it.
    EXPECT_EQ(test::entriesWithOtherModes(report.folder, 0644, 0755), QStringList());
}

TEST_F(VaultExporterTest, TheExtensionComesFromTheFileElseFromTheCodec)
{
    // The text after the last dot wins and keeps its case: "a.M4A" gives "M4A" even with a PCM
    // codec, "x.tar.gz" gives "gz". With no dot, or nothing after it, the codec decides:
    // "pcm-s24le" gives "wav", while "aac-lc" and "opus" give "m4a".
    const struct {
        const char *file;
        const char *codec;
        const char *extension;
    } rows[] = {
        {"a.wav", "aac-lc", "wav"},   {"a.M4A", "pcm-s24le", "M4A"},  {"sans", "pcm-s24le", "wav"},
        {"sans", "aac-lc", "m4a"},    {"point.", "pcm-s24le", "wav"}, {"point.", "opus", "m4a"},
        {"x.tar.gz", "aac-lc", "gz"},
    };
    for (const auto &row : rows) {
        MemoMetadata metadata;
        metadata.audio.file = QString::fromUtf8(row.file);
        metadata.audio.codec = QString::fromUtf8(row.codec);
        EXPECT_EQ(VaultExporter::audioExtension(metadata), QLatin1String(row.extension))
            << row.file;
    }

    // The same rule seen through a whole export: the capital extension of the vault's file reaches
    // the exported name.
    addMemo(QStringLiteral("Majuscules"), test::paris(2024, 5, 1, 10, 0), 1,
            QStringLiteral("enregistrement.M4A"));
    const VaultExporter::Report report = exporter().exportMemos(memos(), exports, exportDate);
    EXPECT_TRUE(report.memoPaths.values().contains(
        QStringLiteral("2024/05/2024-05-01 10h00 \u2013 Majuscules.M4A")));
}

TEST_F(VaultExporterTest, AMissingAudioIsAFailureThatStillMovesTheProgress)
{
    addMemo(QStringLiteral("Présent"), test::paris(2024, 5, 1, 10, 0), 1);
    const Memo gone = addMemo(QStringLiteral("Parti"), test::paris(2024, 5, 1, 11, 0), 2);
    // Only the audio goes; the metadata stays, so the store still lists two memos and the total
    // below remains 2.
    ASSERT_TRUE(QFile::remove(gone.audioURL));
    QList<VaultExporter::ProgressUpdate> updates;
    const VaultExporter::Report report = exporter().exportMemos(
        memos(), exports, exportDate, [&](const auto &update) { updates.append(update); });

    EXPECT_EQ(report.exported, 1);
    EXPECT_EQ(report.failures,
              (QList<VaultExporter::Failure>{
                  {gone.metadata.id, VaultExporter::FailureReason::audioMissing()}}));
    // The first number counts memos dealt with, not memos exported. It reaches 2 of 2 although one
    // failed, so a progress display still comes to its end.
    EXPECT_EQ(updates, (QList<VaultExporter::ProgressUpdate>{{0, 2}, {1, 2}, {2, 2}}));
    // The failed memo gets no row in the index, which would otherwise point to a file that is not
    // there. The read-me mentions the failure instead.
    EXPECT_FALSE(test::readFile(report.folder + QStringLiteral("/index.csv")).contains("Parti"));
    EXPECT_TRUE(test::readFile(report.folder + QStringLiteral("/LISEZMOI.txt"))
                    .contains("Un souvenir n'a pas pu être exporté ; Brivalen l'a signalé."));
}

TEST_F(VaultExporterTest, AnAudioMissingInAMonthAlreadyMadeLeavesItsNameFree)
{
    // Three memos with one title in one minute compete for the same name. The seconds 1, 2 and 3
    // fix their order: the earliest takes the plain name.
    const QDateTime minute = test::paris(2024, 5, 1, 14, 5);
    addMemo(QStringLiteral("Réunion"), minute.addSecs(1), 1);
    const Memo gone = addMemo(QStringLiteral("Réunion"), minute.addSecs(2), 2);
    addMemo(QStringLiteral("Réunion"), minute.addSecs(3), 3);
    ASSERT_TRUE(QFile::remove(gone.audioURL));
    const VaultExporter::Report report = exporter().exportMemos(memos(), exports, exportDate);

    EXPECT_EQ(report.failures,
              (QList<VaultExporter::Failure>{
                  {gone.metadata.id, VaultExporter::FailureReason::audioMissing()}}));
    // As if the memo were not there: the third takes the suffix the second would have had.
    const QString stem = QStringLiteral("2024/05/2024-05-01 14h05 \u2013 Réunion");
    // " (2)" sorts before the plain stem because a space comes before a dot in character order.
    EXPECT_EQ(test::filesBelow(report.folder),
              (QStringList{stem + QStringLiteral(" (2).json"), stem + QStringLiteral(" (2).m4a"),
                           stem + QStringLiteral(".json"), stem + QStringLiteral(".m4a"),
                           QStringLiteral("LISEZMOI.txt"), QStringLiteral("index.csv")}));
}

TEST_F(VaultExporterTest, AMonthFolderRemovedDuringTheExportIsMadeAgainForItsNextMemo)
{
    addMemo(QStringLiteral("Un"), test::paris(2024, 5, 1, 10, 0), 1);
    addMemo(QStringLiteral("Deux"), test::paris(2024, 5, 2, 10, 0), 2);
    const QString month = exports + QStringLiteral("/Brivalen \u2013 export du 2024-05-01/2024/05");
    // The update with 1 completed comes after "Un" is copied and before "Deux" is begun. Both
    // belong to 2024/05, so an exporter that relied on having made that folder once would fail on
    // the second memo.
    const auto removeMonth = [&](const VaultExporter::ProgressUpdate &update) {
        if (update.completed == 1)
            EXPECT_TRUE(QDir(month).removeRecursively());
    };
    const VaultExporter::Report report =
        exporter().exportMemos(memos(), exports, exportDate, removeMonth);

    // A memo is counted when it is copied and not checked again at the end, so "Un" still counts
    // although its files went with the folder.
    EXPECT_EQ(report.exported, 2);
    EXPECT_TRUE(report.failures.isEmpty());
    EXPECT_EQ(test::filesBelow(month),
              (QStringList{QStringLiteral("2024-05-02 10h00 \u2013 Deux.json"),
                           QStringLiteral("2024-05-02 10h00 \u2013 Deux.m4a")}));
}

TEST_F(VaultExporterTest, AFilePlantedAtATargetFailsThatMemoAndStaysUntouched)
{
    const QDateTime minute = test::paris(2024, 5, 1, 14, 5);
    addMemo(QStringLiteral("Réunion"), minute.addSecs(1), 1);
    const Memo second = addMemo(QStringLiteral("Réunion"), minute.addSecs(2), 2);
    addMemo(QStringLiteral("Réunion"), minute.addSecs(3), 3);
    const QByteArray planted("à moi, ne pas toucher");
    // The update with 0 completed comes once the export folder is chosen and before any memo is
    // copied. That is the moment to put a file where the second memo's audio is due to go.
    const auto plant = [&](const VaultExporter::ProgressUpdate &update) {
        if (update.completed != 0)
            return;
        const QString folder = exports + QStringLiteral("/Brivalen \u2013 export du 2024-05-01");
        test::writeFile(folder + QStringLiteral("/2024/05/2024-05-01 14h05 \u2013 Réunion (2).m4a"),
                        planted);
    };
    const VaultExporter::Report report =
        exporter().exportMemos(memos(), exports, exportDate, plant);

    // Stops the test if the list is empty, since the next lines index into it.
    ASSERT_EQ(report.failures.size(), 1);
    EXPECT_EQ(report.failures[0].id, second.metadata.id);
    EXPECT_EQ(report.failures[0].reason.kind, Kind::unreadable);
    EXPECT_FALSE(report.failures[0].reason.text.isEmpty());
    const QString folder = report.folder + QStringLiteral("/2024/05/2024-05-01 14h05 \u2013 ");
    EXPECT_EQ(test::readFile(folder + QStringLiteral("Réunion (2).m4a")), planted);
    // No JSON may appear beside the planted file, because it would describe audio that is not the
    // memo's.
    EXPECT_FALSE(QFile::exists(folder + QStringLiteral("Réunion (2).json")));
    // The failed memo keeps its name taken: the next one gets the following suffix.
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Réunion.m4a")));
    // This differs from absent audio, where the next memo inherits the unused suffix: here the
    // 14:05:03 memo skips "(2)" and becomes "(3)".
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Réunion (3).m4a")));
    EXPECT_TRUE(QFile::exists(folder + QStringLiteral("Réunion (3).json")));
}

TEST_F(VaultExporterTest, AFailedMetadataWriteRemovesOnlyTheAudioItCopied)
{
    addMemo(QStringLiteral("Un"), test::paris(2024, 5, 1, 10, 0), 1);
    addMemo(QStringLiteral("Deux"), test::paris(2024, 5, 1, 11, 0), 2);
    auto faults = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    // The fault is matched by the end of the path, so it hits the JSON of "Un" and neither its
    // audio nor the other memo. The audio is therefore already copied when the write fails and has
    // to be taken away again.
    faults->failOn(FileOperation::createFile, QStringLiteral("Un.json"), ENOSPC);
    const VaultExporter::Report report = exporter(faults).exportMemos(memos(), exports, exportDate);

    ASSERT_EQ(report.failures.size(), 1);
    EXPECT_EQ(report.failures[0].id, idOf(QStringLiteral("Un")));
    // Even a full-disk error on one memo does not end the export: "Deux", the index and the
    // read-me are still written.
    EXPECT_EQ(test::filesBelow(report.folder),
              (QStringList{QStringLiteral("2024/05/2024-05-01 11h00 \u2013 Deux.json"),
                           QStringLiteral("2024/05/2024-05-01 11h00 \u2013 Deux.m4a"),
                           QStringLiteral("LISEZMOI.txt"), QStringLiteral("index.csv")}));
}

TEST_F(VaultExporterTest, CancellingDuringTheFifthOfTenMemosKeepsFiveAndWritesNoIndex)
{
    for (int number = 1; number <= 10; ++number)
        addMemo(QStringLiteral("Mémo %1").arg(number), test::paris(2024, 5, number, 10, 0), number);
    int checks = 0;
    // Asked before each memo: the sixth question comes after the fifth memo, during which the
    // user stopped the export.
    const auto cancelled = [&] { return ++checks > 5; };
    EXPECT_THROW(exporter().exportMemos(memos(), exports, exportDate, {}, cancelled),
                 CancellationError);
    // The exception takes the place of the report, so the folder's name has to be spelled out
    // here.
    const QString folder = exports + QStringLiteral("/Brivalen \u2013 export du 2024-05-01");
    const QStringList files = test::filesBelow(folder);
    // Five finished memos of two files each, audio and JSON. What was exported before the stop is
    // kept.
    EXPECT_EQ(files.size(), 10);
    EXPECT_FALSE(files.contains(QStringLiteral("index.csv")));
    EXPECT_FALSE(files.contains(QStringLiteral("LISEZMOI.txt")));
    EXPECT_TRUE(files.contains(QStringLiteral("2024/05/2024-05-05 10h00 \u2013 Mémo 5.m4a")));
    EXPECT_FALSE(files.contains(QStringLiteral("2024/05/2024-05-06 10h00 \u2013 Mémo 6.m4a")));
}

TEST_F(VaultExporterTest, AnIndexThatCannotBeWrittenFailsTheExportAndKeepsTheMemos)
{
    addMemo(QStringLiteral("Gardé"), test::paris(2024, 5, 1, 10, 0), 1);
    auto faults = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    // Unlike a memo's failure, one on the index ends the whole export with an exception. The
    // copied memos stay, and no LISEZMOI.txt is left beside them.
    faults->failOn(FileOperation::createFile, QStringLiteral("index.csv"), EIO);
    EXPECT_THROW(exporter(faults).exportMemos(memos(), exports, exportDate), FileSystemError);
    const QString folder = exports + QStringLiteral("/Brivalen \u2013 export du 2024-05-01");
    EXPECT_EQ(test::filesBelow(folder),
              (QStringList{QStringLiteral("2024/05/2024-05-01 10h00 \u2013 Gardé.json"),
                           QStringLiteral("2024/05/2024-05-01 10h00 \u2013 Gardé.m4a")}));
}

TEST_F(VaultExporterTest, AudioIsCopiedByTheFileSystemNeverReadThroughTheProcess)
{
    addMemo(QStringLiteral("Copie"), test::paris(2024, 5, 1, 10, 0), 1);
    // No fault is set here: the wrapper serves to record the calls that pass through to the real
    // file system.
    auto calls = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    exporter(calls).exportMemos(memos(), exports, exportDate);
    bool copied = false;
    for (const FaultInjectingFileSystem::Call &call : calls->calls()) {
        EXPECT_NE(call.operation, FileOperation::readFile) << call.path.toStdString();
        // At least one copy must start from the vault's own audio file. Without this check the
        // loop would also pass on an empty list of calls.
        copied = copied ||
                 (call.operation == FileOperation::copyFile && call.path == memos()[0].audioURL);
    }
    EXPECT_TRUE(copied);
}

TEST_F(VaultExporterTest, TheVolumeMustHoldTheEstimateAnEqualAmountPasses)
{
    addMemo(QStringLiteral("Place"), test::paris(2024, 5, 1, 10, 0), 1);
    const qint64 needed = memos()[0].metadata.audio.bytes;
    auto volume = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    // The exporter shares the volume object, so each later setAvailableSpace changes what this
    // same exporter sees.
    const VaultExporter withVolume = exporter(volume);
    const QString folder = exports + QStringLiteral("/Brivalen \u2013 export du 2024-05-01");

    volume->setAvailableSpace(needed - 1);
    // The error's fields are checked too, which EXPECT_THROW cannot do. ADD_FAILURE does not leave
    // the test, so the cases below still run.
    try {
        withVolume.requireSpace(exports, needed);
        ADD_FAILURE() << "one byte short was accepted";
    } catch (const VaultExporter::NotEnoughSpace &error) {
        EXPECT_EQ(error.needed(), needed);
        EXPECT_EQ(error.available(), needed - 1);
        EXPECT_TRUE(error.description().startsWith(
            QStringLiteral("Pas assez de place : l'export demande environ ")));
    }
    // The space check comes before any writing and leaves no empty export folder when it refuses.
    EXPECT_FALSE(QFileInfo::exists(folder));

    // A volume that does not tell never blocks the export.
    volume->setAvailableSpace(std::nullopt);
    EXPECT_NO_THROW(withVolume.requireSpace(exports, needed));
    // Exactly the needed amount passes and one byte less, tried above, does not: the estimate is
    // an inclusive minimum.
    volume->setAvailableSpace(needed);
    EXPECT_NO_THROW(withVolume.requireSpace(exports, needed));
    EXPECT_EQ(withVolume.exportMemos(memos(), exports, exportDate).exported, 1);
    EXPECT_TRUE(QFileInfo(folder).isDir());
}

} // namespace
} // namespace brivalen
