#include "core/foundation/FileSystem.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QUuid>

#include <cerrno>
#include <cstring>

namespace brivalen {

namespace {

const char *operationName(FileOperation operation)
{
    switch (operation) {
    case FileOperation::status:
        return "status";
    case FileOperation::readFile:
        return "read";
    case FileOperation::createFile:
        return "create";
    case FileOperation::syncFolder:
        return "sync folder";
    case FileOperation::createFolder:
        return "create folder";
    case FileOperation::setPermissions:
        return "set permissions";
    case FileOperation::moveNoReplace:
        return "move";
    case FileOperation::moveReplacing:
        return "replace";
    case FileOperation::removeFile:
        return "remove";
    case FileOperation::removeEmptyFolder:
        return "remove folder";
    case FileOperation::list:
        return "list";
    case FileOperation::availableSpace:
        return "free space";
    case FileOperation::resolvePath:
        return "resolve";
    case FileOperation::copyFile:
        return "copy";
    }
    return "access";
}

QString operationVerb(FileOperation operation)
{
    switch (operation) {
    case FileOperation::status:
    case FileOperation::resolvePath:
        return QCoreApplication::translate("FileSystemError", "Impossible d'examiner « %1 »");
    case FileOperation::readFile:
        return QCoreApplication::translate("FileSystemError", "Impossible de lire « %1 »");
    case FileOperation::createFile:
    case FileOperation::syncFolder:
        return QCoreApplication::translate("FileSystemError", "Impossible d'écrire « %1 »");
    case FileOperation::createFolder:
        return QCoreApplication::translate("FileSystemError",
                                           "Impossible de créer le dossier « %1 »");
    case FileOperation::setPermissions:
        return QCoreApplication::translate("FileSystemError",
                                           "Impossible de changer les droits de « %1 »");
    case FileOperation::moveNoReplace:
    case FileOperation::moveReplacing:
        return QCoreApplication::translate("FileSystemError", "Impossible de déplacer « %1 »");
    case FileOperation::removeFile:
    case FileOperation::removeEmptyFolder:
        return QCoreApplication::translate("FileSystemError", "Impossible de supprimer « %1 »");
    case FileOperation::list:
        return QCoreApplication::translate("FileSystemError", "Impossible de lister « %1 »");
    case FileOperation::availableSpace:
        return QCoreApplication::translate("FileSystemError",
                                           "Impossible de mesurer l'espace libre de « %1 »");
    case FileOperation::copyFile:
        return QCoreApplication::translate("FileSystemError", "Impossible de copier « %1 »");
    }
    return QStringLiteral("« %1 »");
}

std::string technicalText(FileOperation operation, const QString &path, int errorNumber)
{
    return std::string(operationName(operation)) + " " + path.toStdString() + ": " +
           std::strerror(errorNumber);
}

QString parentOf(const QString &path)
{
    return QFileInfo(path).absolutePath();
}

} // namespace

FileSystemError::FileSystemError(FileOperation operation, QString path, int errorNumber)
    : DescribedError(technicalText(operation, path, errorNumber))
    , m_operation(operation)
    , m_path(std::move(path))
    , m_errorNumber(errorNumber)
{
}

QString FileSystemError::description() const
{
    return operationVerb(m_operation).arg(QFileInfo(m_path).fileName()) + QStringLiteral(" : ") +
           systemErrorDescription(m_errorNumber);
}

QString cleanedPath(const QString &path)
{
    return QDir::cleanPath(QDir(QStringLiteral("/")).absoluteFilePath(path));
}

namespace {

// The process's file creation mask, read without changing it (changing it, even for an instant,
// would widen what another thread creates meanwhile). A system that does not tell is taken as
// asking for owner-only files.
uint creationMask()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (status.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> lines = status.readAll().split('\n');
        for (const QByteArray &line : lines) {
            if (!line.startsWith("Umask:"))
                continue;
            bool valid = false;
            const uint mask = line.mid(6).trimmed().toUInt(&valid, 8);
            if (valid)
                return mask & 0777;
        }
    }
    return 0077;
}

} // namespace

