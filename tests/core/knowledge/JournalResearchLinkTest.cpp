#include "core/knowledge/JournalResearchLink.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(JournalResearchLinkTest, LinkTitlesAreAlwaysAcceptedByTheStore)
{
    const QString family = QStringLiteral("👨‍👩‍👧"); // 18 bytes, one character
    struct Row {
        const char *name;
        QString title;
        QString expected;
    };
    const Row rows[] = {
        {"plain", "Compte rendu", "Compte rendu"},
        {"first line", "Plan\nDétails", "Plan"},
        {"line separator", QStringLiteral("Plan\u2028Détails"), "Plan"},
        {"blank", "  \n  Suite", "Sans titre"},
        {"empty", "", "Sans titre"},
        {"long", QString(600, 'a'), QString(500, 'a')},
        {"many bytes", family.repeated(300), family.repeated(227)},
    };
    for (const Row &row : rows) {
        const QString title = JournalResearchLink::linkTitle(row.title);
        EXPECT_EQ(title, row.expected) << row.name;
        EXPECT_LE(title.toUtf8().size(), 4096) << row.name;
    }
}

TEST(JournalResearchLinkTest, SourceAddresses)
{
    EXPECT_TRUE(JournalResearchLink::sourceIsValid(std::nullopt));
    EXPECT_TRUE(JournalResearchLink::sourceIsValid(QStringLiteral("https://exemple.fr/a")));
    EXPECT_TRUE(JournalResearchLink::sourceIsValid(QStringLiteral("HTTP://exemple.fr")));
    EXPECT_FALSE(JournalResearchLink::sourceIsValid(QStringLiteral("exemple.fr")));
    EXPECT_FALSE(JournalResearchLink::sourceIsValid(QStringLiteral("ftp://exemple.fr")));
    EXPECT_FALSE(JournalResearchLink::sourceIsValid(QStringLiteral("https://")));
    EXPECT_FALSE(JournalResearchLink::sourceIsValid("https://exemple.fr/" + QString(4090, 'a')));
}

} // namespace
} // namespace brivalen
