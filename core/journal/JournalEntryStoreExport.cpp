// The journal as plain files: a tree of text, Markdown, JSON and media files that any Markdown
// reader opens, written from the current revisions of the store.
#include "core/journal/JournalEntryStore.h"

#include "core/foundation/UnreservedCharacters.h"
#include "core/foundation/VaultJSONEncoder.h"
#include "core/journal/JournalText.h"

namespace brivalen {

namespace {

// Both limits apply to the readable part of a folder name, before the hyphen and the eight
// characters of the ID are added. The longest result is thus 200 + 1 + 8 = 209 bytes, if the ID is
// plain ASCII.
constexpr qsizetype folderNameCharacters = 80;
constexpr qsizetype folderNameBytes = 200;

// Only the ends are trimmed: "..a. b. " becomes "a. b". Text made of nothing but dots and spaces
// gives an empty string, which exportFolderName replaces with a fixed word.
QString trimmedOfDotsAndSpaces(QStringView text)
{
    const auto isTrimmed = [](QChar c) { return c == QLatin1Char('.') || c == QLatin1Char(' '); };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isTrimmed(text[begin]))
        ++begin;
    while (end > begin && isTrimmed(text[end - 1]))
        --end;
    return text.mid(begin, end - begin).toString();
}

QString lowerID(const QUuid &id)
{
    return JournalEntryFile::uuidText(id);
}

// Escapes what would end or alter the bracketed part of a Markdown link, so "a[1].txt" becomes
// "a\[1\].txt". The backslash has to come first, or the backslashes added for the brackets would
// be doubled.
QString linkText(const QString &fileName)
{
    QString text = fileName;
    text.replace(QLatin1Char('\\'), QStringLiteral("\\\\"));
    text.replace(QLatin1Char('['), QStringLiteral("\\["));
    text.replace(QLatin1Char(']'), QStringLiteral("\\]"));
    return text;
}

// The text of a concurrent version points at the photo files that this version writes.
QString renamePhotoReferences(QString text, const JournalEntry &entry, const QString &base)
{
    const QString id = lowerID(entry.id);
    const qsizetype extras = entry.extraPhotos ? entry.extraPhotos->size() : 0;
    // A name is replaced only where one of these prefixes shows that it is a link destination,
    // inline or in a reference definition. The same file name in running text stays as written.
    static const QStringList prefixes{QStringLiteral("("), QStringLiteral("(./"),
                                      QStringLiteral("]: "), QStringLiteral("]: ./")};
    for (qsizetype index = 0; index <= extras; ++index) {
        // The first photo has no number and the extra ones count from 2, so index 1 gives "-2".
        // exportMarkdown numbers the files it writes in the same way, and the two must stay in
        // step.
        const QString suffix = index == 0 ? QString() : QStringLiteral("-%1").arg(index + 1);
        const QString oldName = id + suffix + QStringLiteral(".jpg");
        const QString newName = base + suffix + QStringLiteral(".jpg");
        for (const QString &prefix : prefixes)
            text.replace(prefix + oldName, prefix + newName);
    }
    return text;
}

// What the first pass of exportMarkdown learns about all revisions, kept for the second pass. It
// has to be complete before any note is written, because a note may lie in a folder or link to a
// note that comes later in the list. Deleted revisions appear in versionCounts but in none of the
// other tables.
struct ExportCatalogue {
    QHash<JournalEntryFile, JournalDocument::Kind> kinds;
    QHash<JournalEntryFile, QList<QUuid>> chains;
    QHash<QUuid, QString> folderNames;
    QHash<QUuid, int> versionCounts;
    QHash<QUuid, QStringList> notePaths;

    // The folders of a revision's directory below the export's top.
    QStringList directory(JournalDocument::Kind kind, const QList<QUuid> &chain) const
    {
        if (kind == JournalDocument::Kind::journal)
            return {QStringLiteral("Journal")};
        QStringList components{QStringLiteral("Pages")};
        // A folder without a known name, for instance a deleted one, is represented by its ID, so
        // its pages still get a directory.
        for (const QUuid &folder : chain)
            components.append(folderNames.value(folder, lowerID(folder)));
        return components;
    }
};

} // namespace

// The start of the ID keeps two folders with the same text apart and gives a usable name even when
// nothing of the text is left. With 80 characters of three bytes each, the character limit changes
// nothing, but the byte limit cuts 240 bytes down to 66 characters, or 198 bytes.
QString JournalEntryStore::exportFolderName(const QString &text, const QUuid &id)
{
    QString name = trimmedOfDotsAndSpaces(sanitizedFileName(text));
    // Cut at whole characters, within the character count and, for scripts of long UTF-8
    // sequences, within a byte count that keeps the whole name far below the file systems' 255.
    name = JournalText::characterPrefix(name, folderNameCharacters).toString();
    name = JournalText::utf8Prefix(name, folderNameBytes).toString();
    if (name.isEmpty())
        name = QStringLiteral("Folder");
    return name + QLatin1Char('-') + lowerID(id).left(8);
}

