/*
 * Covers the small rules behind the knowledge forms: when a saved view may be stored, which
 * choices the lists offer and in what order, and how a date is shortened for a locale.
 */
#include "core/knowledge/JournalKnowledgeForms.h"

#include <QTimeZone>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using namespace JournalKnowledgeForms;

// The query may take 512 bytes and the tag 120. An é takes two bytes in UTF-8, so 256 of them just
// fit while 257 make 514 and are refused. A title of white space alone is refused, but leading
// spaces are not.
TEST(JournalKnowledgeFormsTest, SavedViewLimitsCountUtf8Bytes)
{
    const struct {
        QString title;
        QString query;
        QString tag;
        bool savable;
    } rows[] = {
        {QStringLiteral("Vue"), QString(512, QLatin1Char('a')), QString(), true},
        {QStringLiteral("Vue"), QString(513, QLatin1Char('a')), QString(), false},
        {QStringLiteral("Vue"), QString(257, QChar(0xE9)), QString(), false},
        {QStringLiteral("Vue"), QString(256, QChar(0xE9)), QString(), true},
        {QStringLiteral("Vue"), QString(), QString(120, QLatin1Char('t')), true},
        {QStringLiteral("Vue"), QString(), QString(121, QLatin1Char('t')), false},
        {QStringLiteral(" \n\t "), QString(), QString(), false},
        {QStringLiteral("  Vue"), QString(), QString(), true},
    };
    for (const auto &row : rows) {
        JournalSavedView rule;
        rule.query = row.query;
        rule.tag = row.tag;
        EXPECT_EQ(savedViewIsSavable(row.title, rule), row.savable)
            << row.title.toStdString() << " " << row.query.size() << " " << row.tag.size();
    }
}

TEST(JournalKnowledgeFormsTest, OptionLists)
{
    // Duplicates merge, and the second argument is listed even when the first lacks it, like c
    // below. Capitals sort before small letters, so Z precedes b.
    EXPECT_EQ(collectionOptions({"b", "a", "b"}, QStringLiteral("a")), (QStringList{"a", "b"}));
    EXPECT_EQ(collectionOptions({"b", "Z"}, QStringLiteral("c")), (QStringList{"Z", "b", "c"}));
    const auto statuses = statusOptions(QStringLiteral("Aucun"));
    ASSERT_EQ(statuses.size(), 5);
    EXPECT_EQ(statuses[0].label, QStringLiteral("Aucun"));
    EXPECT_FALSE(statuses[0].status.has_value());
    EXPECT_EQ(statuses[1].label, QStringLiteral("À traiter"));
    EXPECT_EQ(statuses[4].label, QStringLiteral("Archivé"));
    EXPECT_EQ(periodOptions()[1].label, QStringLiteral("7 derniers jours"));
    // An unset flag becomes no value at all, since JournalKnowledge counts a stored false as
    // content.
    EXPECT_EQ(storedFlag(false), std::nullopt);
    EXPECT_EQ(storedFlag(true), true);
}

TEST(JournalKnowledgeFormsTest, AbbreviatedDateFollowsTheLocale)
{
    const QDateTime date(QDate(2026, 12, 16), QTime(12, 0), QTimeZone::utc());
    // Only the month is looked for, which leaves the locale free to order and punctuate the rest.
    EXPECT_TRUE(abbreviatedDate(date, QLocale(QLocale::French)).contains(QStringLiteral("déc")))
        << abbreviatedDate(date, QLocale(QLocale::French)).toStdString();
    EXPECT_TRUE(abbreviatedDate(date, QLocale(QLocale::English, QLocale::UnitedStates))
                    .contains(QStringLiteral("Dec")));
}

} // namespace
} // namespace brivalen
