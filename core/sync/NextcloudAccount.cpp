/*
 * Converts a paired account to and from the vault JSON of its file. encoded builds the object and
 * adds each optional only when it holds something, and decode reads the same keys back through one
 * reader, so a key changed on one side must change on the other. Two helpers handle the server
 * address and the certificate trust.
 */
#include "core/sync/NextcloudAccount.h"

#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"

#include <QJsonArray>

namespace brivalen {

namespace {

QUrl serverFromJson(const VaultJSONReader &reader, const QString &key)
{
    // StrictMode refuses a malformed address instead of repairing it, so a damaged entry is
    // reported under its key rather than turned into a different server.
    const QString text = reader.string(key);
    const QUrl url(text, QUrl::StrictMode);
    if (text.isEmpty() || !url.isValid())
        reader.fail(key, QStringLiteral("Adresse invalide : ") + text);
    return url;
}

CertificateTrustSettings trustFromJson(const VaultJSONReader &reader)
{
    // The two keys must match what CertificateTrustSettings::toJson writes, since encoded stores
    // its result under "trust".
    CertificateTrustSettings trust;
    trust.acceptedAuthorities = reader.array(QStringLiteral("acceptedAuthorities")).strings();
    trust.pinnedPublicKeys = reader.array(QStringLiteral("pinnedPublicKeys")).strings();
    return trust;
}

} // namespace

QByteArray NextcloudAccount::encoded() const
{
    QJsonObject object{
        {QStringLiteral("server"), server.toString(QUrl::FullyEncoded)},
        {QStringLiteral("loginName"), loginName},
        {QStringLiteral("remoteRoot"), remoteRoot},
        {QStringLiteral("allowsCellular"), allowsCellular},
        {QStringLiteral("pairedAt"), VaultJSONEncoder::date(pairedAt)},
    };
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("cellularCapBytes"), cellularCapBytes);
    // Two empty lists say nothing, so the key is left out and decode gives back an account with
    // trust absent.
    if (trust && (!trust->acceptedAuthorities.isEmpty() || !trust->pinnedPublicKeys.isEmpty()))
        object.insert(QStringLiteral("trust"), trust->toJson());
    if (lastSuccessAt)
        object.insert(QStringLiteral("lastSuccessAt"), VaultJSONEncoder::date(*lastSuccessAt));
    if (lastIntegrityCheckAt)
        object.insert(QStringLiteral("lastIntegrityCheckAt"),
                      VaultJSONEncoder::date(*lastIntegrityCheckAt));
    return makeVaultJSONEncoder().encode(object);
}

NextcloudAccount NextcloudAccount::decode(const QByteArray &bytes)
{
    const VaultJSONReader reader = VaultJSONReader::parse(bytes);
    NextcloudAccount account;
    account.server = serverFromJson(reader, QStringLiteral("server"));
    account.loginName = reader.string(QStringLiteral("loginName"));
    account.remoteRoot = reader.string(QStringLiteral("remoteRoot"));
    account.allowsCellular = reader.boolean(QStringLiteral("allowsCellular"));
    // A missing cap stays absent rather than becoming 0, which keeps "default allowance" apart
    // from a cap of zero bytes.
    account.cellularCapBytes = reader.optionalInteger(QStringLiteral("cellularCapBytes"));
    if (const auto trust = reader.optionalObject(QStringLiteral("trust")))
        account.trust = trustFromJson(*trust);
    account.pairedAt = reader.date(QStringLiteral("pairedAt"));
    account.lastSuccessAt = reader.optionalDate(QStringLiteral("lastSuccessAt"));
    account.lastIntegrityCheckAt = reader.optionalDate(QStringLiteral("lastIntegrityCheckAt"));
    return account;
}

} // namespace brivalen
