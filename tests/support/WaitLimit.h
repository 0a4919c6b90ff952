#pragma once

namespace brivalen::test {

// How long a test waits for what it expects before it counts it as never coming. A busy machine
// can hold a step back for tens of seconds; this is far beyond that and still well inside the time
// each test process is given, so a test passes or fails on what happens, not on how fast.
inline constexpr int waitLimitMs = 120000;

} // namespace brivalen::test
