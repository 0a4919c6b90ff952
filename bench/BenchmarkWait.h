#pragma once

#include <QCoreApplication>
#include <QEventLoop>
#include <QTimer>

#include <functional>

namespace brivalen {

// Runs the event loop until done() holds, asleep between events as the application's own loop
// is: a wait that polled the loop would keep a processor busy beside the work it measures. A
// timer wakes it every few milliseconds, for what other threads change without an event.
inline void waitUntil(const std::function<bool()> &done)
{
    QTimer wake;
    wake.start(5);
    while (!done())
        QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
}

} // namespace brivalen
