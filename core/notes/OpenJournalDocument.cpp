#include "core/notes/OpenJournalDocument.h"

#include "core/journal/JournalText.h"

namespace brivalen {

const QStringList &OpenJournalDocument::roots()
{
    static const QStringList values{QStringLiteral("Notes"), QStringLiteral("Journal")};
    return values;
}

bool OpenJournalDocument::isNotePath(const QString &path)
{
    const QStringList components = path.split(QLatin1Char('/'));
    if (components.size() < 2 || components.size() > 14 || !roots().contains(components.first()))
        return false;
    for (const QString &component : components) {
        if (component.isEmpty() || component.startsWith(QLatin1Char('.')) ||
            JournalText::utf8Size(component) > 240 || component.contains(QLatin1Char('\\')) ||
            JournalText::containsControlCharacter(component))
            return false;
    }
    const QString &last = components.last();
    const qsizetype dot = last.lastIndexOf(QLatin1Char('.'));
    if (dot < 0)
        return false;
    const QString extension = last.mid(dot + 1).toLower();
    return extension == QStringLiteral("md") || extension == QStringLiteral("txt");
}

} // namespace brivalen
