#pragma once

#include "core/foundation/FileSystem.h"

#include <QCalendar>
#include <QDateTime>
#include <QJsonObject>
#include <QString>

#include <mutex>
#include <optional>

namespace brivalen {

// Whether the backup may use a cellular link: never, up to a monthly byte count, or always.
struct CellularPolicy {
    enum class Kind { wifiOnly, capped, unlimited };
    Kind kind = Kind::wifiOnly;
    qint64 bytesPerMonth = 0; // capped only

    static CellularPolicy wifiOnly() { return {Kind::wifiOnly, 0}; }
    static CellularPolicy capped(qint64 bytes) { return {Kind::capped, bytes}; }
    static CellularPolicy unlimited() { return {Kind::unlimited, 0}; }

    QJsonObject toJson() const;
    // Throws std::invalid_argument ("Invalid number of keys found, expected one." when not
    // exactly one known member is present).
    static CellularPolicy fromJson(const QJsonObject &object);

    bool operator==(const CellularPolicy &) const = default;
};

// Cellular bytes counted in one month ("2025-03").
struct CellularUsage {
    QString month;
    qint64 bytes = 0;

    static QString monthKey(const QDateTime &date, const QCalendar &calendar);
    QJsonObject toJson() const;
    static CellularUsage fromJson(const QJsonObject &object); // throws std::invalid_argument

    bool operator==(const CellularUsage &) const = default;
};

struct CellularAllowance {
    CellularPolicy policy;
    CellularUsage usage;
    QCalendar calendar;

    CellularAllowance(const CellularPolicy &policy, const std::optional<CellularUsage> &usage,
                      const QCalendar &calendar = QCalendar());

    qint64 usedThisMonth(const QDateTime &date) const;
    bool allowsCellular(const QDateTime &date) const;
    std::optional<qint64> remaining(const QDateTime &date) const;
    bool isCapReached(const QDateTime &date) const;
    qint64 record(qint64 bytes, const QDateTime &date);

    bool operator==(const CellularAllowance &other) const
    {
        return policy == other.policy && usage == other.usage &&
               calendar.name() == other.calendar.name();
    }
};

// The month's cellular count, kept in "cellular-usage.json" in the sync folder (the folder
// created 0700, the file 0600). Shared by the HTTP client (which asks it before every request)
// and its TLS inspector (which records).
class CellularUsageMeter {
public:
    CellularUsageMeter(const CellularPolicy &policy, const QString &folder,
                       FileSystemPointer fileSystem = {});

    void record(qint64 bytes, const QDateTime &date);
    CellularAllowance allowance() const;
    QString filePath() const { return m_path; }

private:
    mutable std::mutex m_lock;
    FileSystemPointer m_fileSystem;
    QString m_path;
    CellularAllowance m_allowance;
};

} // namespace brivalen
