/*
 * Checks the names given to exported files and folders, and the reading of those names back into a
 * date and a title. A base name joins the local date and time to a cleaned title, uniqueName then
 * settles clashes within one folder, and parse reverses the base name. Dates are held as instants
 * and turned into wall time with the zone passed in, so one instant can give different names and
 * even different months. Cleaning a title loses information, so a round trip is measured against
 * the cleaned title and not the original.
 */
#include "core/transfer/ExportNaming.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Named zones are passed explicitly, so the results do not depend on the zone of the machine
// running the tests.
const QTimeZone paris("Europe/Paris");
const QTimeZone tokyo("Asia/Tokyo");

// Reads the figures as wall time in Paris and returns the same instant in UTC.
QDateTime parisTime(int year, int month, int day, int hour, int minute)
{
    return QDateTime(QDate(year, month, day), QTime(hour, minute), paris).toUTC();
}

TEST(ExportNamingTest, TitlesBecomeSafeFileNames)
{
    // A colon between two digits becomes h, otherwise a dash; in 1:2:3 the middle digit serves
    // both colons. Reserved characters become one dash each, while a run of blanks or line breaks
    // shrinks to one space. Invisible characters are dropped, except the joiners that hold an
    // emoji sequence together. The length limit is 180 bytes of UTF-8: 178 letters plus an e with
    // its two-byte mark make 181, so the whole last character goes.
    const struct {
        QString title;
        QString expected;
    } rows[] = {
        {QString(), QString()},
        {QStringLiteral("  . .  "), QString()},
        {QStringLiteral("Réunion 10:30"), QStringLiteral("Réunion 10h30")},
        {QStringLiteral(":30"), QStringLiteral("-30")},
        {QStringLiteral("10:"), QStringLiteral("10-")},
        {QStringLiteral("Note: x"), QStringLiteral("Note- x")},
        {QStringLiteral("1:2:3"), QStringLiteral("1h2h3")},
        {QStringLiteral("a/b\\c"), QStringLiteral("a-b-c")},
        {QStringLiteral("*?\"<>|"), QStringLiteral("------")},
        {QStringLiteral("deux\nmots"), QStringLiteral("deux mots")},
        {QStringLiteral("a\r\nb\u2028c\u0085d"), QStringLiteral("a b c d")},
        {QStringLiteral("  tab\there\u00A0et\u3000là  "), QStringLiteral("tab here et là")},
        {QStringLiteral("son\u0007nerie"), QStringLiteral("son nerie")},
        {QStringLiteral("\uFEFFsoft\u00ADhyphen\u200B"), QStringLiteral("softhyphen")},
        // A prefixed mark joins the space after it into one character: the space still goes.
        {QStringLiteral("titre \u0600 "), QStringLiteral("titre \u0600")},
        // A reserved character carrying a mark is still a separator to the file system.
        {QStringLiteral("a/\u0301b"), QStringLiteral("a-\u0301b")},
        {QStringLiteral("...Mémo..."), QStringLiteral("Mémo")},
        {QStringLiteral("famille \U0001F468\u200D\U0001F469\u200D\U0001F467"),
         QStringLiteral("famille \U0001F468\u200D\U0001F469\u200D\U0001F467")},
        // 200 two-byte characters: 90 of them fit in 180 bytes.
        {QString(200, QChar(0xE9)), QString(90, QChar(0xE9))},
        // The cut ends on a dot, which then goes too.
        {QString(179, QLatin1Char('a')) + QStringLiteral(".bbb"), QString(179, QLatin1Char('a'))},
        // A decomposed character is never cut between its letter and its mark.
        {QString(178, QLatin1Char('a')) + QStringLiteral("e\u0301"),
         QString(178, QLatin1Char('a'))},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.title.toStdString());
        EXPECT_EQ(ExportNaming::sanitizedTitle(row.title), row.expected);
    }
}

