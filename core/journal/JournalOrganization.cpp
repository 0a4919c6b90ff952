/*
 * Cleans, checks and edits the tag and collection lists of an entry. Normalising repairs blank,
 * padded or repeated labels, while validating changes nothing and throws, so a normalised list can
 * still be refused, for instance for a comma inside a label. Renaming runs both in turn and
 * returns a new value, leaving the receiver as it was. Within a list the lower-cased text decides
 * whether two labels are the same.
 */
#include "core/journal/JournalOrganization.h"

#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

#include <QSet>

#include <algorithm>

namespace brivalen {

namespace {

void validateList(const QStringList &labels)
{
    // 32 labels pass and 33 are refused; an empty list is valid. The order of the labels is not
    // checked here.
    if (labels.size() > JournalOrganization::maximumLabels)
        throw JournalEntryError::invalidEntry();
    QSet<QString> seen;
    for (const QString &label : labels) {
        const QString key = JournalText::lowercased(label);
        if (seen.contains(key))
            throw JournalEntryError::invalidEntry();
        seen.insert(key);
    }
    for (const QString &label : labels) {
        // The limit counts UTF-8 bytes, not characters: 60 letters of two bytes each make 120 and
        // pass, 61 make 122 and fail. An empty label has 0 bytes and fails too.
        const qsizetype bytes = JournalText::utf8Size(label);
        if (bytes < 1 || bytes > JournalOrganization::maximumLabelBytes ||
            JournalText::trimmed(label) != label || label.contains(QLatin1Char(',')) ||
            JournalText::containsControlCharacter(label))
            throw JournalEntryError::invalidEntry();
    }
}

} // namespace

JournalOrganization JournalOrganization::make(const QStringList &tags,
                                              const QStringList &collections)
{
    return {normalize(tags), normalize(collections)};
}

QStringList JournalOrganization::normalize(const QStringList &labels)
{
    // Carries the key beside the label, so the sort does not lower-case again at each comparison.
    struct Kept {
        QString label;
        QString key;
    };
    QList<Kept> kept;
    QSet<QString> seen;
    for (const QString &label : labels) {
        const QString trimmed = JournalText::trimmed(label);
        if (trimmed.isEmpty())
            continue;
        const QString key = JournalText::lowercased(trimmed);
        if (seen.contains(key))
            continue;
        // The first spelling wins: " Work", "work" gives just "Work".
        seen.insert(key);
        kept.append({trimmed, key});
    }
    std::stable_sort(kept.begin(), kept.end(), [](const Kept &a, const Kept &b) {
        return JournalText::compare(a.key, b.key) < 0;
    });
    QStringList result;
    result.reserve(kept.size());
    for (const Kept &item : kept)
        result.append(item.label);
    return result;
}

QString JournalOrganization::rawText(Group group)
{
    return group == Group::tag ? QStringLiteral("tag") : QStringLiteral("collection");
}

void JournalOrganization::validate() const
{
    validateList(tags);
    validateList(collections);
}

JournalOrganization
JournalOrganization::replacingLabel(Group group, const QString &oldLabel,
                                    const std::optional<QString> &newLabel) const
{
    const QString old = JournalText::trimmed(oldLabel);
    if (old.isEmpty())
        throw JournalEntryError::invalidEntry();
    std::optional<QString> replacement;
    if (newLabel) {
        replacement = JournalText::trimmed(*newLabel);
        // A blank new label is an error, not a removal; only an absent one removes.
        if (replacement->isEmpty())
            throw JournalEntryError::invalidEntry();
        // Checked before the search, so a bad new label throws even when no label matches the old
        // one.
        validateList(normalize({*replacement}));
    }
    const QString oldKey = JournalText::lowercased(old);
    QStringList changed = group == Group::tag ? tags : collections;
    QStringList result;
    for (const QString &label : changed) {
        if (JournalText::lowercased(label) == oldKey) {
            if (replacement)
                result.append(*replacement);
        } else {
            result.append(label);
        }
    }
    // Normalising merges a rename into an existing label: "home", "work" with "work" renamed to
    // "Home" becomes "home", "Home", and the earlier "home" stays.
    JournalOrganization organization =
        group == Group::tag ? JournalOrganization{normalize(result), normalize(collections)}
                            : JournalOrganization{normalize(tags), normalize(result)};
    organization.validate();
    return organization;
}

// Order and case count here, but composed and decomposed forms of a letter are equal.
bool JournalOrganization::operator==(const JournalOrganization &other) const
{
    return JournalText::equivalent(tags, other.tags) &&
           JournalText::equivalent(collections, other.collections);
}

} // namespace brivalen
