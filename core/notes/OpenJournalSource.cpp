/*
 * Checks, serialises and compares a record of an optional path, a properties string and an
 * optional fingerprint, with validate as a separate step that neither JSON conversion runs.
 */
#include "core/notes/OpenJournalSource.h"

#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"
#include "core/notes/OpenJournalDocument.h"

namespace brivalen {

void OpenJournalSource::validate() const
{
    if (path && !OpenJournalDocument::isNotePath(*path))
        throw JournalEntryError::invalidEntry();
    // Exactly maximumPropertiesBytes still passes; only a larger size throws.
    if (JournalText::utf8Size(properties) > maximumPropertiesBytes)
        throw JournalEntryError::invalidEntry();
    if (fingerprint && !JournalText::isLowerHexDigest(*fingerprint))
        throw JournalEntryError::invalidEntry();
}

QJsonObject OpenJournalSource::toJSON() const
{
    QJsonObject object{{"properties", properties}};
    // An unset optional leaves its key out of the object, whereas a set but empty string is still
    // written.
    if (path)
        object.insert("path", *path);
    if (fingerprint)
        object.insert("fingerprint", *fingerprint);
    return object;
}

OpenJournalSource OpenJournalSource::fromJSON(const VaultJSONReader &reader)
{
    // The initialisers are positional, so their order must stay path, properties, fingerprint.
    return {reader.optionalString("path"), reader.string("properties"),
            reader.optionalString("fingerprint")};
}

bool OpenJournalSource::operator==(const OpenJournalSource &other) const
{
    // Comparing presence first makes dereferencing b safe once a is set; two unset values match,
    // but unset and empty differ.
    const auto same = [](const std::optional<QString> &a, const std::optional<QString> &b) {
        return a.has_value() == b.has_value() && (!a || JournalText::equivalent(*a, *b));
    };
    return same(path, other.path) && JournalText::equivalent(properties, other.properties) &&
           same(fingerprint, other.fingerprint);
}

} // namespace brivalen
