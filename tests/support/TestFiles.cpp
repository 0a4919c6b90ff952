#include "tests/support/TestFiles.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace brivalen::test {

void writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
        ADD_FAILURE() << "cannot write " << path.toStdString();
        return;
    }
    file.write(bytes);
}

QByteArray readFile(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "cannot read " << path.toStdString();
        return {};
    }
    return file.readAll();
}

void copyTree(const QString &from, const QString &to)
{
    QDir().mkpath(to);
    QFile::setPermissions(to, QFileInfo(from).permissions());
    const QFileInfoList entries = QDir(from).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
    for (const QFileInfo &entry : entries) {
        const QString target = to + QLatin1Char('/') + entry.fileName();
        if (entry.isDir() && !entry.isSymLink())
            copyTree(entry.filePath(), target);
        else if (!QFile::copy(entry.filePath(), target))
            ADD_FAILURE() << "cannot copy " << entry.filePath().toStdString();
    }
}

QStringList entriesWithOtherModes(const QString &folder, uint fileMode, uint folderMode)
{
    QStringList wrong;
    const auto check = [&](const QString &path) {
        struct stat info {};
        if (::lstat(QFile::encodeName(path).constData(), &info) != 0) {
            wrong.append(QDir(folder).relativeFilePath(path) + QStringLiteral(" missing"));
            return;
        }
        if (S_ISLNK(info.st_mode))
            return;
        const uint mode = info.st_mode & 07777;
        if (mode != (S_ISDIR(info.st_mode) ? folderMode : fileMode))
            wrong.append(QDir(folder).relativeFilePath(path) + QLatin1Char(' ') +
                         QString::number(mode, 8));
    };
    check(folder);
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        check(it.next());
    wrong.sort();
    return wrong;
}

} // namespace brivalen::test
