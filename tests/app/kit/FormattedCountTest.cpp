#include "app/kit/FormattedCount.h"

#include "app/services/AppLanguageState.h"
#include "app/sync/SyncController.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

class FormattedCountTest : public ::testing::Test {
protected:
    // The tests that follow in the same process start in the system's language.
    void TearDown() override { AppLanguageState::shared().setLanguage(QString()); }
};

// A count shown on its own and a count inside a sentence follow one rule: the language's own
// grouping, never a comma in French.
TEST_F(FormattedCountTest, CountsAreGroupedAsTheInterfacesLanguageGroupsThemAloneOrInASentence)
{
    struct Row {
        const char *language;
        const char *sentence;
    };
    const Row rows[] = {
        {"fr", " souvenirs renvoyés depuis cet appareil"},
        {"en", " memories sent again from this device"},
    };
    for (const Row &row : rows) {
        AppLanguageState::shared().setLanguage(QString::fromLatin1(row.language));
        const QString figure = formattedCount(1031);
        EXPECT_EQ(figure, appLocale().toString(qint64(1031))) << row.language;
        EXPECT_NE(figure, QStringLiteral("1031")) << row.language;
        EXPECT_EQ(figure.contains(QLatin1Char(',')), qstrcmp(row.language, "en") == 0)
            << row.language;
        SyncController::IntegrityFinding finding;
        finding.damaged = 1031;
        EXPECT_EQ(SyncController::integrityFindingText(finding),
                  figure + QString::fromUtf8(row.sentence))
            << row.language;
    }
}

} // namespace
} // namespace brivalen
