#pragma once

#include "core/foundation/FileSystem.h"

#include <QMutex>

#include <functional>

#include <cerrno>

namespace brivalen {

// A FileSystem for tests: forwards to another one and fails chosen steps. A fault names the
// operation, a text that the path (or either path of a move) must contain, the error number, how
// many matching calls pass first and how many then fail (-1: every one). Every call is recorded,
// a creation with the mode it asked for.
class FaultInjectingFileSystem final : public FileSystem {
public:
    struct Fault {
        FileOperation operation = FileOperation::createFile;
        QString pathContains; // empty: any path
        int errorNumber = EIO;
        int passFirst = 0;
        int failures = 1;
    };
    struct Call {
        FileOperation operation;
        QString path;
        QString target; // the destination of a move, else empty
        // The permission bits a file or folder was created with (createFile, createFolder).
        std::optional<uint> mode = {};
        bool operator==(const Call &) const = default;
    };

    explicit FaultInjectingFileSystem(FileSystemPointer inner);

    void inject(const Fault &fault);
    void failOn(FileOperation operation, const QString &pathContains = {}, int errorNumber = EIO);
    void clearFaults();
    QList<Call> calls() const;
    // The creations among the calls (createFile and createFolder), in order.
    QList<Call> creations() const;
    void clearCalls();
    // Answers availableSpace with this value (absent: unknown) instead of the inner one's.
    void setAvailableSpace(std::optional<qint64> bytes);
    // Called with each call before it runs, on the calling thread.
    void setObserver(std::function<void(const Call &)> observer);

    std::optional<FileStatus> status(const QString &path) override;
    QByteArray readFile(const QString &path, qint64 maximumBytes = defaultReadLimit) override;
    QByteArray readPrefix(const QString &path, qint64 count) override;
    void createFile(const QString &path, const QByteArray &bytes,
                    uint mode = defaultFileMode) override;
    void syncFolder(const QString &path) override;
    void createFolder(const QString &path, uint mode = defaultFolderMode) override;
    void setPermissions(const QString &path, uint mode) override;
    void moveNoReplace(const QString &from, const QString &to) override;
    void moveReplacing(const QString &from, const QString &to) override;
    void removeFile(const QString &path) override;
    void removeEmptyFolder(const QString &path) override;
    QList<FolderEntry> list(const QString &folder, Hidden hidden = Hidden::include) override;
    std::optional<qint64> availableSpace(const QString &path) override;
    QString resolvedPath(const QString &path) override;
    void copyFile(const QString &from, const QString &to, uint mode = defaultFileMode,
                  Flush flush = Flush::beforeReturning) override;
    void writeNewFile(const QString &path, const QByteArray &bytes, uint mode,
                      Flush flush) override;

private:
    void enter(FileOperation operation, const QString &path, const QString &target = {},
               std::optional<uint> mode = {});

    FileSystemPointer m_inner;
    mutable QMutex m_mutex;
    QList<Fault> m_faults;
    QList<Call> m_calls;
    std::optional<std::optional<qint64>> m_availableSpace;
    std::function<void(const Call &)> m_observer;
};

} // namespace brivalen
