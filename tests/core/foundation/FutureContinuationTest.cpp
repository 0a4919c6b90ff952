#include "core/foundation/FutureContinuation.h"
#include "tests/support/TestWait.h"

#include <QCoreApplication>
#include <QPromise>
#include <QSemaphore>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <thread>

namespace brivalen {
namespace {

QFuture<int> finished(int value)
{
    QPromise<int> promise;
    promise.start();
    promise.addResult(value);
    promise.finish();
    return promise.future();
}

// Work that has ended before its continuation is attached: the caller's next steps still come
// first, and the continuation runs from the event loop with the work's result.
TEST(FutureContinuationTest, WorkEndedAlreadyContinuesOnlyFromTheEventLoop)
{
    QObject context;
    QStringList steps;
    continueLater(finished(7), &context, [&](QFuture<int> future) {
        steps.append(QStringLiteral("suite %1").arg(future.result()));
    });
    steps.append(QStringLiteral("appelant"));
    EXPECT_EQ(steps, QStringList{QStringLiteral("appelant")});
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(steps, QStringList({QStringLiteral("appelant"), QStringLiteral("suite 7")}));
}

// Work that ends on another thread afterwards continues on the context's thread.
TEST(FutureContinuationTest, WorkEndingOnAnotherThreadContinuesOnTheContextsThread)
{
    QObject context;
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    std::optional<int> result;
    QThread *ranOn = nullptr;
    continueLater(promise->future(), &context, [&](QFuture<int> future) {
        result = future.result();
        ranOn = QThread::currentThread();
    });
    std::thread worker([promise] {
        promise->addResult(3);
        promise->finish();
    });
    worker.join();
    EXPECT_FALSE(result.has_value());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return result.has_value(); }));
    EXPECT_EQ(*result, 3);
    EXPECT_EQ(ranOn, QThread::currentThread());
}

// A context destroyed first takes its continuation with it, whether the work had ended or not.
TEST(FutureContinuationTest, AContextDestroyedFirstRunsNothing)
{
    bool ran = false;
    auto promise = std::make_shared<QPromise<int>>();
    promise->start();
    {
        QObject context;
        continueLater(finished(1), &context, [&](QFuture<int>) { ran = true; });
        continueLater(promise->future(), &context, [&](QFuture<int>) { ran = true; });
    }
    promise->addResult(2);
    promise->finish();
    QCoreApplication::sendPostedEvents();
    EXPECT_FALSE(ran);
}

} // namespace
} // namespace brivalen
