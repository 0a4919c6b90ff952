// PROPFIND Depth 1 of a folder of 10,000 files on the local Apache WebDAV server: our request
// plus multistatus parsing, beside the curl tool fetching the same reply and xmllint --stream
// parsing it, in the same run.
#include "bench/BenchmarkFigures.h"
#include "bench/LocalNextcloudServer.h"
#include "core/net/WebDAVMultistatus.h"
#include "core/net/WebDAVMultistatusReply.h"
#include "core/net/WebDAVRequests.h"
#include "platform/net/CurlHTTPClient.h"

#include <QDir>
#include <QFile>
#include <QProcess>

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>

using namespace brivalen;

namespace {

// The number of files in the folder; a correct reply has one entry more, for the folder itself.
constexpr int fileCount = 10000;

// Holds the running server together with what the benchmarks share: the captured reply in memory
// and, on disk, that reply for xmllint and the request body for curl. The last three are empty
// until main fills them after start.
struct Server {
    bench::LocalNextcloudServer local;
    QString replyFile;
    QString bodyFile;
    QByteArray reply;

    bool start()
    {
        if (!local.start())
            return false;
        // The folder is filled directly on disk; Apache only reads it.
        const QString bench = local.davFolder() + QStringLiteral("/Bench");
        QDir().mkpath(bench);
        for (int i = 0; i < fileCount; ++i) {
            // Names are padded to five digits, so 42 becomes 00042. The space and the accented
            // letter have to be percent-encoded in the reply's hrefs, which makes them longer than
            // the plain names.
            QFile file(bench + QString::asprintf("/2025-03-01 mémo %05d.m4a", i));
            file.open(QIODevice::WriteOnly);
            file.write("audio");
        }
        return true;
    }

    WebDAVRequests requests() const { return local.requests(local.apacheURL()); }
    CurlHTTPClient::Policy policy() const { return local.policy(); }
};

Server *server = nullptr;

// The survey's request: the reply is scanned while it arrives.
void brivalenPropfindAndParse(benchmark::State &state)
{
    // Client and request are made once before the loop, so building them is not part of the
    // measured time.
    CurlHTTPClient client(server->policy());
    const HTTPRequest request = server->requests().propfind("/Bench", WebDAVRequests::Depth::one);
    for (auto _ : state) {
        const WebDAVMultistatusReply reply = WebDAVMultistatusReply::send(client, request);
        const WebDAVMultistatus parsed = reply.multistatus("/remote.php/dav/files/alice");
        // A PROPFIND with Depth 1 lists the folder as well as its members, hence 10,001 entries. A
        // shorter list would make the timing meaningless, so it is reported as an error.
        if (parsed.entries.size() != fileCount + 1)
            state.SkipWithError("wrong entry count");
        benchmark::DoNotOptimize(parsed);
    }
}

// The same with the whole body received first, then parsed.
void brivalenPropfindThenParse(benchmark::State &state)
{
    CurlHTTPClient client(server->policy());
    const HTTPRequest request = server->requests().propfind("/Bench", WebDAVRequests::Depth::one);
    for (auto _ : state) {
        // The complete body is in memory before parsing starts, so this run shows what scanning
        // during the transfer changes.
        const HTTPResponse response = client.send(request);
        const WebDAVMultistatus parsed =
            WebDAVMultistatusParser::parse(response.body, "/remote.php/dav/files/alice");
        if (parsed.entries.size() != fileCount + 1)
            state.SkipWithError("wrong entry count");
        benchmark::DoNotOptimize(parsed);
    }
}

void brivalenRequestOnly(benchmark::State &state)
{
    // Receives the same reply without parsing it, which leaves the cost of the transfer and is the
    // closest match to the curl tool.
    CurlHTTPClient client(server->policy());
    const HTTPRequest request = server->requests().propfind("/Bench", WebDAVRequests::Depth::one);
    for (auto _ : state)
        benchmark::DoNotOptimize(client.send(request));
}

void brivalenParseOnly(benchmark::State &state)
{
    // Parses the reply that main captured beforehand, so neither network nor server enters the
    // time.
    for (auto _ : state)
        benchmark::DoNotOptimize(
            WebDAVMultistatusParser::parse(server->reply, "/remote.php/dav/files/alice"));
    state.SetBytesProcessed(state.iterations() * server->reply.size());
}

// The scan alone when the reply comes in pieces of the size curl hands them over.
void brivalenStreamedParseOnly(benchmark::State &state)
{
    constexpr qsizetype piece = 16384;
    for (auto _ : state) {
        // The reader gathers state across append calls, so each pass needs a new one, and finish
        // comes after the last piece.
        WebDAVMultistatusReader reader;
        // The last piece is cut to the rest: 40,000 bytes would arrive as 16,384, 16,384 and
        // 7,232. Each slice is a view into the stored reply, so cutting it copies nothing.
        for (qsizetype at = 0; at < server->reply.size(); at += piece)
            reader.append(QByteArrayView(server->reply)
                              .sliced(at, std::min(piece, server->reply.size() - at)));
        benchmark::DoNotOptimize(reader.finish("/remote.php/dav/files/alice"));
    }
    state.SetBytesProcessed(state.iterations() * server->reply.size());
}

void curlToolPropfind(benchmark::State &state)
{
    // Built just for its URL and Authorization header, so that the tool asks for the same folder
    // with the same credentials as our client.
    const HTTPRequest request = server->requests().propfind("/Bench", WebDAVRequests::Depth::one);
    // The body is read from the file main wrote, and --data-binary sends it unchanged, where
    // --data would strip line breaks. The certificate option lets curl accept the local server,
    // and the output is discarded so that no disk write is timed.
    const QStringList arguments = {"-s",
                                   "-o",
                                   "/dev/null",
                                   "--cacert",
                                   server->local.rootCertificate(),
                                   "-X",
                                   "PROPFIND",
                                   "-H",
                                   "Depth: 1",
                                   "-H",
                                   "Content-Type: application/xml; charset=utf-8",
                                   "-H",
                                   "Authorization: " + request.headers.value("Authorization"),
                                   "--data-binary",
                                   "@" + server->bodyFile,
                                   urlText(request.url)};
    for (auto _ : state) {
        QProcess curl;
        // Each pass starts a new process with a new connection, so the figure includes that
        // start-up.
        curl.start("curl", arguments);
        curl.waitForFinished(60000);
    }
}

void xmllintStream(benchmark::State &state)
{
    for (auto _ : state) {
        QProcess xmllint;
        // With --stream the file is read without building a tree, and --noout suppresses printing.
        // Starting the process and reading the file are part of the time.
        xmllint.start("xmllint", {"--stream", "--noout", server->replyFile});
        xmllint.waitForFinished(60000);
    }
}

// Keeps the mean real time of each benchmark for the summary lines.
class Collector : public benchmark::ConsoleReporter {
public:
    // Keyed by the plain function name, without the suffixes the library adds for options such as
    // the minimum time, so main can look figures up by function.
    std::map<std::string, double> seconds;
    void ReportRuns(const std::vector<Run> &runs) override
    {
        // Aggregate rows such as mean or deviation are passed over. The adjusted time comes in the
        // unit the benchmark was registered with, here milliseconds, so 250 becomes 0.25 seconds.
        // With repetitions the last one stays.
        for (const Run &run : runs) {
            if (run.run_type == Run::RT_Iteration)
                seconds[run.run_name.function_name] = run.GetAdjustedRealTime() / 1e3;
        }
        // Hands the runs on to the base class, which prints the usual console table.
        ConsoleReporter::ReportRuns(runs);
    }
};

} // namespace

