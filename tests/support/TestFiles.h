#pragma once

#include <QByteArray>
#include <QString>

namespace brivalen::test {

// Writes bytes to a file, creating its folders; fails the current test on error.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
// Copies a folder's whole content (hidden entries too) into another, keeping every file's and
// folder's permissions; fails the current test on error.
void copyTree(const QString &from, const QString &to);

} // namespace brivalen::test
