/*
 * Checks how the audio parts are wired into the whole application rather than how each works
 * alone. One test reads the shipped desktop file and runs its action commands through the launch
 * parser; the other builds the application on real files in temporary folders with fakes for the
 * desktop services, then sends it a record request. Together they follow a shortcut from its
 * command line to the open record sheet.
 */
#include "app/audio/PlaybackController.h"
#include "app/audio/RecordSheet.h"
#include "app/audio/RecordingController.h"
#include "app/services/CaptureRequests.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/MainWindow.h"
#include "core/audio/RecordingFinalizer.h"
#include "core/foundation/PosixFileSystem.h"
#include "platform/location/LocationCapture.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/app/shell/ShellTestEnvironment.h"
#include "tests/support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The desktop file's actions, group by group: name and command line.
QMap<QString, QPair<QString, QString>> desktopActions()
{
    const QString text = QString::fromUtf8(test::readFile(
        QStringLiteral(BRIVALEN_SOURCE_DIR "/resources/eu.orvask.brivalen.desktop")));
    QMap<QString, QPair<QString, QString>> actions;
    QString group;
    for (const QString &line : text.split(QLatin1Char('\n'))) {
        // The prefix is 16 characters long, so "[Desktop Action record]" leaves "record]" and then
        // "record". Until such a header is met the group is empty, which skips the Name and Exec
        // of the main entry.
        if (line.startsWith(QLatin1String("[Desktop Action ")))
            group = line.mid(16).chopped(1);
        else if (!group.isEmpty() && line.startsWith(QLatin1String("Name=")))
            actions[group].first = line.mid(5);
        else if (!group.isEmpty() && line.startsWith(QLatin1String("Exec=")))
            actions[group].second = line.mid(5);
    }
    return actions;
}

TEST(AudioCompositionTest, theDesktopActionsAskForARecordingInEachQuality)
{
    const auto actions = desktopActions();
    // An action added to the desktop file fails here until the rows below cover it.
    ASSERT_EQ(actions.size(), 2);
    struct Row {
        QString action;
        RecordingQuality quality;
    };
    for (const Row &row : {Row{QStringLiteral("record"), RecordingQuality::voice},
                           Row{QStringLiteral("record-archive"), RecordingQuality::archive}}) {
        SCOPED_TRACE(row.action.toStdString());
        const auto [name, exec] = actions.value(row.action);
        EXPECT_TRUE(name.startsWith(QStringLiteral("Nouvel enregistrement")));
        const LaunchRequest request = parseLaunchRequest(exec.split(QLatin1Char(' ')));
        EXPECT_TRUE(request.record);
        // A command without a recognised quality counts as voice, so the plain action may leave
        // the quality out; the archive row passes only if its command names it.
        EXPECT_EQ(recordingQualityFromRaw(request.quality).value_or(RecordingQuality::voice),
                  row.quality);
    }
}

TEST(AudioCompositionTest, theApplicationBuildsOneRecorderOnePlayerAndOneLocationCapture)
{
    test::resetShellState();
    // The folders are declared before the application and so are removed after it is destroyed.
    QTemporaryDir root;
    QTemporaryDir temporary;
    BrivalenApp::Platform platform;
    platform.folders = {root.filePath(QStringLiteral("Brivalen")), temporary.path(),
                        temporary.filePath(QStringLiteral("disk"))};
    platform.fileSystem = std::make_shared<PosixFileSystem>();
    platform.scenePhase = std::make_unique<test::FakeScenePhaseSource>();
    platform.authenticator = std::make_unique<test::FakeAuthenticator>();
    platform.lockClock = std::make_unique<test::FakeSuspendAwareClock>();
    platform.notifications = std::make_unique<test::FakeNotifications>();
    platform.sharing = std::make_unique<test::FakeSharing>();
    BrivalenApp app(std::move(platform));
    EXPECT_EQ(app.recording().state(), RecordingController::State::idle);
    EXPECT_FALSE(app.playback().currentID());
    EXPECT_FLOAT_EQ(app.playback().rate(), 1.0f);
    // Comparing the addresses of two calls shows that the accessor hands out one shared object,
    // not a new one each time.
    EXPECT_EQ(&app.locationCapture(), &app.locationCapture());
    EXPECT_TRUE(app.audioSession()->isGranted());
    // The vault folder is new, so there is no interrupted recording to finish.
    EXPECT_TRUE(app.recordingFinalizer().finalizePending().finalized.isEmpty());
    EXPECT_NE(app.audioTranscoder(), nullptr);

    // The shortcut opens the record sheet of the shared recorder in the main window.
    app.handleRequest({QStringLiteral("brivalen"), QStringLiteral("--record=archive")});
    // Nothing is left waiting: the request has already been consumed by opening the sheet.
    EXPECT_FALSE(CaptureRequests::shared().pending());
    ASSERT_EQ(app.mainWindows().size(), 1);
    // The cast gives null for a missing sheet as well as for one of another type, and the
    // assertion below stops the test in both cases.
    auto *sheet = qobject_cast<RecordSheet *>(app.mainWindows().constFirst()->recordSheet());
    ASSERT_TRUE(sheet);
    EXPECT_EQ(sheet->profile(), AudioProfile::archive);
    // The sheet is closed while the application that owns the recorder still exists.
    sheet->cancelAndClose();
}

} // namespace
} // namespace brivalen
