/*
 * Checks how CalendarDisplaySource turns a collection and its account into a calendar to show: its
 * key, name, colour, place in the list and occurrences. Two helpers build the input values
 * directly, so the tests need no server or running controller. The key ties the parts together:
 * its hash picks the palette colour, and the hidden set given to visibleOccurrences holds the same
 * keys. Membership by account and path then decides which occurrences hiding removes.
 */
#include "app/calendar/CalendarDisplaySource.h"

#include "core/caldav/CalendarSettings.h"
#include "core/foundation/Fnv1aHash.h"
#include "tests/app/calendar/CalendarFixtures.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace CalendarDisplaySourceTest_cases {

// Written in lower case on purpose: the keys expected below carry the same digits in upper case
// and without braces.
const QUuid first("{6f1c9a2e-0b1d-4a55-9a57-2f6f0c1d3e01}");
const QUuid second("{0a9d5c7e-3f2b-4c11-8e4d-7b6a5c4d3e02}");

// An absent name and an empty one are different inputs: the first lets the source fall back to the
// path, the second is kept as an empty name. An empty component set stands for a calendar that
// states no restriction.
CalDAVCollection collection(const QString &path, std::optional<QString> name = std::nullopt,
                            std::optional<QString> color = std::nullopt,
                            QSet<QString> components = {})
{
    CalDAVCollection result;
    result.path = path;
    result.displayName = std::move(name);
    result.color = std::move(color);
    result.components = std::move(components);
    return result;
}

CalendarAccount account(const QUuid &id, const QString &label, QList<CalDAVCollection> found)
{
    CalendarAccount result;
    result.id = id;
    result.label = label;
    // The paths are copied before the list is moved into the result; after the move, found could
    // no longer be relied on to hold them.
    for (const CalDAVCollection &c : found)
        result.readPaths.append(c.path);
    result.discovered = std::move(found);
    return result;
}

TEST(CalendarDisplaySourceTest, KeyAndName)
{
    const CalendarDisplaySource work{first, collection("/calendars/user/work/"), "Maison"};
    EXPECT_EQ(work.id(), "6F1C9A2E-0B1D-4A55-9A57-2F6F0C1D3E01:/calendars/user/work/");
    EXPECT_EQ(work.name(), "work");
    // The name falls back in two steps: without a display name the last path segment serves
    // ("work" above), and the path "/", which has no segment, leaves the account's label.
    EXPECT_EQ((CalendarDisplaySource{first, collection("/"), "Maison"}.name()), "Maison");
    // The null QString still fills the optional, so the name counts as given: neither "a" nor
    // "Maison" replaces it.
    EXPECT_EQ((CalendarDisplaySource{first, collection("/a/", QString()), "Maison"}.name()), "");
    EXPECT_EQ((CalendarDisplaySource{first, collection("/a/", "Travail"), "M"}.name()), "Travail");
}

TEST(CalendarDisplaySourceTest, ColoursReadStrictlyElseFromThePalette)
{
    struct Case {
        std::optional<QString> text;
        std::optional<QColor> colour;
    };
    // Hash signs are dropped at both ends, then six or eight characters must read as a hexadecimal
    // number. In "#ff8800cc" the last two digits are ignored, which is why the alpha stays 255.
    // "+12345" passes because the sign takes one of the six places: the value is 0x012345, so red
    // 0x01, green 0x23, blue 0x45. "#F80" is too short, and the space in "#FF 800" is refused.
    const QList<Case> cases = {
        {"#FF8800", QColor(255, 136, 0)},
        {"#ff8800cc", QColor(255, 136, 0)},
        {"##00ff00##", QColor(0, 255, 0)},
        {"+12345", QColor(0x01, 0x23, 0x45)},
        {"#F80", std::nullopt},
        {"orange", std::nullopt},
        {"#GG8800", std::nullopt},
        {"#FF 800", std::nullopt},
        {"", std::nullopt},
        {std::nullopt, std::nullopt},
    };
    for (const Case &c : cases) {
        const CalendarDisplaySource source{first, collection("/cal/a/", "A", c.text), "M"};
        SCOPED_TRACE(c.text.value_or("(none)").toStdString());
        EXPECT_EQ(CalendarDisplaySource::parsedColor(c.text.value_or(QString())), c.colour);
        if (c.colour) {
            EXPECT_EQ(source.color(), *c.colour);
            EXPECT_EQ(source.color().alpha(), 255);
        } else {
            // A colour that can't be read gives the same result as none at all: the palette entry
            // of the source's key.
            EXPECT_EQ(source.color(), CalendarDisplaySource::paletteColor(source.id()));
        }
    }
}

