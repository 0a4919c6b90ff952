#pragma once

namespace brivalen::test {

// How long a test waits for what it expects before it counts it as never coming. A busy machine
// can hold a step back for tens of seconds; this is far beyond that and still well inside the time
// each test process is given, so a test passes or fails on what happens, not on how fast.
inline constexpr int waitLimitMs = 120000;

// How long a test waits for a step that neither a server nor a large amount of work holds (a few
// small files read on this machine, a quit, which aims at two seconds): far beyond what it takes
// on a busy machine, and short enough that such a step queued behind what never comes fails
// within seconds rather than at the long limit.
inline constexpr int shortWaitLimitMs = 15000;

} // namespace brivalen::test
