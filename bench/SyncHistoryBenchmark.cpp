// Adding one record to a sync history that already holds 500 (read, decode, prepend, trim to 500,
// encode, atomic rewrite) with FileSyncJournal::record, beside python3's json module doing the
// same work on a copy of the same file in the same run: read, loads, insert, trim, dumps with
// sorted keys and no spaces, then a temporary file flushed to the disk, renamed over the old one
// and the folder flushed.
#include "bench/BenchmarkFigures.h"
#include "core/sync/FileSyncJournal.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cstdio>

using namespace brivalen;

namespace {

// The python script trims to its own literal 500, and the record benchmark checks against
// FileSyncJournal::limit; the three must agree for both sides to do the same work.
constexpr int storedRecords = 500;
// Passed to the script, which runs each of its three loops this many times and divides by it to
// get a mean.
constexpr int peerRounds = 400;

// Both paths are set in main before the benchmarks run. The record benchmark rewrites ourFile, and
// the decode and encode benchmarks read what it left.
QString ourFile;
QString peerFile;

// Builds a record whose contents follow from its number, apart from the random UUIDs, so that the
// history mixes plain, anomalous, failed and checked runs. Number 350, for instance, is divisible
// by 7 and by 50 but not by 11: it has two anomalies and an integrity report, and no failure.
SyncJournalEntry sampleEntry(int number)
{
    // Records start 15 minutes apart, so a higher number is a later run: number 1 starts at 08:15
    // on 1 January 2025. The cast makes the multiplication 64-bit.
    const QDateTime start =
        QDateTime(QDate(2025, 1, 1), QTime(8, 0), Qt::UTC).addSecs(qint64(number) * 900);
    SyncOutcome outcome;
    outcome.uploadedJournalEntries = number % 3;
    outcome.requestCount = 12 + number % 40;
    if (number % 7 == 0) {
        outcome.anomalies = {SyncAnomaly::actionFailed("Refusé", 423),
                             SyncAnomaly::remoteLoss(
                                 *MemoID::validated(QStringLiteral("01KKNWXE00ABCDEFGHJKMNPQRS")))};
    }
    std::optional<SyncJournalEntry::Failure> failure;
    if (number % 11 == 0)
        failure = SyncJournalEntry::Failure::serverStatus(503);
    std::optional<SyncIntegrityReport> report;
    if (number % 50 == 0) {
        report = SyncIntegrityReport{};
        report->journalIntact = 120;
        report->journalMissing = {QUuid::createUuid()};
    }
    // A record holds either an outcome or a failure. Number 77 is divisible by both 7 and 11, so
    // its anomalies are dropped with the outcome and only the 503 remains.
    return SyncJournalEntry(
        QUuid::createUuid(), start, start.addSecs(14), SyncJournalEntry::Trigger::localChange,
        failure ? std::nullopt : std::optional(outcome), failure, number % 5, report);
}

void writeStoredHistory(const QString &path)
{
    QList<SyncJournalEntry> entries;
    // Counts down so that the newest record, number 500, comes first, the order that prepending
    // new ones keeps.
    for (int i = storedRecords; i >= 1; --i)
        entries.append(sampleEntry(i));
    // Opening does not create folders, so the parent must exist. The file is closed when the
    // function returns, which puts the bytes in place before main copies it.
    QFile file(path);
    file.open(QIODevice::WriteOnly);
    file.write(FileSyncJournal::encode(entries));
}

void BM_FileSyncJournalRecord(benchmark::State &state)
{
    const FileSyncJournal journal(ourFile);
    // Numbering goes on from the stored records, so the first one added is 501. The file is
    // already full, so each addition also drops the oldest record and the size of the work stays
    // level.
    int number = storedRecords;
    for (auto _ : state)
        journal.record(sampleEntry(++number));
    // Checked after the loop, outside the timing.
    if (journal.load().size() != FileSyncJournal::limit)
        state.SkipWithError("the history does not hold 500 records");
}

BENCHMARK(BM_FileSyncJournalRecord)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The two halves of the work without the file system, to tell them from the disk's flushes.
void BM_FileSyncJournalDecode(benchmark::State &state)
{
    QFile file(ourFile);
    file.open(QIODevice::ReadOnly);
    const QByteArray bytes = file.readAll();
    for (auto _ : state)
        benchmark::DoNotOptimize(FileSyncJournal::decode(bytes));
}

void BM_FileSyncJournalEncode(benchmark::State &state)
{
    QFile file(ourFile);
    file.open(QIODevice::ReadOnly);
    // Read and decoded once before the loop, so that only the encoding is timed.
    const QList<SyncJournalEntry> entries = FileSyncJournal::decode(file.readAll());
    for (auto _ : state)
        benchmark::DoNotOptimize(FileSyncJournal::encode(entries));
}

// Registered after the record benchmark, and the library runs them in that order by default, so
// both work on the history as it was rewritten there.
BENCHMARK(BM_FileSyncJournalDecode)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FileSyncJournalEncode)->Unit(benchmark::kMillisecond);

// The peer's times in milliseconds, measured inside python3 without its start-up: a whole record,
// then the decoding and the encoding alone.
struct PeerFigures {
    // The zeros also stand for text that does not parse as a number; main requires values above
    // zero before dividing by them.
    double record = 0;
    double decode = 0;
    double encode = 0;
};

