#pragma once

#include <atomic>
#include <memory>
#include <stdexcept>

namespace brivalen {

// The error a cancelled background task ends with (also what a closed draft gate throws).
class CancellationError : public std::runtime_error {
public:
    CancellationError()
        : std::runtime_error("cancelled")
    {
    }
};

// A cancellation flag shared between the task that runs long work and whoever may stop it.
// Copies share one flag; a default token is never cancelled unless cancel() is called on it or a
// copy.
class TaskCancellation {
public:
    TaskCancellation()
        : m_flag(std::make_shared<std::atomic_bool>(false))
    {
    }

    void cancel() const { m_flag->store(true, std::memory_order_relaxed); }
    bool isCancelled() const { return m_flag->load(std::memory_order_relaxed); }
    void throwIfCancelled() const
    {
        if (isCancelled())
            throw CancellationError();
    }

private:
    std::shared_ptr<std::atomic_bool> m_flag;
};

} // namespace brivalen
