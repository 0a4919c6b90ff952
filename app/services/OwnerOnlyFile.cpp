#include "app/services/OwnerOnlyFile.h"

#include "core/foundation/PosixFileSystem.h"

namespace brivalen {

void writeOwnerOnlyFile(FileSystem &fileSystem, const QByteArray &bytes, const QString &path)
{
    fileSystem.writeFileAtomically(path, bytes, 0600);
}

void writeOwnerOnlyFile(const QByteArray &bytes, const QString &path)
{
    PosixFileSystem fileSystem;
    writeOwnerOnlyFile(fileSystem, bytes, path);
}

} // namespace brivalen
