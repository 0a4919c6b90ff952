#pragma once

#include <QtGlobal>

namespace brivalen {

// A range of a text in UTF-16 code units (the unit of QString and of the editor's text storage).
struct TextRange {
    qsizetype location = 0;
    qsizetype length = 0;

    qsizetype end() const { return location + length; }
    bool contains(qsizetype position) const { return position >= location && position < end(); }
    bool intersects(const TextRange &other) const
    {
        return location < other.end() && other.location < end();
    }
    bool operator==(const TextRange &) const = default;
};

} // namespace brivalen
