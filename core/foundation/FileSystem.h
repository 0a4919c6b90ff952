#pragma once

#include "core/foundation/DescribedError.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>
#include <optional>

namespace brivalen {

// The steps of file access that the seam offers; a FaultInjectingFileSystem fails them by name.
enum class FileOperation {
    status,
    readFile,
    createFile,
    syncFolder,
    createFolder,
    setPermissions,
    moveNoReplace,
    moveReplacing,
    removeFile,
    removeEmptyFolder,
    list,
    availableSpace,
    resolvePath,
    copyFile,
};

// A failed file operation: the operation, the path concerned (the source of a move) and errno.
class FileSystemError : public DescribedError {
public:
    FileSystemError(FileOperation operation, QString path, int errorNumber);
    FileOperation operation() const { return m_operation; }
    const QString &path() const { return m_path; }
    int errorNumber() const { return m_errorNumber; }
    // French, for example "Impossible de lire « vault.json » : fichier ou dossier introuvable".
    QString description() const override;

private:
    FileOperation m_operation;
    QString m_path;
    int m_errorNumber;
};

// What lies at a path, seen without following a symbolic link.
enum class FileKind { regularFile, folder, link, other };

// The status of one path (lstat): kind, size in bytes, times (createdAt may be invalid when the
// file system keeps no birth time) and permission bits, and the exact facts that tell whether a
// file changed since it was last seen: its modification and status-change times in nanoseconds
// since 1970 and its inode number.
struct FileStatus {
    FileKind kind = FileKind::other;
    qint64 size = 0;
    QDateTime modifiedAt;
    QDateTime createdAt;
    uint permissions = 0;
    qint64 modifiedNanoseconds = 0;
    qint64 changedNanoseconds = 0;
    quint64 inode = 0;

    bool isRegularFile() const { return kind == FileKind::regularFile; }
    bool isFolder() const { return kind == FileKind::folder; }
    bool operator==(const FileStatus &) const = default;
};

// One entry of a folder listing, its kind seen without following links.
struct FolderEntry {
    QString name;
    FileKind kind = FileKind::other;

    bool isHidden() const { return name.startsWith(QLatin1Char('.')); }
    bool operator==(const FolderEntry &) const = default;
};

// The one seam through which stores touch files. Paths are absolute. Every operation either
// succeeds or throws FileSystemError and leaves nothing half done (a failed createFile leaves no
// file behind). Implementations: PosixFileSystem, and FaultInjectingFileSystem for tests.
class FileSystem {
public:
    // Everything Brivalen writes is its owner's alone unless a caller asks otherwise: files are
    // created 0600 and folders 0700.
    static constexpr uint defaultFileMode = 0600;
    static constexpr uint defaultFolderMode = 0700;
    // What is exported for the user to keep or hand on, in a place they chose: the permissions
    // the system gives any new file there (0666 for a file, 0777 for a folder, narrowed by the
    // process's creation mask), and never writable by others whatever the mask. Every writer of
    // an export takes its modes from here once, at its start.
    struct ExportModes {
        uint file = 0644;
        uint folder = 0755;
        bool operator==(const ExportModes &) const = default;
    };
    static ExportModes exportedModes();
    static constexpr qint64 defaultReadLimit = 64 * 1024 * 1024;

    enum class Hidden { include, skip };

    virtual ~FileSystem() = default;

