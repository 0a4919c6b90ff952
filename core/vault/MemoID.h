#pragma once

#include <QDateTime>
#include <QRandomGenerator>
#include <QString>

#include <optional>

namespace brivalen {

class VaultJSONReader;

// A memo's identity: a ULID of 26 Crockford base-32 characters, ten for the creation millisecond
// then sixteen random ones. Compared, ordered and hashed as its text.
class MemoID {
public:
    static constexpr QStringView alphabet = u"0123456789ABCDEFGHJKMNPQRSTVWXYZ";
    static constexpr qsizetype length = 26;

    // An empty, invalid identifier; only useful as a placeholder in default-made records.
    MemoID() = default;
    // A new identifier for the date, with the system's secure random source.
    explicit MemoID(const QDateTime &date);

    // The identifier text for a date, each random character drawn uniformly from the source.
    static QString generate(const QDateTime &date, QRandomGenerator &random);
    static std::optional<MemoID> validated(QStringView text);
    // Reads the JSON string under the key; an invalid text throws JSONDecodingError
    // (dataCorrupted) described "Identifiant ULID invalide : " followed by the text.
    static MemoID parse(const VaultJSONReader &reader, const QString &key);
    // The ten time characters alone.
    static QString timePart(const QDateTime &date);

    const QString &rawValue() const { return m_rawValue; }
    const QString &description() const { return m_rawValue; }

    bool operator==(const MemoID &) const = default;
    bool operator<(const MemoID &other) const { return m_rawValue < other.m_rawValue; }

private:
    explicit MemoID(QString rawValue)
        : m_rawValue(std::move(rawValue))
    {
    }

    QString m_rawValue;
};

inline size_t qHash(const MemoID &id, size_t seed = 0)
{
    return ::qHash(id.rawValue(), seed);
}

} // namespace brivalen
