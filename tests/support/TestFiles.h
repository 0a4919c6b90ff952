#pragma once

#include <QByteArray>
#include <QString>

namespace brivalen::test {

// Writes bytes to a file, creating its folders; fails the current test on error.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);

} // namespace brivalen::test
