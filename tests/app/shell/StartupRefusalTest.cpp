#include "app/shell/StartupRefusal.h"
#include "platform/shell/TerminationSignals.h"
#include "tests/support/ChildTest.h"

#include <QApplication>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QTimer>

#include <gtest/gtest.h>

#include <signal.h>

namespace brivalen {
namespace {

// The box that says why the application cannot start ("Brivalen est déjà ouvert mais ne répond
// pas.", a data folder that cannot be made) gives way to a logout, a shutdown or a signal: the
// process ends; a child that has not ended 15 s after the signal has failed.
class StartupRefusalTest : public ::testing::TestWithParam<int> {};

TEST_P(StartupRefusalTest, ASignalWhileTheBoxIsShownEndsTheStart)
{
    if (test::childTestRole() == QLatin1String("refused")) {
        TerminationSignals termination;
        ASSERT_TRUE(termination.isInstalled());
        // Told once the box is up and its event loop runs.
        QTimer::singleShot(0, [] {
            if (qobject_cast<QMessageBox *>(QApplication::activeModalWidget()))
                test::tellParent("child:shown");
        });
        EXPECT_EQ(refuseStart(QStringLiteral("Brivalen est déjà ouvert mais ne répond pas."),
                              termination),
                  1);
        return;
    }
    test::ChildTestProcess child(QProcessEnvironment::systemEnvironment(),
                                 QStringLiteral("refused"));
    ASSERT_TRUE(child.waitForLine("child:shown")) << child.output().toStdString();
    child.sendSignal(GetParam());
    ASSERT_TRUE(child.waitForEnd(15000)) << "the box stayed\n" << child.output().toStdString();
    EXPECT_EQ(child.exitCode(), 0) << child.output().toStdString();
    EXPECT_TRUE(child.output().contains("[  PASSED  ] 1 test")) << child.output().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Signals, StartupRefusalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int> &info) {
                             return std::string(info.param == SIGTERM  ? "SIGTERM"
                                                : info.param == SIGINT ? "SIGINT"
                                                                       : "SIGHUP");
                         });

} // namespace
} // namespace brivalen
