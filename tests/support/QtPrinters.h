#pragma once

#include <QString>

#include <ostream>

// Lets GoogleTest print QString values readably in failure messages: every test file is compiled
// with it (tests/CMakeLists.txt), so that one printer serves each executable.
inline void PrintTo(const QString &text, std::ostream *out)
{
    *out << '"' << text.toStdString() << '"';
}
