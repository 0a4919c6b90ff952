#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

// The tags and collections of an entry: free labels, trimmed, unique without regard to case.
struct JournalOrganization {
    enum class Group { tag, collection };

    static constexpr qsizetype maximumLabels = 32;
    static constexpr qsizetype maximumLabelBytes = 120;

    QStringList tags;
    QStringList collections;

    // Both lists normalised.
    static JournalOrganization make(const QStringList &tags, const QStringList &collections);
    // Trimmed, blank labels dropped, later duplicates (ignoring case) dropped, sorted by the
    // lower-cased labels.
    static QStringList normalize(const QStringList &labels);
    static QString rawText(Group group);

    // Throws JournalEntryError::invalidEntry.
    void validate() const;
    // Renames (or removes, without a new label) every label of the group equal to the old one
    // ignoring case; throws JournalEntryError::invalidEntry.
    JournalOrganization replacingLabel(Group group, const QString &oldLabel,
                                       const std::optional<QString> &newLabel) const;

    bool operator==(const JournalOrganization &other) const;
};

} // namespace brivalen
