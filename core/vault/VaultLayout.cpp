/*
 * Forms every path and file name of a vault from its root and from UTC dates, and reads some of
 * those names back. Dates pass through utcComponents, which timestamp, memoDirectory and
 * trashDirectory share, so folder and file names agree on the day. baseName joins timestamp and
 * identifier, and the metadata and audio names build on it. parseAudioFileName and trashDay go the
 * other way and return nothing for names they cannot read.
 */
#include "core/vault/VaultLayout.h"

#include "core/foundation/FileSystem.h"

#include <QFileInfo>
#include <QRegularExpression>

#include <limits>

namespace brivalen {

namespace {

// A decimal integer in the ordinary way: digits with an optional leading "+", nothing else.
std::optional<qint64> plainInteger(QStringView text)
{
    if (text.startsWith(QLatin1Char('+')))
        text = text.mid(1);
    // Eighteen digits at most give 999999999999999999, which fits in qint64, so the loop below
    // cannot overflow. Leading zeros count towards the limit.
    if (text.isEmpty() || text.size() > 18)
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : text) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
    }
    return value;
}

} // namespace

VaultLayout::VaultLayout(const QString &root)
    : m_root(cleanedPath(root))
{
}

QString VaultLayout::directory(const QString &name) const
{
    return m_root + QLatin1Char('/') + name;
}

QString VaultLayout::configurationDirectory() const
{
    return directory(QStringLiteral(".brivalen"));
}

QString VaultLayout::settingsURL() const
{
    return configurationDirectory() + QStringLiteral("/vault.json");
}

QString VaultLayout::memosRootDirectory() const
{
    return directory(QStringLiteral("memos"));
}

QString VaultLayout::trashRootDirectory() const
{
    return directory(QStringLiteral(".trash"));
}

QString VaultLayout::pendingDirectory() const
{
    return directory(QStringLiteral(".pending"));
}

QString VaultLayout::backupsDirectory() const
{
    const QString parent = QFileInfo(m_root).absolutePath();
    // A root directly under "/" has "/" as its parent, which is replaced by an empty string to
    // avoid a double slash: "/vault" gives "/VaultBackups", and "/data/vault" gives
    // "/data/VaultBackups".
    return (parent == QLatin1String("/") ? QString() : parent) + QStringLiteral("/VaultBackups");
}

QString VaultLayout::memoDirectory(const QDateTime &createdAt) const
{
    const UTCComponents parts = utcComponents(createdAt);
    return memosRootDirectory() + QString::asprintf("/%04d/%02d", parts.year, parts.month);
}

QString VaultLayout::metadataURL(const MemoID &id, const QDateTime &createdAt) const
{
    return memoDirectory(createdAt) + QLatin1Char('/') + baseName(id, createdAt) +
           QStringLiteral(".json");
}

QString VaultLayout::audioURL(const MemoID &id, const QDateTime &createdAt, bool lossless) const
{
    return memoDirectory(createdAt) + QLatin1Char('/') + audioFileName(id, createdAt, lossless);
}

QString VaultLayout::trashDirectory(const QDateTime &day) const
{
    const UTCComponents parts = utcComponents(day);
    return trashRootDirectory() +
           QString::asprintf("/%04d-%02d-%02d", parts.year, parts.month, parts.day);
}

UTCComponents VaultLayout::utcComponents(const QDateTime &date)
{
    UTCComponents parts;
    // An invalid date yields the defaults of UTCComponents, so its timestamp reads
    // "19700101T000000Z".
    if (!date.isValid())
        return parts;
    const qint64 milliseconds = date.toMSecsSinceEpoch();
    // Rounds down to the whole second before 1970 too. For -1 ms this gives -(1000 / 1000) = -1,
    // that is 23:59:59 on 31 December 1969, where plain division would give 0 and land in the next
    // day, month and year. For -1000 ms it gives -(1999 / 1000) = -1, still exact.
    const qint64 seconds =
        milliseconds >= 0 ? milliseconds / 1000 : -((-milliseconds + 999) / 1000);
    const QDateTime utc = QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
    const int year = utc.date().year();
    parts.year = year > 0 ? year : -year; // the year of the era (Qt has no year 0)
    parts.month = utc.date().month();
    parts.day = utc.date().day();
    parts.hour = utc.time().hour();
    parts.minute = utc.time().minute();
    parts.second = utc.time().second();
    return parts;
}

QString VaultLayout::timestamp(const QDateTime &date)
{
    const UTCComponents p = utcComponents(date);
    return QString::asprintf("%04d%02d%02dT%02d%02d%02dZ", p.year, p.month, p.day, p.hour, p.minute,
                             p.second);
}

