#pragma once

#include <QFuture>

#include <exception>
#include <functional>

namespace brivalen {

// Runs a presenter's asynchronous action; a throwing call gives a failed future, so that both
// kinds of failure reach the same place.
inline QFuture<void> startAction(const std::function<QFuture<void>()> &action)
{
    try {
        return action();
    } catch (...) {
        return QtFuture::makeExceptionalFuture<void>(std::current_exception());
    }
}

// Whether a finished action's future holds no exception.
inline bool actionSucceeded(QFuture<void> future)
{
    try {
        future.waitForFinished();
        return true;
    } catch (...) {
        return false;
    }
}

} // namespace brivalen
