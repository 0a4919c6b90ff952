#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace brivalen {

// One element of a parsed XML document. Names are local names: prefixes are recorded
// but namespaces are not resolved.
struct XMLNode {
    QString name;
    std::optional<QString> prefix;
    QMap<QString, QString> attributes;
    std::vector<XMLNode> children;
    QString text;

    std::vector<XMLNode> childElements(const QString &localName) const;
    const XMLNode *firstChild(const QString &localName) const;
    std::optional<QString> textAtPath(const QStringList &path) const;
    bool containsPath(const QStringList &path) const;

    bool operator==(const XMLNode &) const = default;

private:
    const XMLNode *nodeAtPath(const QStringList &path) const;
};

} // namespace brivalen
