#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace brivalen {

// The usual console report, keeping the real time per iteration of every benchmark run by name so
// that a program can print its figures once everything has run.
class BenchmarkFigures : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &run : runs)
            m_seconds[run.benchmark_name()] =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit);
    }

    // The time in seconds of the first benchmark, in name order, whose name begins with the
    // prefix; none when no such benchmark ran.
    std::optional<double> seconds(const std::string &prefix) const
    {
        for (const auto &[name, value] : m_seconds) {
            if (name.rfind(prefix, 0) == 0)
                return value;
        }
        return std::nullopt;
    }

    std::optional<double> milliseconds(const std::string &prefix) const
    {
        const std::optional<double> value = seconds(prefix);
        if (!value)
            return std::nullopt;
        return *value * 1e3;
    }

    // The time of one benchmark over a peer's, both found as seconds() finds them; 0 when
    // either did not run.
    double ratio(const std::string &ours, const std::string &peer) const
    {
        const std::optional<double> a = seconds(ours);
        const std::optional<double> b = seconds(peer);
        return a && b && *b > 0 ? *a / *b : 0.0;
    }

private:
    std::map<std::string, double> m_seconds;
};

// The one line of a figure that the issue tracker reads: our time, the peer's time measured in
// the same run, and ours over the peer's (below 1: we are faster).
inline void printFigure(const char *figure, double oursMs, const char *peer, double peerMs)
{
    std::printf("figure %s: ours %.3f ms, %s %.3f ms, ratio %.3f\n", figure, oursMs, peer, peerMs,
                oursMs > 0 && peerMs > 0 ? oursMs / peerMs : -1.0);
}

} // namespace brivalen
