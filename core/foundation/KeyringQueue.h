#pragma once

#include <QFuture>
#include <QPromise>
#include <QThreadPool>

#include <memory>
#include <type_traits>

namespace brivalen {

// The one queue of the application's keyring calls: a single thread that makes them in the order
// they were asked, so that a password saved is there for the read asked after it. A call may
// wait as long as the desktop's unlock prompt stays open, or on a slow session bus: nothing ever
// waits for this queue, not the main thread and not the end of the process, which leaves a call
// still waiting where it stands.
QThreadPool &keyringQueue();

// Queues work on the keyring queue; the future ends with its result or what it threw. Work holds
// what it needs by value or shared, never an object that may go meanwhile: take the result with
// continueLater, whose context guards the object it is delivered to.
template <typename Work> auto onKeyringQueue(Work work)
{
    using Result = std::invoke_result_t<Work &>;
    auto promise = std::make_shared<QPromise<Result>>();
    QFuture<Result> future = promise->future();
    promise->start();
    keyringQueue().start([promise, work = std::move(work)]() mutable {
        try {
            if constexpr (std::is_void_v<Result>)
                work();
            else
                promise->addResult(work());
        } catch (...) {
            promise->setException(std::current_exception());
        }
        promise->finish();
    });
    return future;
}

} // namespace brivalen
