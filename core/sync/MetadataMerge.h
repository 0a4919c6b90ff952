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

struct Divergence {
    enum class Kind { immutableFieldsDiffer, simultaneousEdit };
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

// Throws MergeError when an identity field differs.
Result merge(const MemoMetadata &local, const MemoMetadata &remote);

} // namespace MetadataMerge

} // namespace brivalen
