/*
 * Turns the name and folder of a revision file into a checked JournalEntryFile, and builds such
 * folder paths from ids. fromRelativePath splits a path and hands both halves to make, which
 * parses strictly: text in another form is refused, not corrected. relativePath joins the parts
 * again.
 */
#include "core/journal/JournalEntryFile.h"

#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalText.h"

namespace brivalen {

QString JournalEntryFile::uuidText(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces);
}

std::optional<QUuid> JournalEntryFile::parseLowerUuid(const QString &text)
{
    // fromString also takes a UUID in braces, which has 38 characters; the length rules that out.
    if (text.size() != 36)
        return std::nullopt;
    const QUuid id = QUuid::fromString(text);
    // fromString answers unparsable text with the null id, so a null result counts only when the
    // text spells that id out.
    if (id.isNull() && text != QStringLiteral("00000000-0000-0000-0000-000000000000"))
        return std::nullopt;
    // Writing the id back gives lower-case text, so an upper-case spelling differs here and is
    // refused: one id has one spelling.
    if (uuidText(id) != text)
        return std::nullopt;
    return id;
}

JournalEntryFile JournalEntryFile::make(const QString &filename, const QString &directory)
{
    static const QString suffix = QStringLiteral(".entry");
    if (!filename.endsWith(suffix))
        throw JournalEntryError::invalidFilename();
    // Neither a UUID nor a hex digest holds a dot, so a valid name splits into exactly two parts.
    const QStringList parts = filename.chopped(suffix.size()).split(QLatin1Char('.'));
    if (parts.size() != 2)
        throw JournalEntryError::invalidFilename();
    const auto id = parseLowerUuid(parts[0]);
    if (!id || !JournalText::isLowerHexDigest(parts[1]))
        throw JournalEntryError::invalidFilename();
    if (!directory.isEmpty()) {
        const QStringList folders = directory.split(QLatin1Char('/'));
        // The root name and one to thirteen ids: at most twelve page folders above the entry's
        // own.
        if (folders.size() < 2 || folders.size() > 14)
            throw JournalEntryError::invalidFilename();
        const bool journal = folders.first() == QStringLiteral("journal");
        if (!journal && folders.first() != QStringLiteral("pages"))
            throw JournalEntryError::invalidFilename();
        for (qsizetype index = 1; index < folders.size(); ++index) {
            if (!parseLowerUuid(folders[index]))
                throw JournalEntryError::invalidFilename();
        }
        // The entry's own folder repeats the id of the file name, and under "journal" no folder
        // may stand in between.
        if (folders.last() != parts[0] || (journal && folders.size() != 2))
            throw JournalEntryError::invalidFilename();
    }
    return JournalEntryFile{*id, parts[1], filename, directory};
}

JournalEntryFile JournalEntryFile::fromRelativePath(const QString &path)
{
    const qsizetype slash = path.lastIndexOf(QLatin1Char('/'));
    if (slash < 0)
        return make(path, {});
    return make(path.mid(slash + 1), path.left(slash));
}

QString JournalEntryFile::relativePath() const
{
    return directory.isEmpty() ? filename : directory + QLatin1Char('/') + filename;
}

QString JournalEntryFile::directoryPath(JournalDocument::Kind kind, const QList<QUuid> &folders,
                                        const QUuid &entryID)
{
    QStringList parts{kind == JournalDocument::Kind::journal ? QStringLiteral("journal")
                                                             : QStringLiteral("pages")};
    for (const QUuid &folder : folders)
        parts.append(uuidText(folder));
    parts.append(uuidText(entryID));
    return parts.join(QLatin1Char('/'));
}

} // namespace brivalen