    // The status of the path itself (a link is reported as a link); absent when nothing is there.
    virtual std::optional<FileStatus> status(const QString &path) = 0;
    // The whole content of a regular file (links followed); fails with EFBIG above maximumBytes
    // and with EISDIR or EINVAL when the path is a folder or not a regular file.
    virtual QByteArray readFile(const QString &path, qint64 maximumBytes = defaultReadLimit) = 0;
    // The same of a path whose last part is not a link: fails with ELOOP when it is one, and
    // with ENOENT when nothing is there. The default looks at the status first; implementations
    // find both from one opening.
    virtual QByteArray readFileNotLinked(const QString &path, qint64 maximumBytes);
    // The first bytes of a regular file (links followed), at most count of them; fewer when the
    // file is shorter. The default reads the file within count bytes' worth of limit or, for a
    // longer file, whole; implementations read only the prefix.
    virtual QByteArray readPrefix(const QString &path, qint64 count)
    {
        return readFile(path).left(count);
    }
    // Creates a new file that must not exist yet (exclusive) with exactly the given permission
    // bits (the process's creation mask does not narrow them), writes the bytes and flushes them
    // to the disk. On failure nothing is left at the path.
    virtual void createFile(const QString &path, const QByteArray &bytes,
                            uint mode = defaultFileMode) = 0;
    // Flushes a folder's entries (after a rename or a creation in it) to the disk.
    virtual void syncFolder(const QString &path) = 0;
    // Creates one folder with exactly the given permission bits; fails with EEXIST when anything
    // is already there.
    virtual void createFolder(const QString &path, uint mode = defaultFolderMode) = 0;
    virtual void setPermissions(const QString &path, uint mode) = 0;
    // Renames, failing with EEXIST when the target exists; never replaces anything. Across volumes
    // a regular file is copied (flushed) then the source removed.
    virtual void moveNoReplace(const QString &from, const QString &to) = 0;
    // Renames a regular file over an existing regular file (or to a free name) atomically.
    virtual void moveReplacing(const QString &from, const QString &to) = 0;
    // Removes a file or a link; refuses a folder (EISDIR).
    virtual void removeFile(const QString &path) = 0;
    virtual void removeEmptyFolder(const QString &path) = 0;
    // The entries of a folder, sorted by name; "." and ".." are never listed.
    virtual QList<FolderEntry> list(const QString &folder, Hidden hidden = Hidden::include) = 0;
    // Bytes available to the user on the volume holding the path; absent when unknown.
    virtual std::optional<qint64> availableSpace(const QString &path) = 0;
    // The path with every symbolic link of its existing part resolved; a missing tail is appended
    // as written. Never fails for a missing path.
    virtual QString resolvedPath(const QString &path) = 0;
    // How a new file reaches the disk: flushed before the call returns (what the stores need), or
    // left to the system's own write-back as any file copy is (copies for the user outside the
    // vault, such as exports).
    enum class Flush { beforeReturning, bySystem };
    // Copies a regular file (not a link) to a new file that must not exist yet (exclusive) with
    // exactly the given permission bits, inside the kernel where it can (the bytes never pass
    // through the process). On failure nothing is left at the target; an existing target fails
    // with EEXIST untouched.
    virtual void copyFile(const QString &from, const QString &to, uint mode = defaultFileMode,
                          Flush flush = Flush::beforeReturning) = 0;
    // createFile with the flush chosen; by default every new file is flushed.
    virtual void writeNewFile(const QString &path, const QByteArray &bytes, uint mode, Flush flush)
    {
        Q_UNUSED(flush);
        createFile(path, bytes, mode);
    }

    // Composite operations, built on the steps above (so a fault at any step shows).

    // True when anything (a link included) is at the path; false on any error.
    bool exists(const QString &path);
    // Writes to a hidden temporary file in the same folder, created with the mode, flushes it,
    // renames it over the target and flushes the folder: a reader sees the old or the new content,
    // never a mix, and the bytes are never in a file with wider permissions. Refuses a target that
    // is a folder or a link.
    void writeFileAtomically(const QString &path, const QByteArray &bytes,
                             uint mode = defaultFileMode);
    // Creates the folder and its missing parents, each with the mode; an existing folder (or link
    // to one) is fine and keeps its permissions.
    void createFolders(const QString &path, uint mode = defaultFolderMode);
    // Removes a folder with everything in it, never following links; a missing path is fine.
    void removeTree(const QString &path);
    // Where a sweep for interrupted atomic writes looks: the folder alone, or also every folder
    // below it whose name is not hidden.
    enum class Descent { none, visibleFolders };
    // Removes the hidden temporary files that writeFileAtomically leaves beside its target when
    // the process dies between creating and renaming them. Errors are passed over: a file that
    // stays is hidden and harmless. The caller holds whatever lock its writers hold, so that no
    // write in progress loses its temporary file.
    void removeInterruptedAtomicWrites(const QString &folder, Descent descent);
};

using FileSystemPointer = std::shared_ptr<FileSystem>;

// The absolute form of a path with "." and ".." segments and doubled slashes removed.
QString cleanedPath(const QString &path);

} // namespace brivalen
