// An edit that keeps 20 MiB of media writes only the small snapshot: bytes written by the edit,
// and its time beside the commit of a media-free entry in the same run, and beside one SHA-256
// of the kept payload file (the check an edit must make before it reuses the payload).
#include "core/journal/JournalEntryStore.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QDirIterator>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace brivalen;

namespace {

// Times three operations on one temporary vault: committing a text-only entry, editing the text of
// an entry with large media, and hashing the media file that the edit kept. The edit benchmark
// also measures how much the store grows and sets keptPayload, which the checksum benchmark reads,
// so it has to run first. Times per iteration go into a shared map, from which main prints the
// figures and their ratios.
QTemporaryDir *vault = nullptr;
std::shared_ptr<const ChecksumProvider> checksum;
std::map<std::string, double> secondsPerIteration;
qint64 bytesWrittenByEdit = 0;
QString keptPayload;

// Adds up the file sizes under entries, hidden files included, so files with a leading dot count
// as well. The difference between two calls is the net growth of the store.
qint64 storeBytes()
{
    qint64 total = 0;
    QDirIterator it(vault->path() + "/entries", QDir::Files | QDir::Hidden,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        total += QFileInfo(it.next()).size();
    return total;
}

// The photo takes 4 MiB and the attachment 16 MiB, which makes the 20 MiB that an edit has to
// keep.
JournalEntry::Fields mediaFields()
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC);
    fields.text = "Une page avec beaucoup de médias";
    QByteArray photo(4 * 1024 * 1024, 'p');
    photo[0] = char(0xFF);
    photo[1] = char(0xD8);
    photo[photo.size() - 2] = char(0xFF);
    photo[photo.size() - 1] = char(0xD9);
    fields.photo = photo;
    fields.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), "enregistrement.bin", QByteArray(16 * 1024 * 1024, 'a')}};
    return fields;
}

void BM_CommitMediaFreeEntry(benchmark::State &state)
{
    const JournalEntryStore store(vault->path(), checksum);
    QElapsedTimer timer;
    timer.start();
    int index = 0;
    for (auto _ : state) {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = QDateTime(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC);
        fields.text = QString("Entrée sans média %1").arg(++index);
        store.createEntry(fields);
    }
    // Later runs of the same benchmark overwrite this value, so the last run's average is the one
    // printed.
    secondsPerIteration["plain"] = timer.nsecsElapsed() / 1e9 / double(state.iterations());
}

void BM_EditKeepingTwentyMiBOfMedia(benchmark::State &state)
{
    const JournalEntryStore store(vault->path(), checksum);
    const auto fields = mediaFields();
    // The first commit, which has to store the media, happens before the loop and stays out of the
    // edit figures.
    JournalEntryFile file = store.createEntry(fields);
    // Photo and attachments are those already stored, attachment id included. The loop changes
    // nothing but the text.
    JournalEntryContent update{fields.text, fields.photo};
    update.attachments = fields.attachments;
    qint64 written = 0;
    qint64 elapsed = 0;
    int index = 0;
    for (auto _ : state) {
        update.text = QString("Texte modifié %1").arg(++index);
        // The store is measured before the timer starts and again after elapsed is taken, so
        // neither walk enters the printed edit time. The framework's own figure still includes
        // this first walk.
        const qint64 before = storeBytes();
        QElapsedTimer timer;
        timer.start();
        // The returned file replaces the old one, so each edit builds on the revision made by the
        // edit before it.
        file = store.updateEntry(file, update, QDateTime::currentDateTimeUtc());
        elapsed += timer.nsecsElapsed();
        state.PauseTiming();
        written += storeBytes() - before;
        state.ResumeTiming();
    }
    bytesWrittenByEdit = written / qint64(state.iterations());
    secondsPerIteration["edit"] = elapsed / 1e9 / double(state.iterations());
    // Needs an entry with media, since the optional digest is dereferenced directly. The path
    // comes from the last edited revision.
    keptPayload = store.mediaLocation(*store.mediaDigest(file));
}

void BM_ChecksumOfKeptPayload(benchmark::State &state)
{
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state)
        benchmark::DoNotOptimize(checksum->checksumOfFile(keptPayload));
    secondsPerIteration["checksum"] = timer.nsecsElapsed() / 1e9 / double(state.iterations());
}

BENCHMARK(BM_CommitMediaFreeEntry)->Unit(benchmark::kMillisecond);
// Ten edits of one entry, registered ahead of the checksum benchmark because that one needs the
// path set here.
BENCHMARK(BM_EditKeepingTwentyMiBOfMedia)->Unit(benchmark::kMillisecond)->Iterations(10);
BENCHMARK(BM_ChecksumOfKeptPayload)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    vault = &dir;
    checksum = std::make_shared<Sha256ChecksumProvider>();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    std::printf("journal_media_edit_bytes_written: %lld\n",
                static_cast<long long>(bytesWrittenByEdit));
    std::printf("journal_media_edit_ms: %.3f\n", secondsPerIteration["edit"] * 1e3);
    std::printf("journal_plain_commit_ms: %.3f\n", secondsPerIteration["plain"] * 1e3);
    // With 30 ms for the edit and 2 ms for the plain commit this prints 15.00.
    std::printf("journal_media_edit_ratio_to_plain_commit: %.2f\n",
                secondsPerIteration["edit"] / secondsPerIteration["plain"]);
    std::printf("journal_kept_payload_checksum_ms: %.3f\n", secondsPerIteration["checksum"] * 1e3);
    // A value near 1 means the edit costs about as much as hashing the kept payload once; the part
    // above 1 is the remaining work.
    std::printf("journal_media_edit_ratio_to_payload_checksum: %.2f\n",
                secondsPerIteration["edit"] / secondsPerIteration["checksum"]);
    return 0;
}
