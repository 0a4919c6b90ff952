#pragma once

#include <QString>
#include <QStringView>

namespace brivalen {

// Characters a name keeps as they are in a link path or a server object name: "-", ".", "_", "~",
// letters, marks and numbers of any script. Everything else is encoded or replaced.
bool isUnreservedCharacter(char32_t scalar);

// One path component for a relative link: every character but the unreserved ones becomes the
// percent escapes of its UTF-8 bytes, in upper-case hexadecimal ("a b" gives "a%20b").
QString percentEncodedComponent(QStringView component);

} // namespace brivalen
