#pragma once

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/vault/FileSystemMemoStore.h"
#include "tests/support/LockHeldOnPool.h"

#include <QDateTime>
#include <QTemporaryDir>

namespace brivalen::test {

// Holds the lock that every memo store of the process writes under, on a thread of the global
// pool as a long pooled pass does (the start-up purge, a sync run's writes): a store of its own
// over a private folder purges its trash there and is held at the purge's first step, inside the
// lock.
class MemoStoreLockHeldOnPool : public HeldOnPool {
public:
    MemoStoreLockHeldOnPool()
        : HeldOnPool([](const std::function<void()> &held) {
            const QTemporaryDir folder;
            auto fileSystem =
                std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
            bool entered = false;
            fileSystem->setObserver([&](const FaultInjectingFileSystem::Call &) {
                if (entered)
                    return;
                entered = true;
                held();
            });
            const FileSystemMemoStore store(VaultLayout(folder.path()), fileSystem);
            store.purgeTrash(QDateTime::currentDateTimeUtc());
        })
    {
    }
};

} // namespace brivalen::test
