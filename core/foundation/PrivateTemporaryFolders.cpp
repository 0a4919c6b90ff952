/*
 * Finds a folder for temporary files that belongs to the current user and is closed to others,
 * first under XDG_RUNTIME_DIR, then in the user's cache on disk. An empty string means that no
 * such folder could be had, so callers must test for it before building a path.
 */
#include "core/foundation/PrivateTemporaryFolders.h"

#include "core/foundation/PosixFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace brivalen {

bool makeOwnerOnlyFolder(const QString &folder)
{
    if (folder.isEmpty())
        return false;
    try {
        PosixFileSystem().createFolders(QFileInfo(folder).absoluteFilePath(), 0700);
    } catch (const FileSystemError &) {
        return false;
    }
    struct stat info {};
    const QByteArray path = QFile::encodeName(folder);
    // lstat does not follow a link, so a link in the folder's place is refused even when it leads
    // to a folder of this user.
    if (::lstat(path.constData(), &info) != 0 || !S_ISDIR(info.st_mode) ||
        info.st_uid != ::geteuid())
        return false;
    // A folder that existed before may have wider permissions; they are narrowed here.
    return ::chmod(path.constData(), 0700) == 0;
}

QString privateTemporaryRoot()
{
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    if (!runtime.isEmpty() && QDir::isAbsolutePath(runtime) && QFileInfo::exists(runtime)) {
        const QString root = runtime + QStringLiteral("/brivalen");
        if (makeOwnerOnlyFolder(root))
            return root;
    }
    return privateDiskTemporaryRoot();
}

QString privateDiskTemporaryRoot()
{
    const QString cache = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
    if (cache.isEmpty() || !QDir::isAbsolutePath(cache))
        return {};
    const QString root = cache + QStringLiteral("/brivalen/tmp");
    return makeOwnerOnlyFolder(root) ? root : QString();
}

// Only composes the path: the named folder itself is not created.
QString privateTemporaryFolder(const QString &name)
{
    const QString root = privateTemporaryRoot();
    return root.isEmpty() ? QString() : root + QLatin1Char('/') + name;
}

} // namespace brivalen
