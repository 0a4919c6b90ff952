#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QSet>
#include <QString>

#include <optional>

namespace brivalen {

class VaultJSONReader;

// One calendar or task list found on a server, kept in the vault's calendar files.
struct CalDAVCollection {
    QString path;
    std::optional<QString> displayName;
    std::optional<QString> color;
    QSet<QString> components;
    bool isWritable = false;
    std::optional<QString> syncToken;
    std::optional<QString> tag;

    // True when the server listed no components, else when the upper-cased name is listed.
    bool supports(const QString &component) const;
    bool acceptsEvents() const { return supports(QStringLiteral("VEVENT")); }
    bool acceptsTasks() const { return supports(QStringLiteral("VTODO")); }

    QJsonObject toJSON() const;
    // Throws JSONDecodingError when path, components or isWritable is missing or mistyped.
    static CalDAVCollection fromJSON(const VaultJSONReader &reader);

    bool operator==(const CalDAVCollection &) const = default;
};

// One calendar object resource as a server reply lists it.
struct CalDAVObjectRecord {
    QString path;
    std::optional<QString> etag;
    std::optional<QByteArray> data;

    bool operator==(const CalDAVObjectRecord &) const = default;
};

} // namespace brivalen