FileSystem::ExportModes FileSystem::exportedModes()
{
    const uint narrowed = creationMask() | 0002;
    return {0666 & ~narrowed, 0777 & ~narrowed};
}

QByteArray FileSystem::readFileNotLinked(const QString &path, qint64 maximumBytes)
{
    const std::optional<FileStatus> found = status(path);
    if (!found)
        throw FileSystemError(FileOperation::readFile, path, ENOENT);
    if (found->kind == FileKind::link)
        throw FileSystemError(FileOperation::readFile, path, ELOOP);
    return readFile(path, maximumBytes);
}

bool FileSystem::exists(const QString &path)
{
    try {
        return status(path).has_value();
    } catch (const FileSystemError &) {
        return false;
    }
}

void FileSystem::writeFileAtomically(const QString &path, const QByteArray &bytes, uint mode)
{
    if (const auto current = status(path); current && !current->isRegularFile())
        throw FileSystemError(FileOperation::createFile, path,
                              current->isFolder() ? EISDIR : EINVAL);
    const QString folder = parentOf(path);
    const QString temporary =
        folder + QStringLiteral("/.") + QFileInfo(path).fileName() + QStringLiteral(".") +
        QUuid::createUuid().toString(QUuid::WithoutBraces).left(8) + QStringLiteral(".tmp");
    createFile(temporary, bytes, mode);
    try {
        moveReplacing(temporary, path);
    } catch (...) {
        try {
            removeFile(temporary);
        } catch (const FileSystemError &) {
            // The temporary file stays hidden; the error that matters is the rename's.
        }
        throw;
    }
    syncFolder(folder);
}

void FileSystem::removeInterruptedAtomicWrites(const QString &folder, Descent descent)
{
    // The name writeFileAtomically gives its temporary file: "." + name + "." + 8 hex + ".tmp".
    static const QRegularExpression leftover(QStringLiteral("^\\..+\\.[0-9a-f]{8}\\.tmp$"));
    QList<FolderEntry> entries;
    try {
        const std::optional<FileStatus> current = status(folder);
        if (!current || !current->isFolder())
            return;
        entries = list(folder, Hidden::include);
    } catch (const FileSystemError &) {
        return;
    }
    for (const FolderEntry &entry : std::as_const(entries)) {
        const QString location = folder + QLatin1Char('/') + entry.name;
        if (entry.kind == FileKind::folder) {
            if (descent == Descent::visibleFolders && !entry.isHidden())
                removeInterruptedAtomicWrites(location, descent);
        } else if (entry.kind == FileKind::regularFile && leftover.match(entry.name).hasMatch()) {
            try {
                removeFile(location);
            } catch (const FileSystemError &) {
            }
        }
    }
}

void FileSystem::createFolders(const QString &path, uint mode)
{
    const QString clean = cleanedPath(path);
    if (const auto current = status(clean)) {
        if (current->isFolder())
            return;
        if (current->kind == FileKind::link) {
            const auto target = status(resolvedPath(clean));
            if (target && target->isFolder())
                return;
        }
        throw FileSystemError(FileOperation::createFolder, clean, EEXIST);
    }
    if (clean != QLatin1String("/"))
        createFolders(parentOf(clean), mode);
    try {
        createFolder(clean, mode);
    } catch (const FileSystemError &error) {
        // Another process may have made it in between.
        if (error.errorNumber() != EEXIST || !status(clean) || !status(clean)->isFolder())
            throw;
    }
}

void FileSystem::removeTree(const QString &path)
{
    const auto current = status(path);
    if (!current)
        return;
    if (!current->isFolder()) {
        removeFile(path);
        return;
    }
    for (const FolderEntry &entry : list(path, Hidden::include)) {
        const QString child = path + QLatin1Char('/') + entry.name;
        if (entry.kind == FileKind::folder)
            removeTree(child);
        else
            removeFile(child);
    }
    removeEmptyFolder(path);
}

} // namespace brivalen
