#pragma once

#include "core/foundation/CancellationError.h"

#include <mutex>

namespace brivalen {

// The gate every draft save, removal, load and deletion runs through, one at a time in the whole
// application. Erasing everything deactivates it for good (a new gate replaces it): later
// operations through it throw CancellationError without running, while one already running
// completes first. The lock is not re-entrant: a body never calls perform on the same gate.
class JournalDraftAccess {
public:
    JournalDraftAccess() = default;
    JournalDraftAccess(const JournalDraftAccess &) = delete;
    JournalDraftAccess &operator=(const JournalDraftAccess &) = delete;

    template <typename Body> auto perform(Body &&body) -> decltype(body())
    {
        std::lock_guard<std::mutex> guard(m_lock);
        if (!m_active)
            throw CancellationError();
        return body();
    }

    void deactivate()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        m_active = false;
    }

    bool isActive()
    {
        std::lock_guard<std::mutex> guard(m_lock);
        return m_active;
    }

private:
    std::mutex m_lock;
    bool m_active = true;
};

} // namespace brivalen
