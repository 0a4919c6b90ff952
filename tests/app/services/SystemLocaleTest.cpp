#include "core/foundation/SystemLocale.h"
#include "app/kit/FormattedDuration.h"
#include "core/vault/MemoMetadataFactory.h"
#include "tests/support/ChildTest.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// The system locale is read once per process: each case runs in a process of its own.
void runUnderSystemLocale(const QString &locale)
{
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LANG"), locale);
    environment.insert(QStringLiteral("LC_ALL"), locale);
    environment.remove(QStringLiteral("LANGUAGE"));
    test::runCurrentTestInChild(environment, locale);
}

TEST(SystemLocaleTest, ASystemWithoutALanguageWritesDatesInTheApplicationsLanguage)
{
    const QString locale = test::childTestRole();
    if (locale.isEmpty()) {
        runUnderSystemLocale(QStringLiteral("C.UTF-8"));
        runUnderSystemLocale(QStringLiteral("en_US.UTF-8"));
        return;
    }
    const QDateTime date(QDate(2026, 12, 17), QTime(8, 23), QTimeZone::systemTimeZone());
    const QString title = MemoMetadataFactory::defaultTitle(date);
    if (locale.startsWith(QLatin1String("C"))) {
        // No language of the system's own: the application's, French here.
        EXPECT_EQ(QLocale::system().language(), QLocale::C);
        EXPECT_EQ(systemLocale().language(), QLocale::French);
        EXPECT_EQ(title, QStringLiteral("17 décembre 2026 à 08:23")) << title.toStdString();
        EXPECT_EQ(formattedDuration(7'200'000), QStringLiteral("2\u00a0heures"));
    } else {
        // A system with a language keeps it for the texts that follow the system.
        EXPECT_EQ(systemLocale().language(), QLocale::English);
        EXPECT_TRUE(title.startsWith(QStringLiteral("December 17, 2026"))) << title.toStdString();
    }
}

} // namespace
} // namespace brivalen
