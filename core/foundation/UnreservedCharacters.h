#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>

namespace brivalen {

// Characters a name keeps as they are in a link path or a server object name: "-", ".", "_", "~",
// letters, marks and numbers of any script. Everything else is encoded or replaced.
bool isUnreservedCharacter(char32_t scalar);

// One path component for a relative link: every character but the unreserved ones becomes the
// percent escapes of its UTF-8 bytes, in upper-case hexadecimal ("a b" gives "a%20b").
QString percentEncodedComponent(QStringView component);

// The relative link from a file in the folder `fromFolder` to the file `to`, both given as path
// components below one top: "..", once per folder left, then the rest of the target, each
// component escaped by percentEncodedComponent, joined with "/".
QString relativeLink(const QStringList &fromFolder, const QStringList &to);

} // namespace brivalen
