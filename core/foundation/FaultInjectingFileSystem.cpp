#include "core/foundation/FaultInjectingFileSystem.h"

namespace brivalen {

FaultInjectingFileSystem::FaultInjectingFileSystem(FileSystemPointer inner)
    : m_inner(std::move(inner))
{
}

void FaultInjectingFileSystem::inject(const Fault &fault)
{
    QMutexLocker lock(&m_mutex);
    m_faults.append(fault);
}

void FaultInjectingFileSystem::failOn(FileOperation operation, const QString &pathContains,
                                      int errorNumber)
{
    inject(Fault{operation, pathContains, errorNumber, 0, -1});
}

void FaultInjectingFileSystem::clearFaults()
{
    QMutexLocker lock(&m_mutex);
    m_faults.clear();
}

QList<FaultInjectingFileSystem::Call> FaultInjectingFileSystem::calls() const
{
    QMutexLocker lock(&m_mutex);
    return m_calls;
}

QList<FaultInjectingFileSystem::Call> FaultInjectingFileSystem::creations() const
{
    QList<Call> created;
    for (const Call &call : calls()) {
        if (call.operation == FileOperation::createFile ||
            call.operation == FileOperation::createFolder)
            created.append(call);
    }
    return created;
}

void FaultInjectingFileSystem::clearCalls()
{
    QMutexLocker lock(&m_mutex);
    m_calls.clear();
}

void FaultInjectingFileSystem::enter(FileOperation operation, const QString &path,
                                     const QString &target, std::optional<uint> mode)
{
    const Call call{operation, path, target, mode};
    std::function<void(const Call &)> observer;
    {
        QMutexLocker lock(&m_mutex);
        observer = m_observer;
    }
    if (observer)
        observer(call);
    QMutexLocker lock(&m_mutex);
    m_calls.append(call);
    for (Fault &fault : m_faults) {
        if (fault.operation != operation || fault.failures == 0)
            continue;
        if (!fault.pathContains.isEmpty() && !path.contains(fault.pathContains) &&
            !target.contains(fault.pathContains))
            continue;
        if (fault.passFirst > 0) {
            --fault.passFirst;
            continue;
        }
        if (fault.failures > 0)
            --fault.failures;
        throw FileSystemError(operation, path, fault.errorNumber);
    }
}

void FaultInjectingFileSystem::setObserver(std::function<void(const Call &)> observer)
{
    QMutexLocker lock(&m_mutex);
    m_observer = std::move(observer);
}

std::optional<FileStatus> FaultInjectingFileSystem::status(const QString &path)
{
    enter(FileOperation::status, path);
    return m_inner->status(path);
}

QByteArray FaultInjectingFileSystem::readPrefix(const QString &path, qint64 count)
{
    enter(FileOperation::readFile, path);
    return m_inner->readPrefix(path, count);
}

QByteArray FaultInjectingFileSystem::readFile(const QString &path, qint64 maximumBytes)
{
    enter(FileOperation::readFile, path);
    return m_inner->readFile(path, maximumBytes);
}

void FaultInjectingFileSystem::createFile(const QString &path, const QByteArray &bytes, uint mode)
{
    enter(FileOperation::createFile, path, {}, mode);
    m_inner->createFile(path, bytes, mode);
}

void FaultInjectingFileSystem::syncFolder(const QString &path)
{
    enter(FileOperation::syncFolder, path);
    m_inner->syncFolder(path);
}

void FaultInjectingFileSystem::createFolder(const QString &path, uint mode)
{
    enter(FileOperation::createFolder, path, {}, mode);
    m_inner->createFolder(path, mode);
}

void FaultInjectingFileSystem::setPermissions(const QString &path, uint mode)
{
    enter(FileOperation::setPermissions, path);
    m_inner->setPermissions(path, mode);
}

void FaultInjectingFileSystem::moveNoReplace(const QString &from, const QString &to)
{
    enter(FileOperation::moveNoReplace, from, to);
    m_inner->moveNoReplace(from, to);
}

void FaultInjectingFileSystem::moveReplacing(const QString &from, const QString &to)
{
    enter(FileOperation::moveReplacing, from, to);
    m_inner->moveReplacing(from, to);
}

void FaultInjectingFileSystem::removeFile(const QString &path)
{
    enter(FileOperation::removeFile, path);
    m_inner->removeFile(path);
}

void FaultInjectingFileSystem::removeEmptyFolder(const QString &path)
{
    enter(FileOperation::removeEmptyFolder, path);
    m_inner->removeEmptyFolder(path);
}

QList<FolderEntry> FaultInjectingFileSystem::list(const QString &folder, Hidden hidden)
{
    enter(FileOperation::list, folder);
    return m_inner->list(folder, hidden);
}

void FaultInjectingFileSystem::setAvailableSpace(std::optional<qint64> bytes)
{
    QMutexLocker lock(&m_mutex);
    m_availableSpace = bytes;
}

std::optional<qint64> FaultInjectingFileSystem::availableSpace(const QString &path)
{
    enter(FileOperation::availableSpace, path);
    {
        QMutexLocker lock(&m_mutex);
        if (m_availableSpace)
            return *m_availableSpace;
    }
    return m_inner->availableSpace(path);
}

QString FaultInjectingFileSystem::resolvedPath(const QString &path)
{
    enter(FileOperation::resolvePath, path);
    return m_inner->resolvedPath(path);
}

void FaultInjectingFileSystem::copyFile(const QString &from, const QString &to, uint mode,
                                        Flush flush)
{
    enter(FileOperation::copyFile, from, to);
    m_inner->copyFile(from, to, mode, flush);
}

void FaultInjectingFileSystem::writeNewFile(const QString &path, const QByteArray &bytes, uint mode,
                                            Flush flush)
{
    enter(FileOperation::createFile, path, {}, mode);
    m_inner->writeNewFile(path, bytes, mode, flush);
}

} // namespace brivalen
