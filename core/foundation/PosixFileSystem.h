/*
 * Implements the FileSystem interface without any data member, reporting failures as a
 * FileSystemError with the path and the errno value. A missing path is an answer rather than an
 * error for status(), as is an unreadable volume for availableSpace().
 */
#pragma once

#include "core/foundation/FileSystem.h"

namespace brivalen {

// The real file system, on POSIX calls: statx, renameat2(RENAME_NOREPLACE), O_EXCL creation,
// fsync of files and folders.
class PosixFileSystem final : public FileSystem {
public:
    // One stateless instance is enough for the whole process.
    static FileSystemPointer shared();

    std::optional<FileStatus> status(const QString &path) override;
    QByteArray readFile(const QString &path, qint64 maximumBytes = defaultReadLimit) override;
    QByteArray readFileNotLinked(const QString &path, qint64 maximumBytes) override;
    QByteArray readPrefix(const QString &path, qint64 count) override;
    void createFile(const QString &path, const QByteArray &bytes,
                    uint mode = defaultFileMode) override;
    void syncFolder(const QString &path) override;
    void createFolder(const QString &path, uint mode = defaultFolderMode) override;
    void setPermissions(const QString &path, uint mode) override;
    // Tries a rename first, then a hard link where the file system lacks that rename, then a
    // flushed copy across volumes; the source is unlinked last.
    void moveNoReplace(const QString &from, const QString &to) override;
    void moveReplacing(const QString &from, const QString &to) override;
    void removeFile(const QString &path) override;
    void removeEmptyFolder(const QString &path) override;
    QList<FolderEntry> list(const QString &folder, Hidden hidden = Hidden::include) override;
    std::optional<qint64> availableSpace(const QString &path) override;
    // Where realpath fails, resolves the parent and appends the last name, so a path not there yet
    // still gets an answer.
    QString resolvedPath(const QString &path) override;
    void copyFile(const QString &from, const QString &to, uint mode = defaultFileMode,
                  Flush flush = Flush::beforeReturning) override;
    void writeNewFile(const QString &path, const QByteArray &bytes, uint mode,
                      Flush flush) override;

private:
    // Checks the limit against the size at opening, then again if the file grows while being read.
    static QByteArray readOpened(const QString &path, qint64 maximumBytes, int openFlags);
};

} // namespace brivalen
