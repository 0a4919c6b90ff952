#pragma once

#include <QString>
#include <QStringList>

namespace brivalen {

// The Markdown notes of the open-journal mirror. Here: the test of a vault-relative note path.
class OpenJournalDocument {
public:
    // The first components a note path may start with, in scan order.
    static const QStringList &roots();
    // 2 to 14 components, the first "Notes" or "Journal", none empty or hidden, each at most 240
    // UTF-8 bytes without backslash or control character, extension "md" or "txt" in any case.
    static bool isNotePath(const QString &path);
};

} // namespace brivalen