TEST(ExportNamingTest, BaseNamesFollowTheLocalTimeOfTheExport)
{
    // 14:05 in Paris is 12:05 UTC in May, which is 21:05 in Tokyo.
    const QDateTime may1 = parisTime(2024, 5, 1, 14, 5);
    EXPECT_EQ(ExportNaming::baseName(QStringLiteral("Réunion 10:30"), may1, paris),
              QStringLiteral("2024-05-01 14h05 \u2013 Réunion 10h30"));
    EXPECT_EQ(ExportNaming::baseName(QStringLiteral("Réunion 10:30"), may1, tokyo),
              QStringLiteral("2024-05-01 21h05 \u2013 Réunion 10h30"));
    // Nothing is left of this title after cleaning, so the dash that would introduce it is left
    // out too.
    EXPECT_EQ(ExportNaming::baseName(QStringLiteral(" .. "), may1, paris),
              QStringLiteral("2024-05-01 14h05"));

    // Near midnight at the turn of a month the local month decides.
    const QDateTime turn(QDate(2024, 4, 30), QTime(23, 30), Qt::UTC);
    // 23:30 UTC on 30 April is already 01:30 on 1 May in Paris.
    EXPECT_EQ(ExportNaming::monthFolder(turn, paris), QStringLiteral("2024/05"));
    EXPECT_EQ(ExportNaming::monthFolder(turn, QTimeZone::utc()), QStringLiteral("2024/04"));
    EXPECT_EQ(ExportNaming::folderName(turn, paris),
              QStringLiteral("Brivalen \u2013 export du 2024-05-01"));
    // The first candidate is the plain name; later ones carry their number in brackets.
    EXPECT_EQ(ExportNaming::folderCandidate(turn, paris, 1), ExportNaming::folderName(turn, paris));
    EXPECT_EQ(ExportNaming::folderCandidate(turn, paris, 3),
              QStringLiteral("Brivalen \u2013 export du 2024-05-01 (3)"));
    // The index is not a file name, so its time keeps the colon.
    EXPECT_EQ(ExportNaming::indexDate(may1, paris), QStringLiteral("2024-05-01 14:05"));
    // An invalid date gives fixed figures with no zone applied: the true epoch would read 01:00 in
    // Paris.
    EXPECT_EQ(ExportNaming::localComponents(QDateTime(), paris),
              (ExportNaming::LocalComponents{1970, 1, 1, 0, 0}));
}

TEST(ExportNamingTest, EveryNameGivenIsRecordedAndClashesIgnoreCaseAndComposition)
{
    // The set is both read and extended by each call, so the order of the calls decides who gets
    // the plain name. MATIN gets (3) because its plain form and (2) are already taken once case is
    // ignored. The name returned keeps its own spelling; only the comparison is folded, which also
    // makes ß equal to ss.
    QSet<QString> may;
    EXPECT_EQ(ExportNaming::uniqueName(QStringLiteral("Matin"), may), QStringLiteral("Matin"));
    EXPECT_EQ(ExportNaming::uniqueName(QStringLiteral("matin"), may), QStringLiteral("matin (2)"));
    EXPECT_EQ(ExportNaming::uniqueName(QStringLiteral("MATIN"), may), QStringLiteral("MATIN (3)"));
    EXPECT_EQ(ExportNaming::uniqueName(QStringLiteral("Été"), may), QStringLiteral("Été"));
    EXPECT_EQ(ExportNaming::uniqueName(QStringLiteral("e\u0301te\u0301"), may),
              QStringLiteral("e\u0301te\u0301 (2)"));
    EXPECT_EQ(ExportNaming::uniqueName(QStringLiteral("Straße"), may), QStringLiteral("Straße"));
    EXPECT_EQ(ExportNaming::uniqueName(QStringLiteral("STRASSE"), may),
              QStringLiteral("STRASSE (2)"));
    // A new set stands for another folder, where the same name is free again.
    QSet<QString> june;
    EXPECT_EQ(ExportNaming::uniqueName(QStringLiteral("Matin"), june), QStringLiteral("Matin"));
}

