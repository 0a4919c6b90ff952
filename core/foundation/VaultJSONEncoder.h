#pragma once

#include "core/foundation/VaultJSONWriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QJsonValue>

#include <optional>

namespace brivalen {

// The one canonical writer of vault JSON files, for whole values (VaultJSONWriter streams the
// same form): keys sorted at every level, two spaces per level, " : " between key and value, "/"
// never escaped, non-ASCII text as UTF-8, no trailing newline. The compact layout writes the same
// without any space or line break. Equal values always give equal bytes. Dates are written with
// date() as ISO 8601 text in UTC in whole seconds; absent optional members are simply not
// inserted by the caller. Integers made from qint64 are written exactly.
class VaultJSONEncoder {
public:
    using Layout = VaultJSONWriter::Layout;

    explicit VaultJSONEncoder(Layout layout = Layout::pretty)
        : m_layout(layout)
    {
    }

    QByteArray encode(const QJsonValue &value) const;
    QByteArray encode(const QJsonObject &object) const { return encode(QJsonValue(object)); }

    // "2024-03-05T14:07:09Z": UTC, the fraction of a second dropped.
    static QString dateText(const QDateTime &date);
    static QJsonValue date(const QDateTime &date) { return dateText(date); }
    // The date as a vault file keeps it: UTC, whole seconds.
    static QDateTime wholeSeconds(const QDateTime &date);

    // Inserts the member only when the optional holds a value.
    template <typename T>
    static void insertIfPresent(QJsonObject &object, const QString &key,
                                const std::optional<T> &value)
    {
        if (value)
            object.insert(key, QJsonValue(*value));
    }

private:
    Layout m_layout;
};

// A fresh encoder for one writer; nothing is shared between callers.
inline VaultJSONEncoder makeVaultJSONEncoder()
{
    return VaultJSONEncoder();
}

} // namespace brivalen
