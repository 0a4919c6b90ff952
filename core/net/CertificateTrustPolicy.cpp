/*
 * Judges a server's certificate chain from evaluation results and the account's settings, and
 * converts those settings and fingerprints between forms. Fingerprints are compared as bare
 * lower-case hex digits, so separators and letter case do not matter once they are normalised. The
 * decision checks pinned keys first, then trust, and finally falls back to asking the user about
 * the top of the chain. It does no networking and holds no state.
 */
#include "core/net/CertificateTrustPolicy.h"

#include <QJsonArray>

#include <stdexcept>

namespace brivalen {

namespace {
QStringList normalizedAll(const QStringList &list)
{
    QStringList result;
    result.reserve(list.size());
    for (const QString &entry : list)
        result.append(CertificateTrustPolicy::normalizedFingerprint(entry));
    return result;
}

// A missing key reads as undefined and throws like any other non-array, whereas an empty array is
// valid. One item that is not a string rejects the whole list.
QStringList stringArray(const QJsonObject &object, const QString &key)
{
    const QJsonValue value = object.value(key);
    if (!value.isArray())
        throw std::invalid_argument("CertificateTrustSettings: missing array");
    QStringList result;
    for (const QJsonValue &item : value.toArray()) {
        if (!item.isString())
            throw std::invalid_argument("CertificateTrustSettings: not a string");
        result.append(item.toString());
    }
    return result;
}
} // namespace

CertificateTrustSettings::CertificateTrustSettings(const QStringList &acceptedAuthorities,
                                                   const QStringList &pinnedPublicKeys)
    : acceptedAuthorities(normalizedAll(acceptedAuthorities))
    , pinnedPublicKeys(normalizedAll(pinnedPublicKeys))
{
}

QJsonObject CertificateTrustSettings::toJson() const
{
    return QJsonObject{
        {QStringLiteral("acceptedAuthorities"), QJsonArray::fromStringList(acceptedAuthorities)},
        {QStringLiteral("pinnedPublicKeys"), QJsonArray::fromStringList(pinnedPublicKeys)}};
}

CertificateTrustSettings CertificateTrustSettings::fromJson(const QJsonObject &object)
{
    CertificateTrustSettings settings;
    settings.acceptedAuthorities = stringArray(object, QStringLiteral("acceptedAuthorities"));
    settings.pinnedPublicKeys = stringArray(object, QStringLiteral("pinnedPublicKeys"));
    return settings;
}

namespace CertificateTrustPolicy {

QString normalizedFingerprint(const QString &text)
{
    QString result;
    result.reserve(text.size());
    // Lowercasing comes first so that upper-case digits pass the filter: "AB:CD:01" becomes
    // "abcd01".
    for (QChar c : text.toLower()) {
        if ((c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f'))
            result.append(c);
    }
    return result;
}

QString displayFingerprint(const QString &text)
{
    const QString digits = normalizedFingerprint(text).toUpper();
    QStringList groups;
    // An odd number of digits leaves a single one in the last group, so "abc" shows as "AB:C".
    for (qsizetype i = 0; i < digits.size(); i += 2)
        groups.append(digits.mid(i, 2));
    return groups.join(u':');
}

CertificateTrustDecision decide(const Evaluation &evaluation,
                                const CertificateTrustSettings &settings)
{
    const bool trusted = evaluation.trustedBySystem || evaluation.trustedByAcceptedAuthority;
    // Pins can only narrow the outcome: a missing or unlisted key rejects even a chain the system
    // trusts, while a matching key still needs the trust test below.
    if (!settings.pinnedPublicKeys.isEmpty()) {
        if (!evaluation.serverPublicKey)
            return CertificateTrustDecision::reject();
        if (!settings.pinnedPublicKeys.contains(normalizedFingerprint(*evaluation.serverPublicKey)))
            return CertificateTrustDecision::reject();
    }
    if (trusted)
        return CertificateTrustDecision::trust();
    // The chain is leaf first, so last() is its top; an empty chain offers nothing to ask about
    // and is rejected.
    if (!evaluation.chain.isEmpty())
        return CertificateTrustDecision::askUser(normalizedFingerprint(evaluation.chain.last()));
    return CertificateTrustDecision::reject();
}

} // namespace CertificateTrustPolicy

} // namespace brivalen
