#pragma once

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/vault/FileSystemMemoStore.h"
#include "tests/support/TestWait.h"

#include <QDateTime>
#include <QFuture>
#include <QSemaphore>
#include <QTemporaryDir>
#include <QtConcurrent>

namespace brivalen::test {

// Holds the lock that every memo store of the process writes under, on a thread of the global
// pool as a long pooled pass does (the start-up purge, a sync run's writes), from its making until
// release() (or its end): a store of its own over a private folder purges its trash and is held
// at the purge's first step, inside the lock. Once made, isHeld() says whether the pooled thread
// took the lock in time.
class MemoStoreLockHeldOnPool {
public:
    MemoStoreLockHeldOnPool()
    {
        auto fileSystem =
            std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
        // Called on the purging thread alone.
        fileSystem->setObserver([this](const FaultInjectingFileSystem::Call &) {
            if (m_entered)
                return;
            m_entered = true;
            m_held.release();
            m_release.acquire();
        });
        const FileSystemMemoStore store(VaultLayout(m_folder.path()), fileSystem);
        m_holder =
            QtConcurrent::run([store] { store.purgeTrash(QDateTime::currentDateTimeUtc()); });
        m_isHeld = m_held.tryAcquire(1, waitLimitMs);
    }

    bool isHeld() const { return m_isHeld; }

    ~MemoStoreLockHeldOnPool() { release(); }

    MemoStoreLockHeldOnPool(const MemoStoreLockHeldOnPool &) = delete;
    MemoStoreLockHeldOnPool &operator=(const MemoStoreLockHeldOnPool &) = delete;

    void release()
    {
        if (m_released)
            return;
        m_released = true;
        m_release.release();
        m_holder.waitForFinished();
    }

private:
    QTemporaryDir m_folder;
    bool m_entered = false;
    QSemaphore m_held;
    QSemaphore m_release;
    bool m_isHeld = false;
    bool m_released = false;
    QFuture<void> m_holder;
};

} // namespace brivalen::test
