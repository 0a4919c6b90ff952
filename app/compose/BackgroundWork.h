#pragma once

#include "core/foundation/WorkPool.h"

#include <QFutureWatcher>
#include <QObject>
#include <QThreadPool>
#include <QtConcurrent/QtConcurrentRun>

#include <exception>
#include <functional>
#include <optional>
#include <type_traits>

namespace brivalen {

// The outcome of one piece of work run off the main thread: its value, or the exception it threw.
template <typename T> struct WorkOutcome {
    std::optional<T> value;
    std::exception_ptr error;

    bool succeeded() const { return !error; }
};

// Runs work on the pool (the work pool when null) and hands its outcome to done on the thread of
// context, unless context is gone by then. The exception of the work never crosses the thread: it
// travels as a std::exception_ptr.
template <typename Work, typename Done>
void runInBackground(QThreadPool *pool, QObject *context, Work work, Done done)
{
    using Value = std::invoke_result_t<Work>;
    using Stored = std::conditional_t<std::is_void_v<Value>, bool, Value>;
    using Outcome = WorkOutcome<Stored>;
    auto task = [work = std::move(work)]() mutable -> Outcome {
        Outcome outcome;
        try {
            if constexpr (std::is_void_v<Value>) {
                work();
                outcome.value = true;
            } else {
                outcome.value = work();
            }
        } catch (...) {
            outcome.error = std::current_exception();
        }
        return outcome;
    };
    auto *watcher = new QFutureWatcher<Outcome>(context);
    QObject::connect(watcher, &QFutureWatcher<Outcome>::finished, context,
                     [watcher, done = std::move(done)]() mutable {
                         watcher->deleteLater();
                         done(watcher->result());
                     });
    watcher->setFuture(QtConcurrent::run(pool ? pool : &workPool(), std::move(task)));
}

} // namespace brivalen
