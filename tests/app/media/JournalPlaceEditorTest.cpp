/*
 * Drives the place sheet through its widgets, looked up by object name, with a scripted position
 * source standing in for a real one. The fixture's open() passes the sheet a starting place, a
 * callback that records what is written, a factory for the source and a time limit. A test then
 * clicks, lets the source answer or fail, and checks both the widgets and the recorded write.
 * Opening another sheet resets the record, and a newly created source replaces m_source, so a test
 * has to finish with one sheet before scripting the next.
 */
#include "app/media/JournalPlaceEditor.h"
#include "tests/support/TestWait.h"

#include <QGeoPositionInfoSource>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// A position source answering when the test says so.
class PlaceSource : public QGeoPositionInfoSource {
public:
    explicit PlaceSource(QObject *parent)
        : QGeoPositionInfoSource(parent)
    {
    }
    int requests = 0;
    int stops = 0;
    // Emits the fix during the call, so a test can check the editor on its next line. An accuracy
    // of nullopt leaves the attribute unset, which is a different case from a fix that carries a
    // negative accuracy.
    void answer(double latitude, double longitude, std::optional<double> accuracy)
    {
        // A QGeoPositionInfo needs both a valid coordinate and a valid time to be valid. With the
        // time set here, a latitude of 200 is invalid through its coordinate alone.
        QGeoPositionInfo info(QGeoCoordinate(latitude, longitude), QDateTime::currentDateTimeUtc());
        if (accuracy)
            info.setAttribute(QGeoPositionInfo::HorizontalAccuracy, *accuracy);
        Q_EMIT positionUpdated(info);
    }
    void fail(Error error) { Q_EMIT errorOccurred(error); }

    void setUpdateInterval(int) override {}
    QGeoPositionInfo lastKnownPosition(bool) const override { return {}; }
    PositioningMethods supportedPositioningMethods() const override
    {
        return AllPositioningMethods;
    }
    int minimumUpdateInterval() const override { return 0; }
    // Stays NoError even after fail(), so a failure is told to the editor by the signal's argument
    // and not by this getter.
    Error error() const override { return NoError; }
    void startUpdates() override {}
    void stopUpdates() override { ++stops; }
    // Counts the request and leaves it unanswered, whatever timeout is passed. The editor stays
    // busy until the test calls answer() or fail(), or its own time limit ends the wait.
    void requestUpdate(int) override { ++requests; }
};

class JournalPlaceEditorTest : public ::testing::Test {
protected:
    // Returns the editor already shown, since the tests check isVisible() on its children. Both
    // lambdas capture the fixture, so the editor must not outlive the test body.
    std::unique_ptr<JournalPlaceEditor> open(std::optional<JournalPlace> place,
                                             bool withSource = true, int timeoutMs = 15000)
    {
        m_written.reset();
        m_writes = 0;
        auto editor = std::make_unique<JournalPlaceEditor>(
            place,
            [this](const std::optional<JournalPlace> &written) {
                m_written = written;
                ++m_writes;
            },
            [this, withSource](QObject *parent) -> QGeoPositionInfoSource * {
                if (!withSource)
                    return nullptr;
                // The source belongs to the parent handed in; m_source merely borrows it and must
                // not be used once that parent is gone.
                m_source = new PlaceSource(parent);
                return m_source;
            },
            timeoutMs);
        editor->show();
        return editor;
    }

    // A fatal assertion needs a function returning void, so a missing child is reported by name
    // and the null pointer still goes back to the caller.
    template <typename T> static T *find(QWidget &view, const char *name)
    {
        auto *child = view.findChild<T *>(QLatin1String(name));
        EXPECT_NE(child, nullptr) << name;
        return child;
    }

    PlaceSource *m_source = nullptr;
    // The outer optional tells whether the callback ran, the inner one whether it was given a
    // place. Removing a place therefore leaves the outer set and the inner empty.
    std::optional<std::optional<JournalPlace>> m_written;
    int m_writes = 0;
};

