#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <atomic>
#include <optional>

namespace brivalen {

// The photos of one journal entry: the main photo first, then the further ones in the order they
// came in. At most ten in all, each a JPEG prepared by prepareJournalPhoto.
struct JournalPhotoList {
    static constexpr qsizetype maximumCount = 10;
    // Chosen image files larger than this are refused before they are read.
    static constexpr qint64 maximumFileBytes = 30'000'000;

    std::optional<QByteArray> photo;
    QList<QByteArray> extraPhotos;

    QList<QByteArray> all() const;
    qsizetype count() const { return all().size(); }
    // How many photos may still be added: 10 without a main photo (whatever the further list
    // holds), else 9 minus the further photos.
    qsizetype capacity() const;
    // Places one prepared photo: it becomes the main photo, else the next further photo while
    // fewer than 9 are there; false when the entry is full and the photo was dropped.
    bool place(const QByteArray &jpeg);
    // The main photo and the further photos rebuilt from one ordered list.
    static JournalPhotoList fromList(const QList<QByteArray> &photos);

    bool operator==(const JournalPhotoList &) const = default;
};

// The name by which a text refers to the photo at an index: base + ".jpg" for index 0,
// base + "-" + (index + 1) + ".jpg" after it (no name carries the suffix 1).
QString journalPhotoFilename(qsizetype index, const QString &base);

// The photo as it is stored: decoded with its orientation applied, its longer side brought down
// to at most 2560 pixels in the decoding itself, encoded as JPEG at quality 0.85, at most 8 MiB.
// Throws JournalEntryError::invalidPhoto for anything that is not such an image, including an
// image whose size the reader refuses to allocate. Runs on any thread.
QByteArray prepareJournalPhoto(const QByteArray &bytes);

// One chosen image file prepared as a photo. Throws JournalEntryError::tooLarge when the file is
// not a regular file or is larger than 30,000,000 bytes (it is never read further than that),
// FileSystemError when it cannot be read, and what prepareJournalPhoto throws.
QByteArray readPhotoFile(const QString &path);
// Every file in order; the first failure is thrown, so the files are taken all or none. Throws
// CancellationError between files once cancelled is set.
QList<QByteArray> readPhotoFiles(const QStringList &paths,
                                 const std::atomic_bool *cancelled = nullptr);

// The text and photos after the first photo equal to data is removed: images that show it are
// deleted from the text, images of the photos after it are renamed to their new positions (with
// or without a leading "./"). Nothing when no photo is equal to data.
struct JournalPhotoRemoval {
    QString text;
    JournalPhotoList photos;
};
std::optional<JournalPhotoRemoval> removeJournalPhoto(const QString &text,
                                                      const JournalPhotoList &photos,
                                                      const QByteArray &data, const QString &base);

} // namespace brivalen
