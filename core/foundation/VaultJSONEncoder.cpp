/*
 * Hands each value to a fresh VaultJSONWriter and dates to the shared vault date functions, so
 * that the rules of the format stay in one place.
 */
#include "core/foundation/VaultJSONEncoder.h"

namespace brivalen {

QByteArray VaultJSONEncoder::encode(const QJsonValue &value) const
{
    VaultJSONWriter writer(m_layout);
    writer.value(value);
    return writer.take();
}

QDateTime VaultJSONEncoder::wholeSeconds(const QDateTime &date)
{
    return vaultWholeSeconds(date);
}

QString VaultJSONEncoder::dateText(const QDateTime &date)
{
    return vaultDateText(date);
}

} // namespace brivalen
