#pragma once

#include "core/vault/MemoMetadata.h"

#include <QSet>
#include <QString>

#include <exception>
#include <optional>
#include <vector>

namespace brivalen {

// The editable groups of a memo's metadata, in merge order.
enum class FieldGroup { title, tags, note };

QString rawValue(FieldGroup group);
std::optional<FieldGroup> fieldGroupFromRawValue(const QString &raw);
inline size_t qHash(FieldGroup group, size_t seed = 0)
{
    return ::qHash(int(group), seed);
}

// The two-way merge of two versions of one memo's metadata, group by group on their edit times.
// Pure: no file, no request, no clock.
namespace MetadataMerge {

// simultaneousEdit: both versions changed the group at the same instant; concurrentEdit: both
// changed it since they were last in step, at different instants (the later edit won).
struct Divergence {
    enum class Kind { immutableFieldsDiffer, simultaneousEdit, concurrentEdit };
    Kind kind = Kind::immutableFieldsDiffer;
    QString field; // immutableFieldsDiffer
    FieldGroup group = FieldGroup::title;
    QString kept;
    QString discarded;

    static Divergence immutableFieldsDiffer(const QString &field)
    {
        return {Kind::immutableFieldsDiffer, field, FieldGroup::title, {}, {}};
    }
    static Divergence simultaneousEdit(FieldGroup group, const QString &kept,
                                       const QString &discarded)
    {
        return {Kind::simultaneousEdit, {}, group, kept, discarded};
    }
    static Divergence concurrentEdit(FieldGroup group, const QString &kept,
                                     const QString &discarded)
    {
        return {Kind::concurrentEdit, {}, group, kept, discarded};
    }
    // A value one side had that the merged record does not keep.
    bool setsAValueAside() const { return kind != Kind::immutableFieldsDiffer; }
    bool operator==(const Divergence &) const = default;
};

struct Result {
    MemoMetadata merged;
    QSet<FieldGroup> tookLocal;
    QSet<FieldGroup> tookRemote;
    std::vector<Divergence> divergences;

    bool localEditDiscarded() const;
    bool remoteEditDiscarded() const;
    bool tookAnyRemote() const { return !tookRemote.isEmpty(); }
    bool tookAnyLocal() const { return !tookLocal.isEmpty(); }
    bool operator==(const Result &) const = default;
};

// The versions are not of the same recording.
class MergeError : public std::exception {
public:
    explicit MergeError(std::vector<Divergence> divergences)
        : m_divergences(std::move(divergences))
    {
    }
    const std::vector<Divergence> &divergences() const { return m_divergences; }
    const char *what() const noexcept override { return "unmergeable metadata"; }
    bool operator==(const MergeError &other) const { return m_divergences == other.m_divergences; }

private:
    std::vector<Divergence> m_divergences;
};

// Throws MergeError when an identity field differs. syncedTimes are the groups' edit times when
// both sides were last in step: a group both sides edited later is a concurrent edit, whose
// losing value the result names so it can be kept aside. Without them only ties are found.
Result merge(const MemoMetadata &local, const MemoMetadata &remote,
             const std::optional<FieldTimestamps> &syncedTimes = std::nullopt);

} // namespace MetadataMerge

} // namespace brivalen
