/*
 * Maps the two audio profiles to their texts (raw value, codec label, file extension) and back.
 * The reverse lookups compare against the same text methods, so each spelling is written in one
 * place.
 */
#include "core/vault/AudioProfile.h"

#include "core/foundation/VaultJSONReader.h"

#include <QCoreApplication>

namespace brivalen {

std::optional<AudioProfile> AudioProfile::fromRawValue(QStringView text)
{
    for (const AudioProfile profile : allCases()) {
        if (text == profile.rawValue())
            return profile;
    }
    return std::nullopt;
}

std::optional<AudioProfile> AudioProfile::fromCodecLabel(QStringView text)
{
    for (const AudioProfile profile : allCases()) {
        if (text == profile.codecLabel())
            return profile;
    }
    return std::nullopt;
}

AudioProfile AudioProfile::decode(const QString &rawValue, const QString &codingPath)
{
    if (const auto profile = fromRawValue(rawValue))
        return *profile;
    // The unknown text goes into the message; falling back to voice instead would hide a damaged
    // file.
    throw JSONDecodingError(
        JSONDecodingError::Kind::dataCorrupted, codingPath,
        QCoreApplication::translate("AudioProfile", "Qualité audio inconnue : %1").arg(rawValue));
}

// Stored in JSON and read back through fromRawValue: changing a spelling makes existing files fail
// in decode.
QString AudioProfile::rawValue() const
{
    return m_case == voice ? QStringLiteral("voice") : QStringLiteral("archive");
}

QString AudioProfile::codecLabel() const
{
    return m_case == voice ? QStringLiteral("aac-lc") : QStringLiteral("pcm-s24le");
}

QString AudioProfile::fileExtension() const
{
    return m_case == voice ? QStringLiteral("m4a") : QStringLiteral("wav");
}

} // namespace brivalen
