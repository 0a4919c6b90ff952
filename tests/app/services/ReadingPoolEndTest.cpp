#include "app/services/AppEnvironment.h"
#include "tests/support/ChildTest.h"

#include <QCoreApplication>
#include <QProcessEnvironment>
#include <QSemaphore>
#include <QThreadPool>

#include <gtest/gtest.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>

namespace brivalen {
namespace {

std::atomic<bool> pooledWorkEnded = false;
QSemaphore *applicationEnding = nullptr;

// Work still under way on the reading pool as the application object goes (a memo's note queued
// as the last window went) ends before the process does. In a process of its own, whose
// application object ends as this one's would: the work is let go only once the application
// ends, and a check made after the pool's own end routine finds it ended.
TEST(ReadingPoolEndTest, WorkUnderWayAsTheApplicationEndsEndsFirst)
{
    if (test::childTestRole() == QLatin1String("ending")) {
        // Routines at the application's end run in the reverse order of their adding: this one
        // runs after the pool's.
        qAddPostRoutine([] {
            if (pooledWorkEnded.load())
                return;
            std::fprintf(stderr, "the application ended while pooled work ran\n");
            std::fflush(stderr);
            std::_Exit(EXIT_FAILURE);
        });
        QThreadPool &pool = AppEnvironment::readingPool();
        // And this one before it.
        applicationEnding = new QSemaphore;
        qAddPostRoutine([] { applicationEnding->release(); });
        pool.start([] {
            applicationEnding->acquire();
            pooledWorkEnded = true;
        });
        return;
    }
    test::runCurrentTestInChild(QProcessEnvironment::systemEnvironment(), QStringLiteral("ending"));
}

} // namespace
} // namespace brivalen
