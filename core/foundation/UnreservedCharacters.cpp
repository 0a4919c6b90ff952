/*
 * Builds relative links whose components stay readable: letters, marks and numbers of any script
 * are kept, and the rest is escaped byte by byte.
 */
#include "core/foundation/UnreservedCharacters.h"

#include <QChar>
#include <QList>

namespace brivalen {

bool isUnreservedCharacter(char32_t scalar)
{
    if (scalar == U'-' || scalar == U'.' || scalar == U'_' || scalar == U'~')
        return true;
    switch (QChar::category(scalar)) {
    case QChar::Letter_Uppercase:
    case QChar::Letter_Lowercase:
    case QChar::Letter_Titlecase:
    case QChar::Letter_Modifier:
    case QChar::Letter_Other:
    case QChar::Mark_NonSpacing:
    case QChar::Mark_SpacingCombining:
    case QChar::Mark_Enclosing:
    case QChar::Number_DecimalDigit:
    case QChar::Number_Letter:
    case QChar::Number_Other:
        return true;
    default:
        return false;
    }
}

QString percentEncodedComponent(QStringView component)
{
    QString encoded;
    encoded.reserve(component.size());
    // Going through UCS-4 makes a surrogate pair one character, so that its category and its UTF-8
    // bytes come out right.
    for (const char32_t scalar : component.toUcs4()) {
        const QString character = QString::fromUcs4(&scalar, 1);
        if (isUnreservedCharacter(scalar)) {
            encoded += character;
            continue;
        }
        // "€" is a currency symbol, not a letter, and gives "%E2%82%AC". The uchar cast keeps
        // bytes from 0x80 up from turning into negative numbers.
        for (const char byte : character.toUtf8())
            encoded += QStringLiteral("%%1").arg(uchar(byte), 2, 16, QLatin1Char('0')).toUpper();
    }
    return encoded;
}

QString relativeLink(const QStringList &fromFolder, const QStringList &to)
{
    // From a/b to a/c/d.md the common part is 1, which leaves one ".." and then "c/d.md":
    // "../c/d.md".
    qsizetype common = 0;
    while (common < fromFolder.size() && common < to.size() && fromFolder[common] == to[common])
        ++common;
    QStringList parts;
    for (qsizetype index = common; index < fromFolder.size(); ++index)
        parts.append(QStringLiteral(".."));
    for (qsizetype index = common; index < to.size(); ++index)
        parts.append(percentEncodedComponent(to[index]));
    return parts.join(QLatin1Char('/'));
}

} // namespace brivalen
