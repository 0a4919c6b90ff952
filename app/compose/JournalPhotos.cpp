#include "app/compose/JournalPhotos.h"

#include "core/foundation/CancellationError.h"
#include "core/foundation/FileSystem.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryError.h"
#include "markdown/JournalMarkdown.h"
#include "platform/media/ImageReaderPhotoConverter.h"

#include <QFile>
#include <QFileInfo>

#include <cerrno>

namespace brivalen {

namespace {

constexpr int longestSide = 2560;

// Reads a regular file of at most limit bytes, never more than limit + 1 of them.
QByteArray readBoundedFile(const QString &path, qint64 limit)
{
    const QFileInfo info(path);
    if (!info.isFile() || info.size() > limit)
        throw JournalEntryError::tooLarge();
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw FileSystemError(FileOperation::readFile, path, file.exists() ? EACCES : ENOENT);
    const QByteArray bytes = file.read(limit + 1);
    if (file.error() != QFileDevice::NoError)
        throw FileSystemError(FileOperation::readFile, path, EIO);
    if (bytes.size() > limit)
        throw JournalEntryError::tooLarge();
    return bytes;
}

} // namespace

QList<QByteArray> JournalPhotoList::all() const
{
    QList<QByteArray> photos;
    if (photo)
        photos.append(*photo);
    photos.append(extraPhotos);
    return photos;
}

qsizetype JournalPhotoList::capacity() const
{
    if (!photo)
        return maximumCount;
    return qMax<qsizetype>(0, JournalEntry::maximumExtraPhotos - extraPhotos.size());
}

bool JournalPhotoList::place(const QByteArray &jpeg)
{
    if (!photo) {
        photo = jpeg;
        return true;
    }
    if (extraPhotos.size() < JournalEntry::maximumExtraPhotos) {
        extraPhotos.append(jpeg);
        return true;
    }
    return false;
}

JournalPhotoList JournalPhotoList::fromList(const QList<QByteArray> &photos)
{
    JournalPhotoList list;
    if (!photos.isEmpty()) {
        list.photo = photos.first();
        list.extraPhotos = photos.mid(1);
    }
    return list;
}

QString journalPhotoFilename(qsizetype index, const QString &base)
{
    if (index <= 0)
        return base + QStringLiteral(".jpg");
    return base + QStringLiteral("-%1.jpg").arg(index + 1);
}

QByteArray prepareJournalPhoto(const QByteArray &bytes)
{
    return ImageReaderPhotoConverter().jpegPhoto(bytes, longestSide);
}

QByteArray readPhotoFile(const QString &path)
{
    return prepareJournalPhoto(readBoundedFile(path, JournalPhotoList::maximumFileBytes));
}

QList<QByteArray> readPhotoFiles(const QStringList &paths, const std::atomic_bool *cancelled)
{
    QList<QByteArray> photos;
    for (const QString &path : paths) {
        if (cancelled && cancelled->load())
            throw CancellationError();
        photos.append(readPhotoFile(path));
    }
    return photos;
}

std::optional<JournalPhotoRemoval> removeJournalPhoto(const QString &text,
                                                      const JournalPhotoList &photos,
                                                      const QByteArray &data, const QString &base)
{
    QList<QByteArray> list = photos.all();
    const qsizetype removed = list.indexOf(data);
    if (removed < 0)
        return std::nullopt;
    const QString dot = QStringLiteral("./");
    JournalMarkdown::RenameMap renames;
    for (qsizetype i = removed + 1; i < list.size(); ++i) {
        renames.insert(journalPhotoFilename(i, base), journalPhotoFilename(i - 1, base));
        renames.insert(dot + journalPhotoFilename(i, base),
                       dot + journalPhotoFilename(i - 1, base));
    }
    const QString removedName = journalPhotoFilename(removed, base);
    const QSet<QString> removals{removedName, dot + removedName};
    JournalPhotoRemoval result;
    result.text = JournalMarkdown::rewriteImageReferences(text, renames, removals);
    list.removeAt(removed);
    result.photos = JournalPhotoList::fromList(list);
    return result;
}

} // namespace brivalen
