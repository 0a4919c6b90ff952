/*
 * Checks how one date property is split into a form (day, UTC or local) and its calendar parts,
 * and how parts are written back as text. No zone is resolved here: a value with a TZID and a
 * floating one both read as local.
 */
#include "core/calendar/ICalendarDateText.h"
#include "core/calendar/ICalendarError.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Form = ICalendarDateText::Form;

TEST(ICalendarDateText, ReadsTheThreeFormsOfADateValue)
{
    struct Row {
        const char *name;
        ICalendarProperty property;
        std::optional<ICalendarDateText::Value> value; // none: malformed
    };
    // The value is in lower case on purpose: the marker must still be recognised, or the row
    // "marked day with a time" would read as a local time.
    const ICalendarParameter date{QStringLiteral("VALUE"), QStringLiteral("date"), false};
    const ICalendarParameter paris{QStringLiteral("TZID"), QStringLiteral("Europe/Paris"), false};
    // Second 60 is accepted, but hour 24 and month 13 are not. In the signed row the month part is
    // "-3", which a plain number conversion would take.
    const QList<Row> rows{
        {"day", {"DTSTART", {}, "20240305"}, {{Form::day, {2024, 3, 5, 0, 0, 0}}}},
        {"marked day", {"DTSTART", {date}, " 20240305 "}, {{Form::day, {2024, 3, 5, 0, 0, 0}}}},
        {"utc", {"DTSTART", {}, "20240305T140709Z"}, {{Form::utc, {2024, 3, 5, 14, 7, 9}}}},
        {"floating", {"DTSTART", {}, "20240305T140709"}, {{Form::local, {2024, 3, 5, 14, 7, 9}}}},
        {"zoned", {"DTSTART", {paris}, "20240305T140709"}, {{Form::local, {2024, 3, 5, 14, 7, 9}}}},
        {"leap second",
         {"DTSTART", {}, "20161231T235960Z"},
         {{Form::utc, {2016, 12, 31, 23, 59, 60}}}},
        {"marked day with a time", {"DTSTART", {date}, "20240305T140709"}, std::nullopt},
        {"short", {"DTSTART", {}, "2024035"}, std::nullopt},
        {"month 13", {"DTSTART", {}, "20241305T140709"}, std::nullopt},
        {"hour 24", {"DTSTART", {}, "20240305T240000"}, std::nullopt},
        {"signed part", {"DTSTART", {}, "2024-305T140709"}, std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        try {
            // Both outcomes are checked: a malformed row that reads without error differs from its
            // empty value, and a valid row that throws fails in the handler.
            EXPECT_EQ(ICalendarDateText::read(row.property), row.value);
        } catch (const ICalendarError &error) {
            EXPECT_FALSE(row.value) << error.what();
            EXPECT_EQ(error.errorCase(), ICalendarError::Case::malformed);
        }
    }
}

TEST(ICalendarDateText, WritesADateTimeWithFourAndTwoDigitParts)
{
    EXPECT_EQ(ICalendarDateText::format({2024, 3, 5, 4, 7, 9}), "20240305T040709");
    // The year is padded to four digits, so year 12 is written 0012.
    EXPECT_EQ(ICalendarDateText::format({12, 1, 2, 3, 4, 5}), "00120102T030405");
    EXPECT_EQ(ICalendarDateText::dateTime("20240305T040709Z"),
              (CalendarDateParts{2024, 3, 5, 4, 7, 9}));
}

} // namespace
} // namespace brivalen
