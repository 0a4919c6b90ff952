/*
 * Decides whether cellular data may be used and counts the bytes spent per calendar month. A
 * policy and a usage count, each convertible to and from JSON, are combined in an allowance that
 * answers questions for a given date. The meter wraps one allowance in a lock, loads its count
 * from disk at construction and writes it back after each recording. A count belongs to its month
 * key, so a new month starts from zero without any timer.
 */
#include "core/net/CellularPolicy.h"

#include "core/foundation/PosixFileSystem.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>

#include <limits>
#include <stdexcept>

namespace brivalen {

QJsonObject CellularPolicy::toJson() const
{
    // The key itself names the case, and only the capped one carries data, as in
    // {"capped":{"bytesPerMonth":1000}}.
    switch (kind) {
    case Kind::wifiOnly:
        return {{QStringLiteral("wifiOnly"), QJsonObject()}};
    case Kind::capped:
        return {{QStringLiteral("capped"),
                 QJsonObject{{QStringLiteral("bytesPerMonth"), bytesPerMonth}}}};
    case Kind::unlimited:
        return {{QStringLiteral("unlimited"), QJsonObject()}};
    }
    return {};
}

CellularPolicy CellularPolicy::fromJson(const QJsonObject &object)
{
    const bool wifi = object.contains(QStringLiteral("wifiOnly"));
    const bool capped = object.contains(QStringLiteral("capped"));
    const bool unlimited = object.contains(QStringLiteral("unlimited"));
    // Zero keys and several known keys are both refused, so the order of the tests below cannot
    // matter. Unknown keys are not counted.
    if (int(wifi) + int(capped) + int(unlimited) != 1)
        throw std::invalid_argument("Invalid number of keys found, expected one.");
    if (wifi)
        return wifiOnly();
    if (unlimited)
        return CellularPolicy::unlimited();
    const QJsonValue payload = object.value(QStringLiteral("capped"));
    const QJsonValue bytes = payload.toObject().value(QStringLiteral("bytesPerMonth"));
    // toInteger() gives 0 for a number that is not a whole qint64, so comparing it with the double
    // detects fractions and out-of-range values: 1.5 becomes 0, differs and throws, while 1000
    // matches.
    if (!payload.isObject() || !bytes.isDouble() || bytes.toDouble() != double(bytes.toInteger()))
        throw std::invalid_argument("capped: bytesPerMonth missing or not an integer");
    return CellularPolicy::capped(bytes.toInteger());
}

// The month is taken in local time, so 23:30 UTC on 31 March is "2025-04" for a user two hours
// ahead of UTC in 2025. An invalid date yields "0000-00".
QString CellularUsage::monthKey(const QDateTime &date, const QCalendar &calendar)
{
    const QCalendar::YearMonthDay parts = calendar.partsFromDate(date.toLocalTime().date());
    const int year = parts.isValid() ? parts.year : 0;
    const int month = parts.isValid() ? parts.month : 0;
    return QString::asprintf("%04d-%02d", year, month);
}

QJsonObject CellularUsage::toJson() const
{
    return {{QStringLiteral("month"), month}, {QStringLiteral("bytes"), bytes}};
}

CellularUsage CellularUsage::fromJson(const QJsonObject &object)
{
    const QJsonValue month = object.value(QStringLiteral("month"));
    const QJsonValue bytes = object.value(QStringLiteral("bytes"));
    if (!month.isString() || !bytes.isDouble() || bytes.toDouble() != double(bytes.toInteger()))
        throw std::invalid_argument("CellularUsage: month or bytes missing");
    return {month.toString(), bytes.toInteger()};
}

CellularAllowance::CellularAllowance(const CellularPolicy &policy,
                                     const std::optional<CellularUsage> &usage,
                                     const QCalendar &calendar)
    : policy(policy)
    , usage(usage.value_or(CellularUsage()))
    , calendar(calendar)
{
}

// A count from another month reads as 0 and is left in place; only record() replaces it.
qint64 CellularAllowance::usedThisMonth(const QDateTime &date) const
{
    return usage.month == CellularUsage::monthKey(date, calendar) ? usage.bytes : 0;
}

bool CellularAllowance::allowsCellular(const QDateTime &date) const
{
    switch (policy.kind) {
    case CellularPolicy::Kind::wifiOnly:
        return false;
    case CellularPolicy::Kind::unlimited:
        return true;
    case CellularPolicy::Kind::capped:
        // The comparison is strict: with a cap of 1000, 999 used bytes still allow cellular and
        // 1000 do not.
        return usedThisMonth(date) < policy.bytesPerMonth;
    }
    return false;
}

// No value means no limit, which callers must tell apart from 0, meaning nothing is left.
std::optional<qint64> CellularAllowance::remaining(const QDateTime &date) const
{
    switch (policy.kind) {
    case CellularPolicy::Kind::wifiOnly:
        return 0;
    case CellularPolicy::Kind::unlimited:
        return std::nullopt;
    case CellularPolicy::Kind::capped:
        // Usage can pass the cap, since recording does not enforce it: 1200 used of 1000 gives 0,
        // not -200.
        return std::max<qint64>(policy.bytesPerMonth - usedThisMonth(date), 0);
    }
    return 0;
}

// False for wifiOnly although cellular is refused there too, so this tells a used-up cap from a
// policy that forbids cellular.
bool CellularAllowance::isCapReached(const QDateTime &date) const
{
    return policy.kind == CellularPolicy::Kind::capped &&
           usedThisMonth(date) >= policy.bytesPerMonth;
}

qint64 CellularAllowance::record(qint64 bytes, const QDateTime &date)
{
    const QString month = CellularUsage::monthKey(date, calendar);
    // Any different month restarts the count, including an earlier one.
    if (usage.month != month)
        usage = {month, 0};
    // A negative amount counts as 0, so recording never lowers the total.
    const qint64 added = std::max<qint64>(bytes, 0);
    // Saturate rather than overflow.
    usage.bytes = usage.bytes > std::numeric_limits<qint64>::max() - added
                      ? std::numeric_limits<qint64>::max()
                      : usage.bytes + added;
    return usage.bytes;
}

namespace {
// A file that is missing, malformed or incomplete gives no usage, and the allowance then starts
// from an empty count.
std::optional<CellularUsage> readUsage(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return std::nullopt;
    const QJsonDocument document = QJsonDocument::fromJson(file.read(1024 * 1024));
    if (!document.isObject())
        return std::nullopt;
    try {
        return CellularUsage::fromJson(document.object());
    } catch (const std::invalid_argument &) {
        return std::nullopt;
    }
}
} // namespace

// m_path must stay declared before m_allowance, because members are initialised in declaration
// order and the allowance reads its usage from that path.
CellularUsageMeter::CellularUsageMeter(const CellularPolicy &policy, const QString &folder,
                                       FileSystemPointer fileSystem)
    : m_fileSystem(fileSystem ? std::move(fileSystem) : PosixFileSystem::shared())
    , m_path(QDir(folder).filePath(QStringLiteral("cellular-usage.json")))
    , m_allowance(policy, readUsage(m_path))
{
}

void CellularUsageMeter::record(qint64 bytes, const QDateTime &date)
{
    CellularUsage usage;
    {
        std::lock_guard guard(m_lock);
        m_allowance.record(bytes, date);
        // Month and bytes are copied together under the lock; the disk work then runs without it,
        // so allowance() does not wait for the file.
        usage = m_allowance.usage;
    }
    // Failures are ignored: the count in memory stays right and the next recording
    // writes the file again.
    try {
        m_fileSystem->createFolders(QFileInfo(m_path).absolutePath(), 0700);
        m_fileSystem->writeFileAtomically(
            m_path, QJsonDocument(usage.toJson()).toJson(QJsonDocument::Compact), 0600);
    } catch (const FileSystemError &) {
    }
}

// Returns a copy, a snapshot that later recordings do not change.
CellularAllowance CellularUsageMeter::allowance() const
{
    std::lock_guard guard(m_lock);
    return m_allowance;
}

} // namespace brivalen
