// The journal store's listing of 10,000 revisions (5,000 entries, two revisions each) and the
// current revisions of those 5,000 entries (headers only), each beside a plain recursive walk of
// the same tree in the same run.
#include "core/journal/JournalEntryStore.h"
#include "hashing/Sha256ChecksumProvider.h"

#include <QDir>
#include <QDirIterator>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>
#include <QTimeZone>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace brivalen;

namespace {

// Fills a temporary vault with two revisions of each entry, then times a plain directory walk, the
// store's listing and its selection of current revisions. main sets the vault and checksum globals
// and calls buildStore before any benchmark runs. Each benchmark leaves its seconds per iteration
// in a map through record, and main turns these into a time per revision and a ratio to the walk.
constexpr int entryCount = 5000;
QTemporaryDir *vault = nullptr;
std::shared_ptr<const ChecksumProvider> checksum;
std::map<std::string, double> secondsPerIteration;

// Writes the file directly instead of committing through the store. The name joins the entry's id
// and the digest of exactly the bytes written, so both must come from the same encoding. A short
// write aborts, since an incomplete tree would distort the figures.
void writeRevision(const JournalEntry &entry)
{
    const QByteArray bytes = entry.encoded();
    const QString folder = vault->path() + "/entries/" + entry.directoryPath();
    QDir().mkpath(folder);
    QFile file(folder + "/" + JournalEntryFile::uuidText(entry.id) + "." +
               checksum->checksumOfData(bytes) + ".entry");
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        std::abort();
}

void buildStore()
{
    const QDateTime created(QDate(2024, 1, 1), QTime(9, 0), Qt::UTC);
    for (int index = 0; index < entryCount; ++index) {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        // One entry per minute: the last, index 4999, falls on 4 January at 20:19.
        fields.createdAt = created.addSecs(index * 60);
        fields.text = QString("Entrée %1 du journal, avec quelques phrases de texte.").arg(index);
        fields.document = JournalDocument{JournalDocument::Kind::journal, {}, std::nullopt};
        const JournalEntry first = JournalEntry::make(fields);
        writeRevision(first);
        const QByteArray bytes = first.encoded();
        // The same fields are reused, so id and creation time stay equal and the result is a
        // second revision of the same entry, not a new one.
        fields.text += " Modifiée.";
        fields.updatedAt = created.addDays(1);
        // Must spell the name writeRevision gave the first revision, which relies on encoded()
        // returning the same bytes on both calls.
        fields.supersedes = QStringList{JournalEntryFile::uuidText(first.id) + "." +
                                        checksum->checksumOfData(bytes) + ".entry"};
        writeRevision(JournalEntry::make(fields));
    }
}

JournalEntryStore store()
{
    return JournalEntryStore(vault->path(), checksum);
}

// Call it after the loop, when the iteration count is final. The framework may run a benchmark
// several times while it looks for a suitable count, and each run overwrites the last, so the
// final run's value remains.
void record(benchmark::State &state, const std::string &name, double seconds)
{
    secondsPerIteration[name] = seconds / double(state.iterations());
}

void BM_JournalContents(benchmark::State &state)
{
    const auto s = store();
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        const auto contents = s.contents();
        // Both revisions of each entry must be listed, 10,000 files in all.
        if (contents.files.size() != 2 * entryCount)
            state.SkipWithError("wrong count");
    }
    record(state, "contents", timer.nsecsElapsed() / 1e9);
}

void BM_PlainDirectoryWalk(benchmark::State &state)
{
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        int count = 0;
        QDirIterator it(vault->path() + "/entries", QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            it.next();
            ++count;
        }
        benchmark::DoNotOptimize(count);
    }
    record(state, "walk", timer.nsecsElapsed() / 1e9);
}

void BM_JournalCurrentRevisions(benchmark::State &state)
{
    const auto s = store();
    // Listed before the timer starts, so the figure covers the choice of revisions and not the
    // listing it works on.
    const auto files = s.contents().files;
    QElapsedTimer timer;
    timer.start();
    for (auto _ : state) {
        const auto current = s.currentRevisions(files);
        // One revision per entry must remain, 5,000 of the 10,000 passed in.
        if (current.size() != entryCount)
            state.SkipWithError("wrong count");
    }
    record(state, "currentRevisions", timer.nsecsElapsed() / 1e9);
}

BENCHMARK(BM_PlainDirectoryWalk)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalContents)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_JournalCurrentRevisions)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

int main(int argc, char **argv)
{
    QTemporaryDir dir;
    vault = &dir;
    checksum = std::make_shared<Sha256ChecksumProvider>();
    buildStore();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    const double walk = secondsPerIteration["walk"];
    const double contents = secondsPerIteration["contents"];
    const double current = secondsPerIteration["currentRevisions"];
    // Seconds become microseconds per file: 0.05 s for a listing is 50,000 µs over 10,000
    // revisions, or 5.000.
    std::printf("journal_contents_us_per_revision: %.3f\n", contents * 1e6 / (2 * entryCount));
    std::printf("journal_contents_ratio_to_walk: %.2f\n", contents / walk);
    // Divided by the 10,000 revisions examined, not by the 5,000 returned, so it compares directly
    // with the listing figure.
    std::printf("journal_current_revisions_us_per_revision: %.3f\n",
                current * 1e6 / (2 * entryCount));
    std::printf("journal_current_revisions_ratio_to_walk: %.2f\n", current / walk);
    return 0;
}