QString VaultLayout::baseName(const MemoID &id, const QDateTime &createdAt)
{
    // The timestamp has a fixed width and comes first, so for years 1 to 9999 names sorted as text
    // are also in order of creation.
    return timestamp(createdAt) + QLatin1Char('-') + id.rawValue();
}

QString VaultLayout::audioFileName(const MemoID &id, const QDateTime &createdAt, bool lossless)
{
    return baseName(id, createdAt) + (lossless ? QStringLiteral(".wav") : QStringLiteral(".m4a"));
}

std::optional<VaultLayout::AudioFileName> VaultLayout::parseAudioFileName(const QString &name)
{
    // "20240305T140709Z-" + ULID + ".m4a" or ".wav".
    static const QRegularExpression pattern(QStringLiteral(
        "^(\\d{4})(\\d{2})(\\d{2})T(\\d{2})(\\d{2})(\\d{2})Z-([0-9A-Z]{26})\\.(m4a|wav)$"));
    const QRegularExpressionMatch match = pattern.match(name);
    if (!match.hasMatch())
        return std::nullopt;
    // The pattern only checks the identifier's length and characters; validated() has the last
    // word on it.
    const auto id = MemoID::validated(match.capturedView(7));
    const QDate day(match.capturedView(1).toInt(), match.capturedView(2).toInt(),
                    match.capturedView(3).toInt());
    const QTime time(match.capturedView(4).toInt(), match.capturedView(5).toInt(),
                     match.capturedView(6).toInt());
    // The pattern accepts any digits, so month 13, 30 February or hour 25 get this far and are
    // refused here. Unlike trashDay, nothing rolls over.
    if (!id || !day.isValid() || !time.isValid())
        return std::nullopt;
    const bool lossless = match.capturedView(8) == QLatin1String("wav");
    return AudioFileName{*id, QDateTime(day, time, Qt::UTC),
                         lossless ? AudioProfile::archive : AudioProfile::voice};
}

std::optional<QDateTime> VaultLayout::trashDay(const QString &name)
{
    // Empty pieces are dropped, so "2024--03-05" still gives three pieces and reads like
    // "2024-03-05".
    const QStringList pieces = name.split(QLatin1Char('-'), Qt::SkipEmptyParts);
    if (pieces.size() != 3)
        return std::nullopt;
    const auto year = plainInteger(pieces[0]);
    const auto month = plainInteger(pieces[1]);
    const auto day = plainInteger(pieces[2]);
    // These bounds keep the narrowing of year and month to int below lossless and limit how far
    // the date arithmetic can go. Zero passes: month 0 is the December before, while year 0 makes
    // an invalid QDate and ends as absent.
    if (!year || !month || !day || *year > 1000000 || *month > 1000000 || *day > 100000000)
        return std::nullopt;
    // A lenient calendar: months and days out of range roll over.
    const QDate date = QDate(int(*year), 1, 1).addMonths(int(*month) - 1).addDays(*day - 1);
    // With the roll-over, "2024-13-01" becomes 1 January 2025, and "2024-02-30" becomes 1 February
    // plus 29 days, which is 1 March 2024.
    if (!date.isValid())
        return std::nullopt;
    return QDateTime(date, QTime(0, 0), Qt::UTC);
}

bool VaultLayout::isConflictCopy(const QString &fileName)
{
    return fileName.contains(conflictMarker);
}

QString VaultLayout::conflictCopyName(const QString &metadataFileName, const QString &device,
                                      const QDateTime &date)
{
    QString stem = metadataFileName;
    // Only a final ".json" is cut, because the suffix is added again after the marker, device and
    // timestamp. A name with another ending is kept whole as the stem.
    if (stem.endsWith(QLatin1String(".json")))
        stem.chop(5);
    return stem + conflictMarker + sanitizedDeviceName(device) + QLatin1Char('-') +
           timestamp(date) + QStringLiteral(".json");
}

QString VaultLayout::sanitizedDeviceName(const QString &device)
{
    QString result;
    // Goes by code point rather than UTF-16 unit, so an emoji stored as a surrogate pair becomes
    // one underscore, not two. "Pixel 8" becomes "Pixel_8".
    for (const char32_t scalar : device.toUcs4())
        result += sanitizedCharacter(scalar);
    return result;
}

QString VaultLayout::sanitizedCharacter(char32_t scalar)
{
    // Only ASCII letters, digits and the hyphen pass. Accented letters, dots and slashes become
    // underscores, so a device name cannot add a folder level or an extension to the file name.
    const bool safe =
        scalar <= 127 && ((scalar >= 'a' && scalar <= 'z') || (scalar >= 'A' && scalar <= 'Z') ||
                          (scalar >= '0' && scalar <= '9') || scalar == '-');
    return safe ? QString(QChar(char16_t(scalar))) : QStringLiteral("_");
}

} // namespace brivalen