TEST(CalendarDisplaySourceTest, PaletteDependsOnTheKeyOnly)
{
    const CalendarDisplaySource a{first, collection("/cal/a/", "Un"), "M"};
    const CalendarDisplaySource renamed{first, collection("/cal/a/", "Deux"), "M"};
    EXPECT_EQ(a.color(), renamed.color());
    // Ten entries, chosen by the FNV-1a hash of the key's UTF-8 bytes.
    QSet<QRgb> colours;
    // Two hundred different keys are plenty to reach each of the ten entries, so a count of
    // exactly 10 also shows that no two entries share a colour.
    for (int i = 0; i < 200; ++i)
        colours.insert(CalendarDisplaySource::paletteColor(QString::number(i)).rgb());
    EXPECT_EQ(colours.size(), 10);
    // The slot is worked out here from the written-out key, apart from the class. The loop then
    // looks for a small number whose hash falls in the same slot, and both keys must give the same
    // colour. Since the numbers below 200 reached ten colours, one of them lands in this slot.
    const quint64 index =
        fnv1aHash(QByteArray("6F1C9A2E-0B1D-4A55-9A57-2F6F0C1D3E01:/cal/a/")) % 10;
    for (int i = 0; i < 200; ++i) {
        if (fnv1aHash(QString::number(i).toUtf8()) % 10 == index) {
            EXPECT_EQ(a.color(), CalendarDisplaySource::paletteColor(QString::number(i)));
            break;
        }
    }
    // The palette has a dark variant: the same key gives another colour under dark traits than
    // under the default ones.
    MacColorTraits dark;
    dark.userInterfaceStyle = MacColorTraits::UserInterfaceStyle::dark;
    EXPECT_NE(a.color(dark), a.color());
}

TEST(CalendarDisplaySourceTest, SortedByNameAsAFileBrowserDoesKeepingTheAccountsOrder)
{
    // The input order differs from the expected one, and the locale is passed explicitly so that
    // the machine's own doesn't change the sorting. Digits compare as numbers, which puts "Travail
    // 2" before "Travail 10".
    const QList<CalendarAccount> accounts = {
        account(first, "Perso",
                {collection("/c/10/", "Travail 10"), collection("/c/x/", "Agenda"),
                 collection("/c/2/", "Travail 2")}),
        account(second, "Bureau", {collection("/d/a/", "agenda"), collection("/d/e/", "")}),
    };
    QStringList names;
    QStringList owners;
    for (const CalendarDisplaySource &s : CalendarDisplaySource::all(accounts, QLocale("fr_FR"))) {
        names.append(s.name());
        owners.append(s.accountName);
    }
    EXPECT_EQ(names, (QStringList{"", "Agenda", "agenda", "Travail 2", "Travail 10"}));
    // "Agenda" and "agenda" tie when case is ignored, so the order of the accounts decides: the
    // one from "Perso" comes first.
    EXPECT_EQ(owners[1], "Perso");
    EXPECT_EQ(owners[2], "Bureau");
}

