#include "app/services/OwnerOnlyFile.h"

#include "core/foundation/PosixFileSystem.h"

#include <QFileInfo>
#include <QUuid>

namespace brivalen {

void writeOwnerOnlyFile(FileSystem &fileSystem, const QByteArray &bytes, const QString &path)
{
    constexpr uint ownerOnly = 0600;
    const QFileInfo target(path);
    const QString folder = target.absolutePath();
    const QString temporary =
        folder + QStringLiteral("/.") + target.fileName() + QStringLiteral(".") +
        QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + QStringLiteral(".tmp");
    fileSystem.createFile(temporary, bytes, ownerOnly);
    try {
        // The creation mask can only narrow the mode; give back exactly read and write.
        fileSystem.setPermissions(temporary, ownerOnly);
        fileSystem.moveReplacing(temporary, path);
    } catch (...) {
        try {
            fileSystem.removeFile(temporary);
        } catch (const FileSystemError &) {
            // The hidden file stays owner-only; the error that matters is the first one.
        }
        throw;
    }
    fileSystem.syncFolder(folder);
}

void writeOwnerOnlyFile(const QByteArray &bytes, const QString &path)
{
    PosixFileSystem fileSystem;
    writeOwnerOnlyFile(fileSystem, bytes, path);
}

} // namespace brivalen
