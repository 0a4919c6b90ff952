#include "core/audio/ImportRunRecord.h"

#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"

#include <QJsonObject>
#include <QMutex>
#include <QSet>
#include <QUuid>

#include <limits>

namespace brivalen {

namespace {

const QString remainingKey = QStringLiteral("remaining");
const QString traceSuffix = QStringLiteral(".json");
constexpr qint64 maximumTraceBytes = 4096;

// The traces of the runs of this process that have not ended: one process per vault, so any
// other trace is a run that a process ended before its end.
QMutex &liveLock()
{
    static QMutex lock;
    return lock;
}

QSet<QString> &liveTraces()
{
    static QSet<QString> traces;
    return traces;
}

} // namespace

ImportRunRecord::ImportRunRecord(QString folder, FileSystemPointer fileSystem)
    : m_path(folder + QLatin1Char('/') + QUuid::createUuid().toString(QUuid::WithoutBraces) +
             traceSuffix)
    , m_fileSystem(std::move(fileSystem))
{
}

void ImportRunRecord::save(int remaining) const
{
    {
        QMutexLocker locker(&liveLock());
        liveTraces().insert(m_path);
    }
    m_fileSystem->createFolders(m_path.left(m_path.lastIndexOf(QLatin1Char('/'))), 0700);
    m_fileSystem->writeFileAtomically(
        m_path, makeVaultJSONEncoder().encode(QJsonObject{{remainingKey, remaining}}));
}

void ImportRunRecord::remove() const
{
    try {
        if (m_fileSystem->status(m_path))
            m_fileSystem->removeFile(m_path);
    } catch (const FileSystemError &) {
        // Left for the next launch, which tells how many files it says are not in.
    }
    QMutexLocker locker(&liveLock());
    liveTraces().remove(m_path);
}

int ImportRunRecord::takeInterrupted(const QString &folder, FileSystem &fileSystem)
{
    QList<FolderEntry> entries;
    try {
        if (!fileSystem.status(folder))
            return 0;
        entries = fileSystem.list(folder, FileSystem::Hidden::skip);
    } catch (const std::exception &) {
        return 0;
    }
    qint64 total = 0;
    for (const FolderEntry &entry : entries) {
        if (entry.kind != FileKind::regularFile || !entry.name.endsWith(traceSuffix))
            continue;
        const QString path = folder + QLatin1Char('/') + entry.name;
        {
            QMutexLocker locker(&liveLock());
            if (liveTraces().contains(path))
                continue;
        }
        try {
            const qint64 remaining =
                VaultJSONReader::parse(fileSystem.readFile(path, maximumTraceBytes))
                    .integer(remainingKey);
            if (remaining > 0)
                total = std::min<qint64>(total + remaining, std::numeric_limits<int>::max());
        } catch (const std::exception &) {
            // Unreadable: it says nothing.
        }
        try {
            fileSystem.removeFile(path);
        } catch (const std::exception &) {
        }
    }
    return int(total);
}

} // namespace brivalen
