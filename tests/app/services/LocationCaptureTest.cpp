/*
 * Checks that a location capture answers its caller exactly once, with a place or with none. The
 * fixture builds captures through makeLocationCapture, giving them a scripted position source and
 * a clock moved by hand, so no real positioning or waiting takes part. Tests switch a capture on,
 * start requests with callbacks, then let the source answer or fail, or advance the clock past the
 * limit. The on/off choice lives in the shared application settings, so the shell state is reset
 * before each test.
 */
#include "app/services/AppSettings.h"
#include "app/services/LocationSetting.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QGeoPositionInfoSource>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// A position source that answers when the test says so, and counts the requests it got.
class ScriptedSource : public QGeoPositionInfoSource {
public:
    explicit ScriptedSource(QObject *parent)
        : QGeoPositionInfoSource(parent)
    {
    }
    int requests = 0;
    void answer(double latitude, double longitude, std::optional<double> accuracy)
    {
        QGeoPositionInfo info(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc());
        if (accuracy)
            info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, *accuracy);
        Q_EMIT positionUpdated(info);
    }
    // Only the signal reports the failure: error() goes on returning NoError.
    void fail() { Q_EMIT errorOccurred(QGeoPositionInfoSource::UnknownSourceError); }

    void setUpdateInterval(int) override {}
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override
    {
        return AllPositioningMethods;
    }
    int minimumUpdateInterval() const override { return 0; }
    Error error() const override { return NoError; }
    void startUpdates() override {}
    void stopUpdates() override {}
    // Ignores the timeout and emits nothing, so an answer comes only from answer() or fail(), and
    // the time limit under test is the one kept on m_clock.
    void requestUpdate(int) override { ++requests; }
};

class LocationCaptureTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }
    static bool stored()
    {
        return AppSettings::shared().boolean(QLatin1String(LocationCapture::settingKey));
    }

    // m_source is borrowed: the source belongs to the parent given to the factory and must not be
    // used after it. With withSource false the pointer keeps its earlier value.
    std::unique_ptr<LocationCapture> make(bool withSource = true)
    {
        return makeLocationCapture(
            [this, withSource](QObject *parent) -> QGeoPositionInfoSource * {
                if (!withSource)
                    return nullptr;
                m_source = new ScriptedSource(parent);
                return m_source;
            },
            &m_clock);
    }

    ManualScheduler m_clock;
    ScriptedSource *m_source = nullptr;
};

TEST_F(LocationCaptureTest, waitingCapturesShareOneRequestAndItsPlace)
{
    auto capture = make();
    capture->setEnabled(true);
    EXPECT_TRUE(stored());
    QList<std::optional<MemoLocation>> answers;
    capture->capture(10000, [&](auto place) { answers.append(place); });
    capture->capture(10000, [&](auto place) { answers.append(place); });
    EXPECT_EQ(m_source->requests, 1);
    m_source->answer(48.8566145, -2.3522215, 65.5);
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers[0], answers[1]);
    // Degrees become millionths rounded to nearest, halves away from zero: 48856614.5 gives
    // 48856615 and -2352221.5 gives -2352222. The accuracy of 65.5 m becomes 66.
    EXPECT_EQ(answers[0]->latitudeE6, 48856615);
    EXPECT_EQ(answers[0]->longitudeE6, -2352222);
    EXPECT_EQ(answers[0]->accuracyM, 66);
    m_clock.advance(std::chrono::milliseconds(10000));
    EXPECT_EQ(answers.size(), 2) << "each capture answers once";
}

// The time limit of a capture that was answered does not cut a later capture short.
TEST_F(LocationCaptureTest, anAnsweredCaptureLeavesTheNextOneItsWholeTime)
{
    auto capture = make();
    capture->setEnabled(true);
    QList<std::optional<MemoLocation>> answers;
    capture->capture(100, [&](auto place) { answers.append(place); });
    m_source->answer(48.8566145, -2.3522215, 65.5);
    ASSERT_EQ(answers.size(), 1);
    // The second capture starts at 50 ms and ends at 1050. Advancing 999 reaches 1049, past the
    // first capture's old limit at 100 but one millisecond short of its own.
    m_clock.advance(std::chrono::milliseconds(50));
    capture->capture(1000, [&](auto place) { answers.append(place); });
    m_clock.advance(std::chrono::milliseconds(999));
    EXPECT_EQ(answers.size(), 1) << "still waiting for its place";
    m_source->answer(45.764043, 4.835659, 10);
    ASSERT_EQ(answers.size(), 2);
    EXPECT_EQ(answers[1]->latitudeE6, 45764043);
    m_clock.advance(std::chrono::milliseconds(2000));
    EXPECT_EQ(answers.size(), 2);
}

TEST_F(LocationCaptureTest, switchedOffNoSourceAnErrorOrTheTimeLimitGiveNone)
{
    auto capture = make();
    int answered = 0;
    auto none = [&](std::optional<MemoLocation> place) {
        EXPECT_FALSE(place);
        ++answered;
    };
    capture->capture(100, none);
    EXPECT_EQ(m_source->requests, 0) << "switched off: nothing is asked";
    capture->setEnabled(true);
    capture->capture(100, none);
    m_source->fail();
    EXPECT_EQ(answered, 2) << "an error answers at once";
    // The limit falls exactly at 100 ms: nothing after 99, an answer of none with the next one.
    capture->capture(100, none);
    m_clock.advance(std::chrono::milliseconds(99));
    EXPECT_EQ(answered, 2) << "within its time limit";
    m_clock.advance(std::chrono::milliseconds(1));
    EXPECT_EQ(answered, 3);

    auto without = make(false);
    without->setEnabled(true);
    EXPECT_EQ(without->authorization(), LocationCapture::Authorization::denied);
    // Answered without moving the clock: with no source there is nothing to wait for.
    without->capture(100, none);
    EXPECT_EQ(answered, 4);
    capture->setEnabled(false);
    EXPECT_FALSE(stored());
}

TEST_F(LocationCaptureTest, erasingTheSettingsSwitchesItOff)
{
    auto capture = make();
    capture->setEnabled(true);
    EXPECT_TRUE(make()->isEnabled()) << "kept in the application's settings";
    QSignalSpy changed(capture.get(), &LocationCapture::isEnabledChanged);
    AppSettings::shared().removeAll();
    EXPECT_FALSE(capture->isEnabled());
    EXPECT_EQ(changed.count(), 1);
    // Switching off after the erasure must not write the key back, not even as false.
    EXPECT_FALSE(AppSettings::shared().contains(QLatin1String(LocationCapture::settingKey)));
    EXPECT_FALSE(make()->isEnabled());
}

} // namespace
} // namespace brivalen
