#pragma once

#include <QString>

namespace brivalen::test {

// The private folders that every application test runs in: settings, data and runtime folders
// point into one temporary folder for the whole test program.
QString shellTestRoot();
// Removes every application setting (the onboarding counts as done) and restores the default
// language and display.
void resetShellState();

} // namespace brivalen::test
