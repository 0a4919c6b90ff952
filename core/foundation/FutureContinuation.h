#pragma once

#include <QFuture>
#include <QFutureWatcher>
#include <QObject>

#include <utility>

namespace brivalen {

// Runs function(future) on the context's thread once the future has finished, always from that
// thread's event loop, never inside this call: whether the work ends before or after the caller's
// next steps, the caller's steps come first. (QFuture::then with a context runs its continuation
// at once when the work has already ended, so that the order of a caller's steps and of the
// continuation would depend on which thread was quicker.) Nothing runs when the context is
// destroyed first. Called on the context's thread.
template <typename T, typename Function>
void continueLater(const QFuture<T> &future, QObject *context, Function function)
{
    auto *watcher = new QFutureWatcher<T>(context);
    QObject::connect(watcher, &QFutureWatcherBase::finished, watcher,
                     [watcher, function = std::move(function)]() mutable {
                         watcher->deleteLater();
                         function(watcher->future());
                     });
    // A future already finished is reported by an event too.
    watcher->setFuture(future);
}

// The finished future's result, or the fallback when the work ended by throwing.
template <typename T> T resultOr(const QFuture<T> &future, T fallback)
{
    try {
        return future.result();
    } catch (...) {
        return fallback;
    }
}

} // namespace brivalen