TEST(CalendarDisplaySourceTest, MembershipByAccountAndPathAtASlash)
{
    // One path ends in a slash and the other doesn't; both must hold the objects below them.
    const CalendarDisplaySource work{first, collection("/cal/work"), "M"};
    const CalendarDisplaySource work2{first, collection("/cal/work2/"), "M"};
    // By default the account and the collection path are unknown, which leaves the object's own
    // path as the only evidence of membership.
    auto at = [](const QString &path, std::optional<QUuid> accountID = std::nullopt,
                 std::optional<QString> collectionPath = std::nullopt) {
        CalendarOccurrence o = test::occurrence({"u", test::at(2024, 1, 1), std::nullopt});
        o.path = path;
        o.accountID = accountID;
        o.collectionPath = collectionPath;
        return o;
    };
    EXPECT_TRUE(work.contains(at("/cal/work/x.ics")));
    // A mere text prefix is another calendar.
    EXPECT_FALSE(work.contains(at("/cal/work2/x.ics")));
    EXPECT_TRUE(work2.contains(at("/cal/work2/x.ics")));
    // A known account must match, even when the path lies inside the collection.
    EXPECT_FALSE(work.contains(at("/cal/work/x.ics", second)));
    EXPECT_TRUE(work.contains(at("/cal/work/x.ics", first)));
    // A collection path, when known, must be equal.
    EXPECT_FALSE(work.contains(at("/cal/work/x.ics", first, "/cal/work/")));
    // The known collection path replaces the test on the object's path: "/elsewhere/x.ics" belongs
    // here, while above "/cal/work/" differs from "/cal/work" by its slash and is refused.
    EXPECT_TRUE(work.contains(at("/elsewhere/x.ics", first, "/cal/work")));

    // The first source in the sorted list wins.
    const CalendarDisplaySource user{first, collection("/cal/", "A parent"), "M"};
    const CalendarDisplaySource inner{first, collection("/cal/work/", "B child"), "M"};
    // Both sources contain the object, so swapping them in the list swaps the answer; the longer
    // path has no priority.
    EXPECT_EQ(CalendarDisplaySource::source(at("/cal/work/1.ics"), {user, inner}), user);
    EXPECT_EQ(CalendarDisplaySource::source(at("/cal/work/1.ics"), {inner, user}), inner);
    EXPECT_EQ(CalendarDisplaySource::source(at("/other/1.ics"), {inner, user}), std::nullopt);
}

TEST(CalendarDisplaySourceTest, HiddenCalendarsDropOnlyTheirOwnOccurrences)
{
    const CalendarDisplaySource work{first, collection("/cal/work"), "M"};
    const CalendarDisplaySource work2{first, collection("/cal/work2"), "M"};
    CalendarOccurrence a = test::occurrence({"a", test::at(2024, 1, 1), std::nullopt});
    a.path = "/cal/work/a.ics";
    CalendarOccurrence b = a;
    b.path = "/cal/work2/b.ics";
    // This occurrence belongs to neither source. No hidden key can cover it, so it remains even
    // when both calendars are hidden.
    CalendarOccurrence orphan = a;
    orphan.path = "/nowhere/c.ics";
    const QList<CalendarOccurrence> all = {a, b, orphan};
    EXPECT_EQ(CalendarDisplaySource::visibleOccurrences(all, {work, work2}, {work.id()}),
              (QList<CalendarOccurrence>{b, orphan}));
    EXPECT_EQ(
        CalendarDisplaySource::visibleOccurrences(all, {work, work2}, {work.id(), work2.id()}),
        QList<CalendarOccurrence>{orphan});
}

TEST(CalendarDisplaySourceTest, ListedByWhatTheCalendarsAccept)
{
    const CalendarDisplaySource events{first, collection("/e/", "E", {}, {"VEVENT"}), "M"};
    const CalendarDisplaySource tasks{first, collection("/t/", "T", {}, {"VTODO"}), "M"};
    // Without stated components the calendar is taken to accept events and tasks alike, so it is
    // in both results below; the flag is true for the list of tasks.
    const CalendarDisplaySource both{first, collection("/b/", "B"), "M"};
    EXPECT_EQ(CalendarDisplaySource::listed({events, tasks, both}, true),
              (QList<CalendarDisplaySource>{tasks, both}));
    EXPECT_EQ(CalendarDisplaySource::listed({events, tasks, both}, false),
              (QList<CalendarDisplaySource>{events, both}));
}

} // namespace
} // namespace brivalen