QByteArray JournalEntryStore::exportedJSON(const JournalEntry &entry)
{
    entry.validate();
    // The media is cleared on a copy, so the JSON holds no photo, audio or attachment data. The
    // inventory below is taken from the untouched entry, since the copy has nothing left to list.
    JournalEntry header = entry;
    header.photo.reset();
    header.extraPhotos.reset();
    header.attachments.reset();
    header.handwriting.reset();
    header.audio.reset();
    QJsonObject object = header.toJSON();
    if (!JournalMediaPayload::of(entry).isEmpty())
        object.insert(QStringLiteral("inventory"), JournalMediaInventory::of(entry).toJSON());
    return makeVaultJSONEncoder().encode(object);
}

// Works in two passes: the first fills the catalogue, the second writes the files. Each pass loads
// the entries one at a time, so the media of the whole journal is never held in memory together.
// The result counts written notes, without folders and deleted entries. Cancelling throws
// CancellationError between two entries, and the files written up to then are not removed here.
int JournalEntryStore::exportMarkdown(const QList<JournalEntryFile> &files,
                                      const QString &destination,
                                      const QHash<MemoID, QString> &memoPaths,
                                      const LinkReader &linkReader,
                                      const LinkRewriter &linkRewriter,
                                      const CancellationCheck &isCancelled,
                                      qint64 *audioBytes) const
{
    if (audioBytes)
        *audioBytes = 0;
    const QList<JournalEntryFile> current = currentRevisions(files, isCancelled);
    // With nothing to export, the destination is not even created.
    if (current.isEmpty())
        return 0;
    const QString top = cleanedPath(destination);
    const FileSystem::ExportModes modes = FileSystem::exportedModes();
    const uint exportFolderMode = modes.folder;
    const uint exportFileMode = modes.file;
    m_fileSystem->createFolders(top + QStringLiteral("/Journal"), exportFolderMode);

    ExportCatalogue catalogue;
    for (const JournalEntryFile &file : current) {
        const JournalEntry entry = load(file);
        if (entry.deletedAt)
            continue;
        const JournalDocument::Kind kind =
            entry.document ? entry.document->kind : JournalDocument::Kind::journal;
        catalogue.kinds.insert(file, kind);
        catalogue.chains.insert(file, entry.document ? entry.document->folders : QList<QUuid>());
        // When a folder has several current versions, the first one in the list names it. All its
        // pages then share one directory instead of being spread over several.
        if (kind == JournalDocument::Kind::folder && !catalogue.folderNames.contains(entry.id))
            catalogue.folderNames.insert(entry.id, exportFolderName(entry.text, entry.id));
    }
    // Deleted revisions count too, so a note with one live and one deleted current version is
    // treated as concurrent.
    for (const JournalEntryFile &file : current)
        catalogue.versionCounts[file.id] += 1;
    for (auto kind = catalogue.kinds.cbegin(); kind != catalogue.kinds.cend(); ++kind) {
        const JournalEntryFile &file = kind.key();
        // Only a note with a single current version is written as its plain ID with ".md".
        // Concurrent ones carry their digest in the file name, so there is no one file that a link
        // could point to.
        if (kind.value() == JournalDocument::Kind::folder ||
            catalogue.versionCounts.value(file.id) != 1)
            continue;
        catalogue.notePaths.insert(file.id,
                                   catalogue.directory(kind.value(), catalogue.chains.value(file))
                                       << lowerID(file.id) + QStringLiteral(".md"));
    }

    const bool rewritingLinks = linkReader && linkRewriter;
    int count = 0;
    for (const JournalEntryFile &file : current) {
        if (isCancelled && isCancelled())
            throw CancellationError();
        const JournalEntry entry = load(file);
        if (entry.deletedAt)
            continue;
        const bool concurrent = catalogue.versionCounts.value(entry.id) >= 2;
        // The digest keeps concurrent versions of one note from overwriting each other in the same
        // directory.
        const QString base =
            lowerID(entry.id) + (concurrent ? QLatin1Char('.') + file.digest : QString());
        const JournalDocument::Kind kind =
            entry.document ? entry.document->kind : JournalDocument::Kind::journal;
        QStringList components =
            catalogue.directory(kind, entry.document ? entry.document->folders : QList<QUuid>());
        // Folders are created even when no page lies in them, so empty folders appear in the
        // export as well.
        if (kind == JournalDocument::Kind::folder) {
            components.append(catalogue.folderNames.value(entry.id, lowerID(entry.id)));
            m_fileSystem->createFolders(top + QLatin1Char('/') + components.join(QLatin1Char('/')),
                                        exportFolderMode);
            continue;
        }
        const QString folder = top + QLatin1Char('/') + components.join(QLatin1Char('/'));
        const QString stem = folder + QLatin1Char('/') + base;
        m_fileSystem->createFolders(folder, exportFolderMode);
        // The text file keeps the stored text unchanged. Photo names, links and attachments are
        // adapted only in the Markdown copy below.
        m_fileSystem->writeFileAtomically(stem + QStringLiteral(".txt"), entry.text.toUtf8(),
                                          exportFileMode);

        QString markdown = entry.text;
        if (entry.photo && concurrent)
            markdown = renamePhotoReferences(markdown, entry, base);
        // Photo names are settled before this step and attachment links are appended after it, so
        // the rewriter does not see the attachment links.
        if (rewritingLinks) {
            QHash<QString, QString> replacements;
            for (const JournalLinkedContent &link : linkReader(markdown)) {
                QString key;
                QStringList target;
                if (link.kind == JournalLinkedContent::Kind::note) {
                    // Links to the note itself, and to notes without a single exported file, get
                    // no replacement entry.
                    if (link.note == entry.id || !catalogue.notePaths.contains(link.note))
                        continue;
                    key = JournalNoteLink::url(link.note);
                    target = catalogue.notePaths.value(link.note);
                } else {
                    if (!memoPaths.contains(link.memo))
                        continue;
                    key = JournalMemoLink::url(link.memo);
                    target = memoPaths.value(link.memo).split(QLatin1Char('/'), Qt::SkipEmptyParts);
                }
                // Both paths are lists of components counted from the top of the export. The
                // source is the note's directory, while the target ends with the file name.
                replacements.insert(key, relativeLink(components, target));
            }
            markdown = linkRewriter(markdown, replacements);
        }
        if (entry.attachments && !entry.attachments->isEmpty()) {
            const QString attachmentFolder = base + QStringLiteral("-files");
            m_fileSystem->createFolders(folder + QLatin1Char('/') + attachmentFolder,
                                        exportFolderMode);
            for (const JournalAttachment &attachment : *entry.attachments) {
                // Each attachment has a directory named by its ID, so two attachments with the
                // same file name can stand side by side in one note.
                const QString relative =
                    attachmentFolder + QLatin1Char('/') + lowerID(attachment.id);
                m_fileSystem->createFolders(folder + QLatin1Char('/') + relative, exportFolderMode);
                m_fileSystem->writeFileAtomically(folder + QLatin1Char('/') + relative +
                                                      QLatin1Char('/') + attachment.filename,
                                                  attachment.data, exportFileMode);
                // The visible name is escaped for Markdown, while the destination is
                // percent-encoded: a space in "a b.pdf" becomes "%20" and can't break the link.
                markdown += QStringLiteral("\n\n[") + linkText(attachment.filename) +
                            QStringLiteral("](") + relative + QLatin1Char('/') +
                            percentEncodedComponent(attachment.filename) + QLatin1Char(')');
            }
        }
        m_fileSystem->writeFileAtomically(stem + QStringLiteral(".md"), markdown.toUtf8(),
                                          exportFileMode);
        m_fileSystem->writeFileAtomically(stem + QStringLiteral(".json"), exportedJSON(entry),
                                          exportFileMode);
        if (entry.photo)
            m_fileSystem->writeFileAtomically(stem + QStringLiteral(".jpg"), *entry.photo,
                                              exportFileMode);
        const QList<QByteArray> extras = entry.extraPhotos.value_or(QList<QByteArray>());
        // The first extra photo gets "-2", the number that renamePhotoReferences expects.
        for (qsizetype index = 0; index < extras.size(); ++index)
            m_fileSystem->writeFileAtomically(stem + QStringLiteral("-%1.jpg").arg(index + 2),
                                              extras[index], exportFileMode);
        if (entry.handwriting)
            m_fileSystem->writeFileAtomically(stem + QStringLiteral(".drawing"), *entry.handwriting,
                                              exportFileMode);
        if (entry.audio) {
            m_fileSystem->writeFileAtomically(stem + QStringLiteral(".m4a"), entry.audio->data,
                                              exportFileMode);
            // Added only after the write has succeeded, so the total covers audio that is really
            // in the export.
            if (audioBytes)
                *audioBytes += entry.audio->data.size();
        }
        ++count;
    }
    return count;
}

} // namespace brivalen
