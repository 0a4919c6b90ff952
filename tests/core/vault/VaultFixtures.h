/*
 * Supplies repeatable data to the vault tests: a clock that moves only when set, identifiers made
 * from a time and a number, and a full memo record built from both. Equal inputs give equal
 * values, so tests can compare whole records and names.
 */
#pragma once

#include "core/foundation/WallClock.h"
#include "core/vault/MemoMetadata.h"
#include "core/vault/VaultLayout.h"
#include "tests/support/TestDates.h"

#include <QTimeZone>

namespace brivalen::test {

class FixedClock final : public WallClock {
public:
    explicit FixedClock(QDateTime now)
        : m_now(std::move(now))
    {
    }
    QDateTime now() const override { return m_now; }
    void set(const QDateTime &now) { m_now = now; }

private:
    QDateTime m_now;
};

// A valid identifier whose random part is made from a number, so tests can tell memos apart.
inline MemoID memoID(const QDateTime &createdAt, int number)
{
    // Pads to the 16 characters that follow the time part: 7 becomes 0000000000000007. The result
    // is dereferenced unchecked, so the arguments must form a valid identifier.
    QString random = QString::number(number).rightJustified(16, QLatin1Char('0'));
    return *MemoID::validated(MemoID::timePart(createdAt) + random);
}

// A complete voice memo record as a new recording gets it.
inline MemoMetadata sampleMetadata(const QDateTime &createdAt, int number = 1)
{
    MemoMetadata metadata;
    metadata.id = memoID(createdAt, number);
    metadata.createdAt = createdAt;
    metadata.durationMs = 61500;
    // The file name is derived from the identifier, so metadata.id must be set before this.
    metadata.audio = AudioDescriptor{VaultLayout::audioFileName(metadata.id, createdAt, false),
                                     QStringLiteral("aac-lc"),
                                     48000,
                                     1,
                                     96000,
                                     1234,
                                     QString(64, QLatin1Char('a'))};
    metadata.title = QStringLiteral("Mémo %1").arg(number);
    metadata.origin = Origin{QStringLiteral("device-1"), QStringLiteral("1.0.0")};
    metadata.updatedAt = FieldTimestamps::uniform(createdAt);
    return metadata;
}

} // namespace brivalen::test
