#include "core/net/CertificateTrustPolicy.h"

#include <QJsonArray>

#include <gtest/gtest.h>

using namespace brivalen;
using Decision = CertificateTrustDecision;

TEST(CertificateTrustPolicyTest, FingerprintsAreNormalisedAndDisplayed)
{
    EXPECT_EQ(CertificateTrustPolicy::normalizedFingerprint("AB:CD:0f:zz 12"), "abcd0f12");
    EXPECT_EQ(CertificateTrustPolicy::normalizedFingerprint("ghij: -"), "");
    EXPECT_EQ(CertificateTrustPolicy::displayFingerprint("abc"), "AB:C");
    EXPECT_EQ(CertificateTrustPolicy::displayFingerprint(""), "");
    const QString digest(64, u'a');
    EXPECT_EQ(CertificateTrustPolicy::displayFingerprint(digest).count(u':'), 31);
}

TEST(CertificateTrustPolicyTest, SettingsNormaliseAndKeepDuplicates)
{
    const CertificateTrustSettings settings({"AA:BB", "aabb"}, {"CC:DD"});
    EXPECT_EQ(settings.acceptedAuthorities, (QStringList{"aabb", "aabb"}));
    EXPECT_EQ(settings, CertificateTrustSettings({"aabb", "aabb"}, {"ccdd"}));
    EXPECT_TRUE(settings.hasPinnedKeys());
    EXPECT_FALSE(CertificateTrustSettings().hasPinnedKeys());
    EXPECT_EQ(CertificateTrustSettings::fromJson(settings.toJson()), settings);
    EXPECT_THROW(
        CertificateTrustSettings::fromJson(QJsonObject{{"acceptedAuthorities", QJsonArray()}}),
        std::invalid_argument);
}

TEST(CertificateTrustPolicyTest, DecisionTable)
{
    struct Row {
        const char *name;
        QStringList pins;
        std::optional<QString> key;
        bool trusted;
        QStringList chain;
        Decision expected;
    };
    const QStringList chain{"11", "22", "AA:BB"};
    const std::vector<Row> rows = {
        {"no pins, trusted", {}, "k1", true, chain, Decision::trust()},
        {"no pins, untrusted chain", {}, "k1", false, chain, Decision::askUser("aabb")},
        {"no pins, untrusted empty chain", {}, std::nullopt, false, {}, Decision::reject()},
        {"pins, no key", {"aa"}, std::nullopt, true, chain, Decision::reject()},
        {"pins, other key", {"aa"}, "bb", true, chain, Decision::reject()},
        {"pins, key, trusted", {"aa"}, "AA", true, chain, Decision::trust()},
        {"pins, key, untrusted", {"aa"}, "aa", false, chain, Decision::askUser("aabb")},
        {"pins, key, untrusted empty", {"aa"}, "aa", false, {}, Decision::reject()},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const CertificateTrustPolicy::Evaluation evaluation{row.trusted, false, row.chain, row.key};
        EXPECT_EQ(
            CertificateTrustPolicy::decide(evaluation, CertificateTrustSettings({}, row.pins)),
            row.expected);
        const CertificateTrustPolicy::Evaluation byAuthority{false, row.trusted, row.chain,
                                                             row.key};
        EXPECT_EQ(
            CertificateTrustPolicy::decide(byAuthority, CertificateTrustSettings({}, row.pins)),
            row.expected);
    }
}
