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
    if (name.isEmpty())
        return;
    if (const QString path = privateTemporaryFolder(name); !path.isEmpty())
        QDir(path).removeRecursively();
}

} // namespace brivalen::AudioTemporaryFolder
