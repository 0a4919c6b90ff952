#pragma once

#include <exception>
#include <functional>
#include <memory>

namespace brivalen {

class AppEnvironment;

// The memo writes of one model, run one after the other on the pool in the order they were
// queued: of two edits of a memo in a row, the last one is what stays on the disk. A write waits
// there for the memo store's lock, never on the main thread. Each counts among the vault's
// background writers from its queueing until its result is back on the main thread: erasing
// everything stops the writes that have not begun (they write nothing) and waits for the one
// under way. A write outlives the model that queued it: it owns what it writes, and it goes on when
// the window closes. Main thread only; the writes run on the pool.
class MemoWriteQueue {
public:
    // What a write gave: written, failed (with the store's error), or stopped by an erase before
    // it began.
    struct Outcome {
        bool stopped = false;
        std::exception_ptr failure;

        bool isWritten() const { return !stopped && !failure; }
    };

    explicit MemoWriteQueue(AppEnvironment &environment);
    ~MemoWriteQueue();
    MemoWriteQueue(const MemoWriteQueue &) = delete;
    MemoWriteQueue &operator=(const MemoWriteQueue &) = delete;

    // Runs the write on the pool once those queued before it have ended, then done on the main
    // thread with what it gave, whether the model that queued it is still there or not (done
    // checks that itself).
    void enqueue(std::function<void()> write, std::function<void(const Outcome &)> done);

private:
    struct Jobs;

    AppEnvironment &m_environment;
    std::shared_ptr<Jobs> m_jobs;
};

} // namespace brivalen
