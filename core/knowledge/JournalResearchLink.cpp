#include "core/knowledge/JournalResearchLink.h"

#include "core/notes/JournalTextFolding.h"

#include <QCoreApplication>
#include <QUrl>

namespace brivalen::JournalResearchLink {

namespace {

bool linkIsLineBreak(QChar character)
{
    const char16_t code = character.unicode();
    return (code >= 0x0A && code <= 0x0D) || code == 0x85 || code == 0x2028 || code == 0x2029;
}

} // namespace

QString linkTitle(const QString &title)
{
    qsizetype end = 0;
    while (end < title.size() && !linkIsLineBreak(title[end]))
        ++end;
    const QString line = title.left(end);
    if (line.trimmed().isEmpty())
        return QCoreApplication::translate("JournalSummary", "Sans titre");
    const QList<qsizetype> bounds = JournalTextFolding::characterBoundaries(line);
    qsizetype characters = std::min<qsizetype>(bounds.size() - 1, maximumTitleCharacters);
    while (characters > 0 && line.left(bounds[characters]).toUtf8().size() > maximumTitleBytes)
        --characters;
    return line.left(bounds[characters]);
}

bool sourceIsValid(const std::optional<QString> &source)
{
    if (!source)
        return true;
    if (source->toUtf8().size() > 4096)
        return false;
    const QUrl url(*source, QUrl::StrictMode);
    if (!url.isValid())
        return false;
    const QString scheme = url.scheme().toLower();
    if (scheme != u"http" && scheme != u"https")
        return false;
    return !url.host().isEmpty();
}

} // namespace brivalen::JournalResearchLink