TEST_F(JournalPlaceEditorTest, ANameAloneIsSavedTrimmedAndWithoutPosition)
{
    auto editor = open(std::nullopt);
    auto *save = find<QPushButton>(*editor, "journal.place.save");
    EXPECT_FALSE(save->isEnabled());
    EXPECT_EQ(editor->findChild<QPushButton *>("journal.place.remove"), nullptr);
    EXPECT_FALSE(find<QLabel>(*editor, "journal.place.coordinates")->isVisible());
    auto *name = find<QLineEdit>(*editor, "journal.place.name");
    name->setText(QStringLiteral("  \n "));
    EXPECT_FALSE(save->isEnabled());
    name->setText(QStringLiteral("  Brest  "));
    // Trimming happens on saving and not while typing: the field keeps its spaces and the written
    // name has none.
    EXPECT_EQ(name->text(), QStringLiteral("  Brest  "));
    save->click();
    ASSERT_EQ(m_writes, 1);
    EXPECT_EQ(*m_written, (JournalPlace{QStringLiteral("Brest"), std::nullopt, std::nullopt}));
    EXPECT_FALSE(editor->isVisible());
}

TEST_F(JournalPlaceEditorTest, APositionFillsABlankNameAndIsShownRounded)
{
    auto editor = open(std::nullopt);
    find<QPushButton>(*editor, "journal.place.locate")->click();
    EXPECT_EQ(m_source->requests, 1);
    EXPECT_TRUE(editor->capture().busy());
    EXPECT_TRUE(find<QWidget>(*editor, "journal.place.searching")->isVisible());
    EXPECT_FALSE(find<QPushButton>(*editor, "journal.place.locate")->isEnabled());
    // A second press while busy asks nothing more.
    editor->capture().request();
    EXPECT_EQ(m_source->requests, 1);
    m_source->answer(48.39029, -4.48628, 65);
    EXPECT_FALSE(editor->capture().busy());
    EXPECT_EQ(find<QLineEdit>(*editor, "journal.place.name")->text(),
              QStringLiteral("Position actuelle"));
    // Four decimals are shown, so 48.39029 reads 48.3903 and -4.48628 reads -4.4863. The place
    // written below keeps the unrounded values.
    EXPECT_EQ(find<QLabel>(*editor, "journal.place.coordinates")->text(),
              QStringLiteral("48.3903, -4.4863"));
    find<QPushButton>(*editor, "journal.place.save")->click();
    EXPECT_EQ(*m_written, (JournalPlace{QStringLiteral("Position actuelle"), 48.39029, -4.48628}));
}

TEST_F(JournalPlaceEditorTest, ATypedNameStaysAndANewFixInEitherCoordinateIsTaken)
{
    auto editor = open(JournalPlace{QStringLiteral("Maison"), 10, 20});
    EXPECT_EQ(find<QLabel>(*editor, "journal.place.coordinates")->text(),
              QStringLiteral("10.0000, 20.0000"));
    auto *locate = find<QPushButton>(*editor, "journal.place.locate");
    locate->click();
    m_source->answer(1, 2, 10);
    locate->click();
    // The latitude repeats the fix before and the longitude alone goes from 2 to 3, which must be
    // enough for the fix to count as new.
    m_source->answer(1, 3, 10);
    EXPECT_EQ(editor->longitude(), 3);
    EXPECT_EQ(find<QLineEdit>(*editor, "journal.place.name")->text(), QStringLiteral("Maison"));
    find<QPushButton>(*editor, "journal.place.removePosition")->click();
    EXPECT_FALSE(find<QLabel>(*editor, "journal.place.coordinates")->isVisible());
    find<QPushButton>(*editor, "journal.place.save")->click();
    EXPECT_EQ(*m_written, (JournalPlace{QStringLiteral("Maison"), std::nullopt, std::nullopt}));
}