TEST(ExportNamingTest, NamesReadBackIntoDateAndTitle)
{
    const QDateTime may1 = parisTime(2024, 5, 1, 14, 5);
    // The figures must be ASCII digits with fixed widths, and the date must exist: 29 February is
    // refused in 2023, which is not a leap year. In the spring row, Paris jumps from 02:00 to
    // 03:00, so 02h30 is read as 03:30 summer time, which is 01:30 UTC.
    const struct {
        QString name;
        std::optional<ExportNaming::Parsed> expected;
    } rows[] = {
        {QStringLiteral("2024-05-01 14h05 \u2013 Réunion"),
         ExportNaming::Parsed{may1, QStringLiteral("Réunion")}},
        {QStringLiteral("2024-05-01 14h05"), ExportNaming::Parsed{may1, QString()}},
        {QStringLiteral("2024-05-01 14h05 - Réunion"),
         ExportNaming::Parsed{may1, QStringLiteral("Réunion")}},
        {QStringLiteral("2024-05-01 14h05 \u2013   Réunion  "),
         ExportNaming::Parsed{may1, QStringLiteral("Réunion")}},
        // Spaces and tabs are trimmed, line breaks are not.
        {QStringLiteral("2024-05-01 14h05 - \u00A0\tdeux\nlignes\n"),
         ExportNaming::Parsed{may1, QStringLiteral("deux\nlignes\n")}},
        // A wall time skipped by the spring change lands after it.
        {QStringLiteral("2024-03-31 02h30"),
         ExportNaming::Parsed{QDateTime(QDate(2024, 3, 31), QTime(1, 30), Qt::UTC), QString()}},
        {QStringLiteral("2024-05-01 14h05_x"), std::nullopt},
        {QStringLiteral("2024-05-01 14h05 \u2013"), std::nullopt},
        {QStringLiteral("2024-02-30 10h00"), std::nullopt},
        {QStringLiteral("2023-02-29 10h00"), std::nullopt},
        {QStringLiteral("2024-04-31 10h00"), std::nullopt},
        {QStringLiteral("2024-13-01 10h00"), std::nullopt},
        {QStringLiteral("2024-00-10 10h00"), std::nullopt},
        {QStringLiteral("2024-05-01 24h00"), std::nullopt},
        {QStringLiteral("2024-05-01 23h60"), std::nullopt},
        {QStringLiteral("2024-05-01 9h05"), std::nullopt},
        {QStringLiteral("２０２４-05-01 14h05"), std::nullopt},
        {QStringLiteral("2024-05-01 14h0\u0665"), std::nullopt},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name.toStdString());
        EXPECT_EQ(ExportNaming::parse(row.name, paris), row.expected);
    }
}

TEST(ExportNamingTest, EveryBaseNameReadsBackToItsMinuteAndTitle)
{
    // These titles could upset the reading: an accent that would attach to the space before it, a
    // dash that resembles the separator, reserved characters, and a length beyond the limit.
    const QStringList titles{QString(),
                             QStringLiteral("Réunion 10:30"),
                             QStringLiteral("\u0301accent seul"),
                             QStringLiteral(" - tiret"),
                             QStringLiteral("a/b\\c:d"),
                             QString(300, QLatin1Char('x'))};
    // All are whole minutes, since a name holds no seconds. The October time falls on the day the
    // clocks go back but before the repeated hour, so it names a single instant.
    const QList<QDateTime> dates{parisTime(2024, 5, 1, 14, 5), parisTime(1999, 12, 31, 23, 59),
                                 parisTime(2024, 10, 27, 1, 15)};
    for (const QDateTime &date : dates) {
        for (const QString &title : titles) {
            SCOPED_TRACE(title.toStdString());
            const auto parsed =
                ExportNaming::parse(ExportNaming::baseName(title, date, paris), paris);
            // Stops here when nothing was parsed, because the next lines read through the
            // optional.
            ASSERT_TRUE(parsed.has_value());
            EXPECT_EQ(parsed->createdAt, date);
            EXPECT_EQ(parsed->title, ExportNaming::sanitizedTitle(title));
        }
    }
}

TEST(ExportNamingTest, DurationsRoundToTheNearestSecond)
{
    // Half a second rounds up: 1499 ms gives 1 s and 1500 ms gives 2 s. Rounding comes before the
    // split into units, so 59999 ms carries over to 0:01:00. Hours are neither padded nor wrapped
    // at a day, as 100:00:00 shows.
    const struct {
        qint64 milliseconds;
        const char *expected;
    } rows[] = {
        {0, "0:00:00"},       {499, "0:00:00"},       {1499, "0:00:01"},        {1500, "0:00:02"},
        {3725000, "1:02:05"}, {36000000, "10:00:00"}, {360000000, "100:00:00"}, {59999, "0:01:00"},
    };
    for (const auto &row : rows)
        EXPECT_EQ(ExportNaming::durationText(row.milliseconds), QLatin1String(row.expected))
            << row.milliseconds;
}

} // namespace
} // namespace brivalen
