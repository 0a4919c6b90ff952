#pragma once

#include "core/foundation/FaultInjectingFileSystem.h"

#include <QCoreApplication>
#include <QMutex>
#include <QStringList>
#include <QThread>

#include <memory>
#include <string>

namespace brivalen::test {

// Records the folders that the main thread lists through a fault-injecting file system while it
// lives (the file system's observer is its own meanwhile). The main thread lists no vault folder:
// a test expects none.
class MainThreadListings {
public:
    explicit MainThreadListings(FaultInjectingFileSystem &fileSystem)
        : m_fileSystem(fileSystem)
    {
        // Shared with the observer, which a pooled call may still run after this has gone.
        const std::shared_ptr<Folders> folders = m_folders;
        QThread *const main = QCoreApplication::instance()->thread();
        fileSystem.setObserver([folders, main](const FaultInjectingFileSystem::Call &call) {
            if (call.operation != FileOperation::list || QThread::currentThread() != main)
                return;
            const QMutexLocker lock(&folders->mutex);
            folders->paths.append(call.path);
        });
    }

    ~MainThreadListings() { m_fileSystem.setObserver({}); }

    MainThreadListings(const MainThreadListings &) = delete;
    MainThreadListings &operator=(const MainThreadListings &) = delete;

    // The folders listed, one a line: empty when none was.
    std::string folders() const
    {
        const QMutexLocker lock(&m_folders->mutex);
        return m_folders->paths.join(QLatin1Char('\n')).toStdString();
    }

private:
    struct Folders {
        QMutex mutex;
        QStringList paths;
    };

    FaultInjectingFileSystem &m_fileSystem;
    std::shared_ptr<Folders> m_folders = std::make_shared<Folders>();
};

} // namespace brivalen::test
