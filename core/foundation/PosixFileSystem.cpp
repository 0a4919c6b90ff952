#include "core/foundation/PosixFileSystem.h"

#include <QFile>
#include <QFileInfo>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <utility>

namespace brivalen {

namespace {

QByteArray native(const QString &path)
{
    return QFile::encodeName(path);
}

class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {
    }
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor &) = delete;
    Descriptor &operator=(const Descriptor &) = delete;
    int get() const { return m_fd; }
    int release() { return std::exchange(m_fd, -1); }
    // Closes now and reports the error of close (which may carry a delayed write error).
    int close()
    {
        const int result = ::close(m_fd);
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// Opens a regular file for reading; fails with EISDIR for a folder and EINVAL for anything else
// that is not a regular file. O_NONBLOCK keeps a named pipe from blocking the open; it changes
// nothing for files.
int openRegularFile(const QString &path, struct stat &fileStatus, int flags = 0)
{
    Descriptor file(::open(native(path).constData(), O_RDONLY | O_CLOEXEC | O_NONBLOCK | flags));
    if (file.get() < 0)
        throw FileSystemError(FileOperation::readFile, path, errno);
    if (::fstat(file.get(), &fileStatus) != 0)
        throw FileSystemError(FileOperation::readFile, path, errno);
    if (!S_ISREG(fileStatus.st_mode))
        throw FileSystemError(FileOperation::readFile, path,
                              S_ISDIR(fileStatus.st_mode) ? EISDIR : EINVAL);
    return file.release();
}

QDateTime fromTimestamp(const struct statx_timestamp &time)
{
    return QDateTime::fromMSecsSinceEpoch(qint64(time.tv_sec) * 1000 + time.tv_nsec / 1000000,
                                          Qt::UTC);
}

qint64 nanoseconds(const struct statx_timestamp &time)
{
    return qint64(time.tv_sec) * 1000000000 + time.tv_nsec;
}

FileKind kindOfMode(mode_t mode)
{
    if (S_ISREG(mode))
        return FileKind::regularFile;
    if (S_ISDIR(mode))
        return FileKind::folder;
    if (S_ISLNK(mode))
        return FileKind::link;
    return FileKind::other;
}

bool writeAll(int fd, const char *data, qint64 size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size_t(std::min<qint64>(size, 1 << 30)));
        if (written < 0) {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= written;
    }
    return true;
}

// Gives a file just created the exact permission bits, where the creation mask (or a folder's
// default access list) narrowed them; a file that has them already is left as it is, its inode
// not written again. False with errno set on failure.
bool giveExactMode(int fd, uint mode)
{
    struct stat created {};
    if (::fstat(fd, &created) != 0)
        return false;
    return (created.st_mode & 07777) == mode || ::fchmod(fd, mode) == 0;
}

// Copies what remains of one open file into another: in the kernel with copy_file_range, or
// through a bounded buffer where the two files' systems cannot do that. With a known size the
// kernel copy ends once that many bytes are across, without asking again for an end of file that
// a file which does not change would give anyway; an empty size, or a file found shorter, copies
// to the end. False with errno set on failure.
bool copyContents(int source, int target, qint64 knownSize = 0)
{
    bool inKernel = true;
    qint64 copied = 0;
    for (;;) {
        if (inKernel) {
            const ssize_t count =
                ::copy_file_range(source, nullptr, target, nullptr, size_t(1) << 30, 0);
            if (count > 0) {
                copied += count;
                if (knownSize > 0 && copied >= knownSize)
                    return true;
                continue;
            }
            if (count == 0)
                return true;
            if (errno == EINTR)
                continue;
            // Older kernels and some file systems refuse the call itself; nothing moved yet.
            if (copied == 0 && (errno == EXDEV || errno == ENOSYS || errno == EINVAL ||
                                errno == EOPNOTSUPP || errno == EBADF)) {
                inKernel = false;
                continue;
            }
            return false;
        }
        std::unique_ptr<char[]> block(new char[0x100000]);
        for (;;) {
            const ssize_t count = ::read(source, block.get(), 0x100000);
            if (count < 0) {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (count == 0)
                return true;
            if (!writeAll(target, block.get(), count))
                return false;
        }
    }
}

// Copies a regular file (never through a link) to a new file (exclusive), flushed unless the
// system may do it later; the copy is removed on failure. Errors name the operation and the side
// that failed.
void copyToNewFile(const QString &from, const QString &to, std::optional<uint> mode,
                   FileOperation operation,
                   FileSystem::Flush flush = FileSystem::Flush::beforeReturning)
{
    Descriptor source(::open(native(from).constData(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW));
    if (source.get() < 0)
        throw FileSystemError(operation, from, errno);
    struct stat sourceStatus {};
    if (::fstat(source.get(), &sourceStatus) != 0)
        throw FileSystemError(operation, from, errno);
    if (!S_ISREG(sourceStatus.st_mode))
        throw FileSystemError(operation, from,
                              operation == FileOperation::moveNoReplace ? EXDEV : EINVAL);
    const QByteArray target = native(to);
    Descriptor copy(::open(target.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC,
                           mode.value_or(sourceStatus.st_mode & 07777)));
    if (copy.get() < 0)
        throw FileSystemError(operation, to, errno);
    // A mode asked for is given exactly, as to a created file: the creation mask narrowed it.
    // A copy for the user stops at the size seen when it was opened; a move takes the file to
    // its end.
    const qint64 knownSize =
        operation == FileOperation::copyFile ? qint64(sourceStatus.st_size) : 0;
    if ((mode && !giveExactMode(copy.get(), *mode)) ||
        !copyContents(source.get(), copy.get(), knownSize) ||
        (flush == FileSystem::Flush::beforeReturning && ::fsync(copy.get()) != 0) ||
        copy.close() != 0) {
        const int error = errno;
        ::unlink(target.constData());
        throw FileSystemError(operation, operation == FileOperation::moveNoReplace ? from : to,
                              error);
    }
}

QString temporarySibling(const QString &path)
{
    return QFileInfo(path).absolutePath() + QStringLiteral("/.") + QFileInfo(path).fileName() +
           QStringLiteral(".") + QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) +
           QStringLiteral(".tmp");
}

} // namespace

FileSystemPointer PosixFileSystem::shared()
{
    static const FileSystemPointer instance = std::make_shared<PosixFileSystem>();
    return instance;
}

std::optional<FileStatus> PosixFileSystem::status(const QString &path)
{
    struct statx result {};
    if (::statx(AT_FDCWD, native(path).constData(), AT_SYMLINK_NOFOLLOW,
                STATX_BASIC_STATS | STATX_BTIME, &result) != 0) {
        if (errno == ENOENT || errno == ENOTDIR)
            return std::nullopt;
        throw FileSystemError(FileOperation::status, path, errno);
    }
    FileStatus status;
    status.kind = kindOfMode(result.stx_mode);
    status.size = qint64(result.stx_size);
    status.modifiedAt = fromTimestamp(result.stx_mtime);
    if (result.stx_mask & STATX_BTIME)
        status.createdAt = fromTimestamp(result.stx_btime);
    status.permissions = result.stx_mode & 07777;
    status.modifiedNanoseconds = nanoseconds(result.stx_mtime);
    status.changedNanoseconds = nanoseconds(result.stx_ctime);
    status.inode = result.stx_ino;
    return status;
}

QByteArray PosixFileSystem::readPrefix(const QString &path, qint64 count)
{
    struct stat fileStatus {};
    Descriptor file(openRegularFile(path, fileStatus));
    QByteArray bytes;
    bytes.resize(qsizetype(std::max<qint64>(0, count)));
    qint64 filled = 0;
    while (filled < bytes.size()) {
        const ssize_t read =
            ::read(file.get(), bytes.data() + filled, size_t(bytes.size() - filled));
        if (read < 0 && errno == EINTR)
            continue;
        if (read < 0)
            throw FileSystemError(FileOperation::readFile, path, errno);
        if (read == 0)
            break;
        filled += read;
    }
    bytes.truncate(qsizetype(filled));
    return bytes;
}

QByteArray PosixFileSystem::readFile(const QString &path, qint64 maximumBytes)
{
    return readOpened(path, maximumBytes, 0);
}

QByteArray PosixFileSystem::readFileNotLinked(const QString &path, qint64 maximumBytes)
{
    return readOpened(path, maximumBytes, O_NOFOLLOW);
}

QByteArray PosixFileSystem::readOpened(const QString &path, qint64 maximumBytes, int openFlags)
{
    struct stat fileStatus {};
    Descriptor file(openRegularFile(path, fileStatus, openFlags));
    if (fileStatus.st_size > maximumBytes)
        throw FileSystemError(FileOperation::readFile, path, EFBIG);

    // One read, retried when a signal interrupts it.
    const auto readSome = [&](char *into, size_t size) {
        for (;;) {
            const ssize_t count = ::read(file.get(), into, size);
            if (count >= 0)
                return count;
            if (errno != EINTR)
                throw FileSystemError(FileOperation::readFile, path, errno);
        }
    };
    QByteArray bytes;
    bytes.resize(qsizetype(fileStatus.st_size));
    qint64 filled = 0;
    while (filled < bytes.size()) {
        const ssize_t count = readSome(bytes.data() + filled, size_t(bytes.size() - filled));
        if (count == 0)
            break;
        filled += count;
    }
    if (filled < bytes.size()) {
        bytes.resize(qsizetype(filled));
        return bytes;
    }
    // The file may have grown since fstat: read on, within the limit. The buffer grows only then,
    // so that the bytes of a file read whole take no more room than the file.
    char more[16384];
    for (;;) {
        const ssize_t count = readSome(more, sizeof more);
        if (count == 0)
            break;
        if (filled + count > maximumBytes)
            throw FileSystemError(FileOperation::readFile, path, EFBIG);
        bytes.append(more, qsizetype(count));
        filled += count;
    }
    if (bytes.capacity() > bytes.size())
        bytes.squeeze();
    return bytes;
}

void PosixFileSystem::createFile(const QString &path, const QByteArray &bytes, uint mode)
{
    writeNewFile(path, bytes, mode, Flush::beforeReturning);
}

void PosixFileSystem::writeNewFile(const QString &path, const QByteArray &bytes, uint mode,
                                   Flush flush)
{
    const QByteArray name = native(path);
    Descriptor file(::open(name.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, mode));
    if (file.get() < 0)
        throw FileSystemError(FileOperation::createFile, path, errno);
    // The creation mask may have narrowed the mode; no byte is written before it is exact.
    if (!giveExactMode(file.get(), mode) ||
        !writeAll(file.get(), bytes.constData(), bytes.size()) ||
        (flush == Flush::beforeReturning && ::fsync(file.get()) != 0) || file.close() != 0) {
        const int error = errno;
        ::unlink(name.constData());
        throw FileSystemError(FileOperation::createFile, path, error);
    }
}

void PosixFileSystem::syncFolder(const QString &path)
{
    Descriptor folder(::open(native(path).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (folder.get() < 0)
        throw FileSystemError(FileOperation::syncFolder, path, errno);
    // Some file systems cannot flush a folder (EINVAL); their entries are then as safe as it gets.
    if (::fsync(folder.get()) != 0 && errno != EINVAL && errno != EROFS)
        throw FileSystemError(FileOperation::syncFolder, path, errno);
}

void PosixFileSystem::createFolder(const QString &path, uint mode)
{
    const QByteArray name = native(path);
    if (::mkdir(name.constData(), mode) != 0)
        throw FileSystemError(FileOperation::createFolder, path, errno);
    // The creation mask may have narrowed the mode (a folder its owner cannot write in).
    if (::chmod(name.constData(), mode) != 0) {
        const int error = errno;
        ::rmdir(name.constData());
        throw FileSystemError(FileOperation::createFolder, path, error);
    }
}

void PosixFileSystem::setPermissions(const QString &path, uint mode)
{
    if (::chmod(native(path).constData(), mode) != 0)
        throw FileSystemError(FileOperation::setPermissions, path, errno);
}

void PosixFileSystem::moveNoReplace(const QString &from, const QString &to)
{
    const QByteArray source = native(from);
    const QByteArray target = native(to);
    if (::renameat2(AT_FDCWD, source.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) ==
        0)
        return;
    const int error = errno;
    if (error == EINVAL || error == ENOSYS) {
        // The file system cannot refuse a replacement by itself: a hard link can.
        const auto sourceStatus = status(from);
        if (!sourceStatus)
            throw FileSystemError(FileOperation::moveNoReplace, from, ENOENT);
        if (sourceStatus->isFolder())
            throw FileSystemError(FileOperation::moveNoReplace, from, error);
        if (::link(source.constData(), target.constData()) != 0)
            throw FileSystemError(FileOperation::moveNoReplace, from, errno);
        if (::unlink(source.constData()) != 0) {
            const int unlinkError = errno;
            ::unlink(target.constData());
            throw FileSystemError(FileOperation::moveNoReplace, from, unlinkError);
        }
        return;
    }
    if (error != EXDEV)
        throw FileSystemError(FileOperation::moveNoReplace, from, error);

    // Across volumes: copy beside the target, put it in place without replacing, drop the source.
    const QString temporary = temporarySibling(to);
    copyToNewFile(from, temporary, std::nullopt, FileOperation::moveNoReplace);
    const QByteArray staged = native(temporary);
    if (::renameat2(AT_FDCWD, staged.constData(), AT_FDCWD, target.constData(), RENAME_NOREPLACE) !=
        0) {
        const int renameError = errno;
        ::unlink(staged.constData());
        throw FileSystemError(FileOperation::moveNoReplace, from, renameError);
    }
    syncFolder(QFileInfo(to).absolutePath());
    if (::unlink(source.constData()) != 0)
        throw FileSystemError(FileOperation::removeFile, from, errno);
}

void PosixFileSystem::moveReplacing(const QString &from, const QString &to)
{
    const auto sourceStatus = status(from);
    if (!sourceStatus)
        throw FileSystemError(FileOperation::moveReplacing, from, ENOENT);
    if (sourceStatus->isFolder())
        throw FileSystemError(FileOperation::moveReplacing, from, EISDIR);
    const QByteArray source = native(from);
    const QByteArray target = native(to);
    if (::rename(source.constData(), target.constData()) == 0)
        return;
    const int error = errno;
    if (error != EXDEV)
        throw FileSystemError(FileOperation::moveReplacing, from, error);
    const QString temporary = temporarySibling(to);
    copyToNewFile(from, temporary, std::nullopt, FileOperation::moveNoReplace);
    const QByteArray staged = native(temporary);
    if (::rename(staged.constData(), target.constData()) != 0) {
        const int renameError = errno;
        ::unlink(staged.constData());
        throw FileSystemError(FileOperation::moveReplacing, from, renameError);
    }
    syncFolder(QFileInfo(to).absolutePath());
    if (::unlink(source.constData()) != 0)
        throw FileSystemError(FileOperation::removeFile, from, errno);
}

void PosixFileSystem::removeFile(const QString &path)
{
    // unlink refuses folders on Linux (EISDIR); check first so every system says the same.
    const auto current = status(path);
    if (current && current->isFolder())
        throw FileSystemError(FileOperation::removeFile, path, EISDIR);
    if (::unlink(native(path).constData()) != 0)
        throw FileSystemError(FileOperation::removeFile, path, errno);
}

void PosixFileSystem::removeEmptyFolder(const QString &path)
{
    if (::rmdir(native(path).constData()) != 0)
        throw FileSystemError(FileOperation::removeEmptyFolder, path, errno);
}

QList<FolderEntry> PosixFileSystem::list(const QString &folder, Hidden hidden)
{
    const QByteArray name = native(folder);
    std::unique_ptr<DIR, int (*)(DIR *)> directory(::opendir(name.constData()), &::closedir);
    if (!directory)
        throw FileSystemError(FileOperation::list, folder, errno);
    QList<FolderEntry> entries;
    for (;;) {
        errno = 0;
        const dirent *entry = ::readdir(directory.get());
        if (!entry) {
            if (errno != 0)
                throw FileSystemError(FileOperation::list, folder, errno);
            break;
        }
        const char *entryName = entry->d_name;
        if (entryName[0] == '.' &&
            (entryName[1] == 0 || (entryName[1] == '.' && entryName[2] == 0)))
            continue;
        if (hidden == Hidden::skip && entryName[0] == '.')
            continue;
        FolderEntry item{QFile::decodeName(entryName), FileKind::other};
        switch (entry->d_type) {
        case DT_REG:
            item.kind = FileKind::regularFile;
            break;
        case DT_DIR:
            item.kind = FileKind::folder;
            break;
        case DT_LNK:
            item.kind = FileKind::link;
            break;
        case DT_UNKNOWN: {
            struct stat entryStatus {};
            if (::fstatat(::dirfd(directory.get()), entryName, &entryStatus, AT_SYMLINK_NOFOLLOW) ==
                0)
                item.kind = kindOfMode(entryStatus.st_mode);
            break;
        }
        default:
            break;
        }
        entries.append(std::move(item));
    }
    std::sort(entries.begin(), entries.end(),
              [](const FolderEntry &a, const FolderEntry &b) { return a.name < b.name; });
    return entries;
}

std::optional<qint64> PosixFileSystem::availableSpace(const QString &path)
{
    struct statvfs volume {};
    if (::statvfs(native(path).constData(), &volume) != 0)
        return std::nullopt;
    return qint64(volume.f_bavail) * qint64(volume.f_frsize);
}

void PosixFileSystem::copyFile(const QString &from, const QString &to, uint mode, Flush flush)
{
    copyToNewFile(from, to, mode, FileOperation::copyFile, flush);
}

QString PosixFileSystem::resolvedPath(const QString &path)
{
    const QString clean = cleanedPath(path);
    std::unique_ptr<char, void (*)(void *)> resolved(::realpath(native(clean).constData(), nullptr),
                                                     &::free);
    if (resolved)
        return QFile::decodeName(resolved.get());
    if (clean == QLatin1String("/"))
        return clean;
    const QFileInfo info(clean);
    const QString parent = resolvedPath(info.absolutePath());
    return (parent == QLatin1String("/") ? QString() : parent) + QLatin1Char('/') + info.fileName();
}

} // namespace brivalen