// The unit matters beyond display: Collector divides by 1,000 on the assumption of milliseconds,
// so another unit here would falsify the summary. Real time covers waiting for the server and for
// child processes.
BENCHMARK(brivalenPropfindAndParse)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(brivalenPropfindThenParse)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(brivalenRequestOnly)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(brivalenParseOnly)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(brivalenStreamedParseOnly)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(curlToolPropfind)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();
BENCHMARK(xmllintStream)->Unit(benchmark::kMillisecond)->MinTime(2)->UseRealTime();

int main(int argc, char **argv)
{
    benchmark::Initialize(&argc, argv);
    Server local;
    if (!local.start()) {
        std::fprintf(stderr, "the local WebDAV server did not start\n");
        return 1;
    }
    server = &local;
    const HTTPRequest request = local.requests().propfind("/Bench", WebDAVRequests::Depth::one);
    // Fetched once after the server is up and before any benchmark runs; the parsers and xmllint
    // all work on these same bytes.
    local.reply = CurlHTTPClient(local.policy()).send(request).body;
    local.replyFile = local.local.scratchPath("reply.xml");
    local.bodyFile = local.local.scratchPath("body.xml");
    for (const auto &[path, bytes] :
         {std::pair{local.replyFile, local.reply}, std::pair{local.bodyFile, request.body.data}}) {
        // The file closes at the end of each pass, so both are completely written before curl and
        // xmllint open them.
        QFile file(path);
        file.open(QIODevice::WriteOnly);
        file.write(bytes);
    }

    Collector collector;
    benchmark::RunSpecifiedBenchmarks(&collector);
    // Returns seconds. A name that was not run is inserted with 0, which is why the ratios below
    // first test their divisor.
    auto time = [&](const char *name) { return collector.seconds[name]; };
    std::printf("propfind_reply_bytes: %lld\n", static_cast<long long>(local.reply.size()));
    std::printf("brivalen_propfind_parse_ms: %.2f\n", time("brivalenPropfindAndParse") * 1e3);
    std::printf("brivalen_propfind_then_parse_ms: %.2f\n", time("brivalenPropfindThenParse") * 1e3);
    std::printf("brivalen_request_only_ms: %.2f\n", time("brivalenRequestOnly") * 1e3);
    std::printf("curl_tool_propfind_ms: %.2f\n", time("curlToolPropfind") * 1e3);
    std::printf("brivalen_parse_ms: %.2f\n", time("brivalenParseOnly") * 1e3);
    std::printf("xmllint_stream_ms: %.2f\n", time("xmllintStream") * 1e3);
    if (time("curlToolPropfind") > 0)
        std::printf("brivalen_vs_curl_ratio: %.2f\n",
                    time("brivalenPropfindAndParse") / time("curlToolPropfind"));
    if (time("xmllintStream") > 0)
        std::printf("parse_vs_xmllint_ratio: %.2f\n",
                    time("brivalenParseOnly") / time("xmllintStream"));
    // Sets two separate runs against each other: 30 ms of parsing beside 120 ms for request and
    // parsing gives 0.25. It is an estimate, since the combined run scans while data still
    // arrives.
    if (time("brivalenPropfindAndParse") > 0)
        std::printf("parse_share_of_total: %.2f\n",
                    time("brivalenParseOnly") / time("brivalenPropfindAndParse"));
    printFigure("propfind_request_and_parse", time("brivalenPropfindAndParse") * 1e3, "curl",
                time("curlToolPropfind") * 1e3);
    benchmark::Shutdown();
    return 0;
}
