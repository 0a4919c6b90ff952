#pragma once

#include "core/foundation/FaultInjectingFileSystem.h"
#include "tests/support/TestWait.h"

#include <atomic>
#include <memory>

namespace brivalen::test {

// Notes, from whichever thread reads it, that a file was read through a fault-injecting file
// system while it lives (the file system's observer is its own meanwhile): a pooled reading that
// got that far.
class FileReadSeen {
public:
    FileReadSeen(FaultInjectingFileSystem &fileSystem, const QString &path)
        : m_fileSystem(fileSystem)
    {
        // Shared with the observer, which a pooled call may still run after this has gone.
        const std::shared_ptr<std::atomic_bool> seen = m_seen;
        fileSystem.setObserver([seen, path](const FaultInjectingFileSystem::Call &call) {
            if (call.operation == FileOperation::readFile && call.path == path)
                *seen = true;
        });
    }

    ~FileReadSeen() { m_fileSystem.setObserver({}); }

    FileReadSeen(const FileReadSeen &) = delete;
    FileReadSeen &operator=(const FileReadSeen &) = delete;

    // Runs the event loop until the file has been read; false if it never is.
    [[nodiscard]] bool waitForRead() const
    {
        return waitFor([this] { return m_seen->load(); });
    }

private:
    FaultInjectingFileSystem &m_fileSystem;
    std::shared_ptr<std::atomic_bool> m_seen = std::make_shared<std::atomic_bool>(false);
};

} // namespace brivalen::test
