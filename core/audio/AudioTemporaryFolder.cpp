/*
 * Turns folder names into paths under two private roots, creating folders owner-only and deleting
 * them recursively; an empty string tells the caller that no folder could be had.
 */
#include "core/audio/AudioTemporaryFolder.h"

#include "core/foundation/PrivateTemporaryFolders.h"

#include <QDir>

namespace brivalen::AudioTemporaryFolder {

QString root()
{
    return privateTemporaryRoot();
}

QString folder(const QString &name)
{
    if (name.isEmpty())
        return root();
    const QString path = privateTemporaryFolder(name);
    return makeOwnerOnlyFolder(path) ? path : QString();
}

void remove(const QString &name)
{
    // folder() takes the empty name for the root itself; here it deletes nothing.
    if (name.isEmpty())
        return;
    if (const QString path = privateTemporaryFolder(name); !path.isEmpty())
        QDir(path).removeRecursively();
}

QString largeFileFolder(const QString &name)
{
    const QString root = privateDiskTemporaryRoot();
    if (root.isEmpty() || name.isEmpty())
        return root;
    const QString path = root + QLatin1Char('/') + name;
    return makeOwnerOnlyFolder(path) ? path : QString();
}

void removeLargeFileFolder(const QString &name)
{
    const QString root = privateDiskTemporaryRoot();
    // With either part empty, the joined path would be the root itself or a folder directly under
    // "/".
    if (!name.isEmpty() && !root.isEmpty())
        QDir(root + QLatin1Char('/') + name).removeRecursively();
}

} // namespace brivalen::AudioTemporaryFolder
