/*
 * Checks, serialises and compares the link from a journal entry to the note it came from. The
 * checks are kept apart from the JSON conversion: neither reading nor writing JSON calls validate,
 * so an object just read may still hold a path or digest that validate refuses.
 */
#include "core/journal/OpenJournalSource.h"

#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

#include <QStringList>

namespace brivalen {

const QStringList &OpenJournalSource::noteRoots()
{
    static const QStringList values{QStringLiteral("Notes"), QStringLiteral("Journal")};
    return values;
}

bool OpenJournalSource::isNotePath(const QString &path)
{
    const QStringList components = path.split(QLatin1Char('/'));
    if (components.size() < 2 || components.size() > 14 ||
        !noteRoots().contains(components.first()))
        return false;
    // Splitting keeps empty parts, so Notes//a.md fails here, and the leading-dot test refuses ..
    // as well as hidden names, so an accepted path cannot climb out of its root.
    for (const QString &component : components) {
        if (component.isEmpty() || component.startsWith(QLatin1Char('.')) ||
            JournalText::utf8Size(component) > 240 || component.contains(QLatin1Char('\\')) ||
            JournalText::containsControlCharacter(component))
            return false;
    }
    const QString &last = components.last();
    // Only the last dot counts: a.b.MD gives md and passes, while a name with no dot is refused.
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = last.mid(dot + 1).toLower();
    return extension == QStringLiteral("md") || extension == QStringLiteral("txt");
}

void OpenJournalSource::validate() const
{
    if (path && !isNotePath(*path))
        throw JournalEntryError::invalidEntry();
    if (JournalText::utf8Size(properties) > maximumPropertiesBytes)
        throw JournalEntryError::invalidEntry();
    if (fingerprint && !JournalText::isLowerHexDigest(*fingerprint))
        throw JournalEntryError::invalidEntry();
}

QJsonObject OpenJournalSource::toJSON() const
{
    QJsonObject object{{"properties", properties}};
    if (path)
        object.insert("path", *path);
    if (fingerprint)
        object.insert("fingerprint", *fingerprint);
    return object;
}

OpenJournalSource OpenJournalSource::fromJSON(const VaultJSONReader &reader)
{
    return {reader.optionalString("path"), reader.string("properties"),
            reader.optionalString("fingerprint")};
}

bool OpenJournalSource::operator==(const OpenJournalSource &other) const
{
    // Both absent is equal, one absent is not; texts match by canonical equivalence, so é as one
    // code point equals e plus a combining accent.
    const auto same = [](const std::optional<QString> &a, const std::optional<QString> &b) {
        return a.has_value() == b.has_value() && (!a || JournalText::equivalent(*a, *b));
    };
    return same(path, other.path) && JournalText::equivalent(properties, other.properties) &&
           same(fingerprint, other.fingerprint);
}

} // namespace brivalen
