#pragma once

#include "core/journal/JournalEntry.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>

namespace brivalen {

// Prepares photos off the main thread for one composer: camera captures, chosen image files and
// dropped images. Several preparations may run at once; the intake is busy until the last one
// has ended, whichever ends first. Results arrive on the main thread; after cancel() none does.
class JournalPhotoIntake : public QObject {
    Q_OBJECT
public:
    enum class Source { camera, files, dropped };
    Q_ENUM(Source)

    explicit JournalPhotoIntake(QObject *parent = nullptr);
    ~JournalPhotoIntake() override;

    bool isBusy() const { return m_running > 0; }
    int runningCount() const { return m_running; }

    // One captured image (already JPEG bytes): photoPrepared or preparationFailed.
    void prepareCapture(const QByteArray &image);
    // Chosen files, all or none: filesRead with every photo in order, or preparationFailed.
    void readFiles(const QStringList &paths);
    // One dropped or pasted image: an image file, or the image's bytes.
    struct DroppedImage {
        QString path;
        QByteArray bytes;
    };
    // Dropped images, one after the other, each only while hasRoom() says a photo may still be
    // added: photoPrepared or preparationFailed for each.
    void prepareDropped(const QList<DroppedImage> &images, std::function<bool()> hasRoom);
    // Drops every result still to come; the intake is no longer busy.
    void cancel();

Q_SIGNALS:
    // A camera capture or a dropped image, ready to take its place.
    void photoPrepared(const QByteArray &jpeg, JournalPhotoIntake::Source source);
    void filesRead(const QList<QByteArray> &jpegs);
    void preparationFailed(JournalPhotoIntake::Source source);
    void busyChanged();

private:
    void begin();
    void end();
    void prepareNextDropped(QList<DroppedImage> images, std::function<bool()> hasRoom,
                            std::shared_ptr<std::atomic_bool> cancelled);

    int m_running = 0;
    std::shared_ptr<std::atomic_bool> m_cancelled;
};

// Reads picked files as attachments off the main thread, one import at a time.
class JournalAttachmentImport : public QObject {
    Q_OBJECT
public:
    explicit JournalAttachmentImport(QObject *parent = nullptr);
    ~JournalAttachmentImport() override;

    bool isRunning() const { return m_running; }
    // Starts reading after the attachments the entry has now; false (nothing started) while an
    // import runs.
    bool start(const QStringList &paths, const QList<JournalAttachment> &existing);
    // The result still to come is dropped; the import is no longer running.
    void cancel();

    // The French sentence for a failed import.
    static QString failureMessage(const std::exception_ptr &error);

Q_SIGNALS:
    // The attachments read, without the ones that were already there.
    void imported(const QList<JournalAttachment> &added);
    void failed(const QString &message);
    void runningChanged();

private:
    bool m_running = false;
    std::shared_ptr<std::atomic_bool> m_cancelled;
};

} // namespace brivalen