TEST_F(JournalPlaceEditorTest, EveryFailureShowsTheMessageAndKeepsTheName)
{
    const struct {
        const char *what;
        std::function<void(PlaceSource &)> script;
    } rows[] = {
        {"refused", [](PlaceSource &source) { source.fail(QGeoPositionInfoSource::AccessError); }},
        {"error",
         [](PlaceSource &source) { source.fail(QGeoPositionInfoSource::UnknownSourceError); }},
        {"invalid accuracy", [](PlaceSource &source) { source.answer(1, 2, -1); }},
        {"no accuracy", [](PlaceSource &source) { source.answer(1, 2, std::nullopt); }},
        {"invalid coordinate", [](PlaceSource &source) { source.answer(200, 2, 5); }},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.what);
        auto editor = open(std::nullopt);
        // Typed before the request, so that a kept name can be told from the one filled in for a
        // blank field.
        find<QLineEdit>(*editor, "journal.place.name")->setText(QStringLiteral("Quai"));
        find<QPushButton>(*editor, "journal.place.locate")->click();
        row.script(*m_source);
        EXPECT_TRUE(editor->capture().failed());
        EXPECT_FALSE(editor->capture().busy());
        EXPECT_TRUE(find<QLabel>(*editor, "journal.place.unavailable")->isVisible());
        EXPECT_FALSE(editor->latitude().has_value());
        EXPECT_EQ(editor->name(), QStringLiteral("Quai"));
        EXPECT_TRUE(find<QPushButton>(*editor, "journal.place.save")->isEnabled());
    }
}

TEST_F(JournalPlaceEditorTest, WithoutSourceOrAnswerTheRequestFailsAndLateAnswersAreIgnored)
{
    auto none = open(std::nullopt, false);
    find<QPushButton>(*none, "journal.place.locate")->click();
    EXPECT_TRUE(none->capture().failed());

    auto editor = open(std::nullopt, true, 50);
    find<QPushButton>(*editor, "journal.place.locate")->click();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return editor->capture().failed(); }));
    m_source->answer(1, 2, 10);
    EXPECT_FALSE(editor->capture().coordinate().has_value());
    // A new press asks again and clears the failure.
    find<QPushButton>(*editor, "journal.place.locate")->click();
    EXPECT_FALSE(editor->capture().failed());
    // A count of 2 also shows that the source is reused, as a newly created one would stand at 1.
    EXPECT_EQ(m_source->requests, 2);
    // Closing stops the request without a message.
    editor->reject();
    EXPECT_FALSE(editor->capture().busy());
    EXPECT_FALSE(editor->capture().failed());
    // A minimum, because the earlier timeout may have stopped the source too.
    EXPECT_GE(m_source->stops, 1);
    EXPECT_EQ(m_writes, 0);
}

TEST_F(JournalPlaceEditorTest, LongNamesAreCutToAHundredCharacters)
{
    auto editor = open(JournalPlace{QStringLiteral("Ici"), 1, std::nullopt});
    auto *name = find<QLineEdit>(*editor, "journal.place.name");
    // One character that takes two QChar units and four bytes in UTF-8, so the rows below show
    // what is being counted.
    const QString emoji = QString::fromUtf8("\xF0\x9F\x8C\x8A");
    // The cut goes to 100 characters but starts later than that: 125 emoji, 500 bytes in UTF-8,
    // are kept whole, while 126, 504 bytes, are cut. The 100 emoji kept are 200 QChar units, so
    // whole characters are counted and no pair is split.
    const struct {
        QString typed;
        QString kept;
    } rows[] = {
        {QString(600, QLatin1Char('a')), QString(100, QLatin1Char('a'))},
        {emoji.repeated(126), emoji.repeated(100)},
        {emoji.repeated(125), emoji.repeated(125)},
    };
    // The order of the rows matters at the end: the last one leaves 125 emoji in the field, and
    // that is the name the save below must write.
    for (const auto &row : rows) {
        name->setText(row.typed);
        EXPECT_EQ(name->text(), row.kept);
    }
    EXPECT_TRUE(find<QPushButton>(*editor, "journal.place.save")->isEnabled());
    // A latitude without longitude shows no coordinates and is written back unchanged.
    EXPECT_FALSE(find<QLabel>(*editor, "journal.place.coordinates")->isVisible());
    find<QPushButton>(*editor, "journal.place.save")->click();
    EXPECT_EQ(*m_written, (JournalPlace{emoji.repeated(125), 1, std::nullopt}));
}

TEST_F(JournalPlaceEditorTest, RemovingThePlaceWritesNoneAndCloses)
{
    auto editor = open(JournalPlace{QStringLiteral("Ici"), 1, 2});
    find<QPushButton>(*editor, "journal.place.remove")->click();
    ASSERT_EQ(m_writes, 1);
    EXPECT_FALSE(m_written->has_value());
    EXPECT_FALSE(editor->isVisible());
}

} // namespace
} // namespace brivalen
