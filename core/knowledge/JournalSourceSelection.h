#pragma once

#include "core/journal/JournalLinks.h"

#include <QString>

namespace brivalen {

// A source passage to show, with the excerpt that led to it; identified by the link's text.
struct JournalSourceSelection {
    JournalSourceLink link;
    QString excerpt;

    QString id() const { return link.url(); }
    bool operator==(const JournalSourceSelection &) const = default;
};

} // namespace brivalen