// Runs the whole script in one python3 process, which times itself and prints three means on one
// line. The first loop rewrites peerFile; the other two work in memory on what it left. Gives
// nothing if the process fails or prints something else.
std::optional<PeerFigures> peerMilliseconds()
{
    static const char script[] = R"(
import json, os, sys, time, uuid
path, rounds = sys.argv[1], int(sys.argv[2])
folder = os.path.dirname(path)
def record(number):
    return {"anomalies": [], "downloaded": 0, "finishedAt": "2025-06-01T08:00:14Z",
            "id": str(uuid.uuid4()).upper(), "merged": 0, "movedToTrash": 0,
            "pending": number % 5, "removedFromServer": 0, "requests": 12 + number % 40,
            "startedAt": "2025-06-01T08:00:00Z", "trigger": "localChange",
            "uploaded": number % 3}
start = time.perf_counter()
for number in range(rounds):
    with open(path, "rb") as file:
        entries = json.loads(file.read())
    entries.insert(0, record(number))
    del entries[500:]
    data = json.dumps(entries, sort_keys=True, separators=(",", ":"),
                      ensure_ascii=False).encode("utf-8")
    temporary = os.path.join(folder, ".journal.json." + uuid.uuid4().hex)
    descriptor = os.open(temporary, os.O_WRONLY | os.O_CREAT | os.O_EXCL, 0o600)
    os.write(descriptor, data)
    os.fsync(descriptor)
    os.close(descriptor)
    os.replace(temporary, path)
    directory = os.open(folder, os.O_RDONLY)
    os.fsync(directory)
    os.close(directory)
whole = (time.perf_counter() - start) * 1000.0 / rounds
with open(path, "rb") as file:
    data = file.read()
start = time.perf_counter()
for number in range(rounds):
    entries = json.loads(data)
loads = (time.perf_counter() - start) * 1000.0 / rounds
start = time.perf_counter()
for number in range(rounds):
    json.dumps(entries, sort_keys=True, separators=(",", ":"), ensure_ascii=False).encode("utf-8")
dumps = (time.perf_counter() - start) * 1000.0 / rounds
print(whole, loads, dumps)
)";
    QProcess python;
    // With -c, sys.argv[0] is "-c" itself, so the script finds the path at index 1 and the rounds
    // at index 2.
    python.start(QStringLiteral("python3"), {QStringLiteral("-c"), QString::fromUtf8(script),
                                             peerFile, QString::number(peerRounds)});
    // Waits up to ten minutes. The wait also returns false if python3 could not be started, and
    // the exit code means something only once the process has finished.
    if (!python.waitForFinished(600000) || python.exitCode() != 0) {
        std::fprintf(stderr, "python3 failed: %s\n", python.readAllStandardError().constData());
        return std::nullopt;
    }
    const QList<QByteArray> values = python.readAllStandardOutput().trimmed().split(' ');
    // Guards the three indexed reads below.
    if (values.size() != 3)
        return std::nullopt;
    return PeerFigures{values[0].toDouble(), values[1].toDouble(), values[2].toDouble()};
}

} // namespace

int main(int argc, char **argv)
{
    QCoreApplication application(argc, argv);
    // Deleted with its contents when main returns. Each side has its own subfolder, so the
    // temporary files and folder flushes of one do not involve the other's.
    QTemporaryDir folder;
    ourFile = folder.filePath(QStringLiteral("ours/journal.json"));
    peerFile = folder.filePath(QStringLiteral("peer/journal.json"));
    QDir(folder.path()).mkpath(QStringLiteral("ours"));
    QDir(folder.path()).mkpath(QStringLiteral("peer"));
    writeStoredHistory(ourFile);
    // Copied before any benchmark rewrites ourFile, so both sides start from the same bytes.
    QFile::copy(ourFile, peerFile);

    benchmark::Initialize(&argc, argv);
    BenchmarkFigures figures;
    benchmark::RunSpecifiedBenchmarks(&figures);
    const std::optional<double> ours = figures.milliseconds("BM_FileSyncJournalRecord");
    const double decode = figures.milliseconds("BM_FileSyncJournalDecode").value_or(0);
    const double encode = figures.milliseconds("BM_FileSyncJournalEncode").value_or(0);
    // Runs after the benchmarks, so the two sides do not compete for the processor or the disk.
    const std::optional<PeerFigures> peer = peerMilliseconds();
    // The comparison is printed whole or left out, which also keeps the divisions away from zero.
    // A ratio below 1 means this code took less time: 1.5 ms against 3.0 ms gives 0.50.
    if (ours && peer && peer->record > 0 && peer->decode > 0 && peer->encode > 0) {
        std::printf("records: %d\n", storedRecords);
        std::printf("file_sync_journal_record_ms: %.3f\n", *ours);
        std::printf("python3_json_record_ms: %.3f\n", peer->record);
        std::printf("record_to_python3_ratio: %.2f\n", *ours / peer->record);
        std::printf("decode_ms: %.3f (python3 %.3f, ratio %.2f)\n", decode, peer->decode,
                    decode / peer->decode);
        std::printf("encode_ms: %.3f (python3 %.3f, ratio %.2f)\n", encode, peer->encode,
                    encode / peer->encode);
    }
    benchmark::Shutdown();
    return 0;
}
