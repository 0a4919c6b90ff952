// The sidecar files of the open-journal mirror and the media lines that link them.
#include "core/notes/OpenJournalMirror.h"

#include "core/journal/JournalEntryFile.h"

namespace brivalen {

namespace {

// Writes an entry's photos, attachments, audio, drawing, extra metadata and canvas as sidecar
// files, and builds the Markdown lines that link them. writeOpenJournalMedia hands one part after
// another to writeAsset, which gets a name holding the digest from openJournalAssetPath, writes
// the file if needed and leaves the relative link in a shared variable. That variable is
// overwritten by the next call, so a line must be appended before the next part is written.
QString escapedLinkText(QString name)
{
    name.replace(QLatin1Char('['), QLatin1String("\\["));
    name.replace(QLatin1Char(']'), QLatin1String("\\]"));
    return name;
}

} // namespace

QString OpenJournalMirror::openJournalAssetPath(const QByteArray &data, const QString &name,
                                                const QString &folder) const
{
    const QString digest = m_store.checksum().checksumOfData(data);
    // archive.tar.gz splits at the last dot into archive.tar and gz; a name without a dot is all
    // stem.
    const qsizetype dot = name.lastIndexOf(QLatin1Char('.'));
    const QString stem = dot < 0 ? name : name.left(dot);
    const QString extension = dot < 0 ? QString() : name.mid(dot + 1);
    QString path =
        folder + QLatin1Char('/') + openJournalFileName(stem) + QLatin1Char('-') + digest;
    // No dot is added for an empty extension; a long one is cut to 16 characters first.
    if (!extension.isEmpty())
        path += QLatin1Char('.') + openJournalFileName(extension.left(16));
    return path;
}

QString OpenJournalMirror::assetLink(const QString &notePath, const QString &assetPath) const
{
    return openJournalRelativeLink(notePath, assetPath);
}

void OpenJournalMirror::writeAsset(const QByteArray &bytes, const QString &name,
                                   const QString &folder, const QString &notePath,
                                   QMap<QString, QString> &assets, QString &link) const
{
    const QString digest = m_store.checksum().checksumOfData(bytes);
    const QString path = openJournalAssetPath(bytes, name, folder);
    const QString location = mirrorURL(path);
    // Recorded even when the file below needs no writing: the pass may remove old sidecars that
    // are missing from this map.
    assets.insert(path, digest);
    // The name claims the digest: a file that was cut short, edited or replaced under it is
    // written again, so the note never links (nor a backup keeps) other bytes under that name.
    const std::optional<QByteArray> existing =
        readOpenJournalFile(location, JournalEntry::maximumFileBytes);
    if (!existing || m_store.checksum().checksumOfData(*existing) != digest)
        writeOpenJournalFile(bytes, location);
    link = assetLink(notePath, path);
}

OpenJournalMirror::Media
OpenJournalMirror::writeOpenJournalMedia(const JournalEntry &entry, const QString &notePath,
                                         const NotePaths &notePaths, const MemoPaths &memoPaths,
                                         QMap<QString, QString> &assets) const
{
    Media media;
    QString link;

    // The main photo comes first, then the extra ones; restoreOpenJournalLinks counts on the same
    // order to find a photo's number.
    QList<QByteArray> photos;
    if (entry.photo)
        photos.append(*entry.photo);
    if (entry.extraPhotos)
        photos.append(*entry.extraPhotos);
    const QString id = JournalEntryFile::uuidText(entry.id);
    for (qsizetype i = 0; i < photos.size(); ++i) {
        const int number = int(i + 1);
        writeAsset(photos[i], QStringLiteral("photo.jpg"), mediaFolder(), notePath, assets, link);
        const QString name =
            number == 1 ? id + QStringLiteral(".jpg")
                        : id + QLatin1Char('-') + QString::number(number) + QStringLiteral(".jpg");
        media.photoLinks.insert(name, link);
        // The text may name a photo with or without the leading ./, so publishedBody is given both
        // spellings.
        media.photoLinks.insert(QStringLiteral("./") + name, link);
        media.lines.append(QStringLiteral("![Photo ") + QString::number(number) +
                           QStringLiteral("](") + link + QLatin1Char(')'));
    }

    if (entry.attachments) {
        for (const JournalAttachment &attachment : *entry.attachments) {
            writeAsset(attachment.data, attachment.filename, mediaFolder(), notePath, assets, link);
            // Brackets are escaped in the label alone; the path gets its name through
            // openJournalFileName.
            media.lines.append(QLatin1Char('[') + escapedLinkText(attachment.filename) +
                               QStringLiteral("](") + link + QLatin1Char(')'));
        }
    }

    if (entry.audio) {
        writeAsset(entry.audio->data, QStringLiteral("audio.m4a"), mediaFolder(), notePath, assets,
                   link);
        media.lines.append(QStringLiteral("[Audio](") + link + QLatin1Char(')'));
        // The subtitles need the recording's duration, so a transcript without audio gets no file
        // here.
        if (entry.knowledge && entry.knowledge->transcript) {
            const QString vtt =
                OpenJournalDocument::webVTT(*entry.knowledge->transcript, entry.audio->duration);
            writeAsset(vtt.toUtf8(), QStringLiteral("audio.vtt"), mediaFolder(), notePath, assets,
                       link);
            media.lines.append(QStringLiteral("[Transcription](") + link + QLatin1Char(')'));
        }
    }

    if (entry.handwriting) {
        writeAsset(*entry.handwriting, QStringLiteral("dessin.drawing"), mediaFolder(), notePath,
                   assets, link);
        media.lines.append(QStringLiteral("[Dessin original](") + link + QLatin1Char(')'));
        // The preview function may be unset, and may return nothing for a drawing; the link to the
        // original stands either way.
        if (const auto &preview = m_store.drawingPreview()) {
            if (const std::optional<QByteArray> svg = preview(*entry.handwriting)) {
                writeAsset(*svg, QStringLiteral("dessin.svg"), mediaFolder(), notePath, assets,
                           link);
                media.lines.append(QStringLiteral("![Dessin](") + link + QLatin1Char(')'));
            }
        }
    }

    // What follows reads knowledge, so an entry without it is finished here.
    if (!entry.knowledge)
        return media;
    if (const std::optional<QByteArray> extras = OpenJournalDocument::extras(*entry.knowledge)) {
        writeAsset(*extras, QStringLiteral("metadonnees.json"), mediaFolder(), notePath, assets,
                   link);
        media.lines.append(QStringLiteral("[Métadonnées Brivalen](") + link + QLatin1Char(')'));
    }
    if (entry.knowledge->board) {
        // The board is rendered with the mirror paths of notes and memos, and its file goes to
        // canvasFolder rather than mediaFolder.
        const QByteArray canvas =
            OpenJournalDocument::canvas(*entry.knowledge->board, notePaths, memoPaths);
        writeAsset(canvas, QStringLiteral("canevas.canvas"), canvasFolder(), notePath, assets,
                   link);
        media.lines.append(QStringLiteral("[Canevas](") + link + QLatin1Char(')'));
    }
    return media;
}

} // namespace brivalen
