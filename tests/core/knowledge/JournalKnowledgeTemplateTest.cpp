/*
 * Checks that a capture whose parts are left blank holds just the template's headings, or no text
 * at all for the blank template.
 */
#include "core/knowledge/JournalKnowledgeTemplate.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(JournalKnowledgeTemplateTest, CapturesGiveTheHeadingsAfterTheTypedParts)
{
    EXPECT_EQ(JournalKnowledgeTemplates::allCases().size(), 5);
    EXPECT_EQ(JournalKnowledgeTemplates::label(JournalKnowledgeTemplate::reading),
              QStringLiteral("Lecture"));
    const auto onlyFile =
        JournalKnowledgeTemplates::capture(JournalKnowledgeTemplate::blank, "", "", "");
    EXPECT_EQ(onlyFile.text, QString());
    EXPECT_EQ(onlyFile.knowledge.status, JournalKnowledgeStatus::inbox);
    // The last argument is a lone space, yet the resulting knowledge has no source instead of a
    // blank one.
    const auto decision =
        JournalKnowledgeTemplates::capture(JournalKnowledgeTemplate::decision, "", "", " ");
    EXPECT_EQ(decision.text, QStringLiteral("## Contexte\n\n## Options\n\n## Décision"));
    EXPECT_FALSE(decision.knowledge.source.has_value());
}

} // namespace
} // namespace brivalen
