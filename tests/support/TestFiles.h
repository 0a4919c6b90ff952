#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace brivalen::test {

// Writes bytes to a file, creating its folders; fails the current test on error.
void writeFile(const QString &path, const QByteArray &bytes);
QByteArray readFile(const QString &path);
// Copies a folder's whole content (hidden entries too) into another, keeping every file's and
// folder's permissions; fails the current test on error.
void copyTree(const QString &from, const QString &to);
// The folder itself and everything below it (links not followed) whose permissions are not the
// given ones, each as "<path relative to the folder> <octal mode>" ("." for the folder).
QStringList entriesWithOtherModes(const QString &folder, uint fileMode, uint folderMode);

} // namespace brivalen::test
