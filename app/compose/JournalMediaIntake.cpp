#include "app/compose/JournalMediaIntake.h"

#include "app/compose/BackgroundWork.h"
#include "app/compose/JournalPhotos.h"
#include "core/journal/JournalAttachmentLoader.h"
#include "core/journal/JournalEntryError.h"

#include <QCoreApplication>

#include <exception>
#include <optional>

namespace brivalen {

JournalPhotoIntake::JournalPhotoIntake(QObject *parent)
    : QObject(parent)
    , m_cancelled(std::make_shared<std::atomic_bool>(false))
{
}

JournalPhotoIntake::~JournalPhotoIntake()
{
    m_cancelled->store(true);
}

void JournalPhotoIntake::begin()
{
    if (++m_running == 1)
        Q_EMIT busyChanged();
}

void JournalPhotoIntake::end()
{
    if (m_running > 0 && --m_running == 0)
        Q_EMIT busyChanged();
}

void JournalPhotoIntake::cancel()
{
    m_cancelled->store(true);
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    if (m_running > 0) {
        m_running = 0;
        Q_EMIT busyChanged();
    }
}

void JournalPhotoIntake::prepareCapture(const QByteArray &image)
{
    begin();
    runInBackground(
        nullptr, this, [image] { return prepareJournalPhoto(image); },
        [this, cancelled = m_cancelled](const WorkOutcome<QByteArray> &outcome) {
            if (cancelled->load())
                return;
            if (outcome.value)
                Q_EMIT photoPrepared(*outcome.value, Source::camera);
            else
                Q_EMIT preparationFailed(Source::camera);
            end();
        });
}

void JournalPhotoIntake::readFiles(const QStringList &paths)
{
    begin();
    const std::shared_ptr<std::atomic_bool> cancelled = m_cancelled;
    runInBackground(
        nullptr, this, [paths, cancelled] { return readPhotoFiles(paths, cancelled.get()); },
        [this, cancelled](const WorkOutcome<QList<QByteArray>> &outcome) {
            if (cancelled->load())
                return;
            if (outcome.value)
                Q_EMIT filesRead(*outcome.value);
            else
                Q_EMIT preparationFailed(Source::files);
            end();
        });
}

void JournalPhotoIntake::prepareDropped(const QList<DroppedImage> &images,
                                        std::function<bool()> hasRoom)
{
    begin();
    prepareNextDropped(images, std::move(hasRoom), m_cancelled);
}

void JournalPhotoIntake::prepareNextDropped(QList<DroppedImage> images,
                                            std::function<bool()> hasRoom,
                                            std::shared_ptr<std::atomic_bool> cancelled)
{
    if (cancelled->load())
        return;
    // The room is looked at before each image, after the ones before it were placed.
    if (images.isEmpty() || (hasRoom && !hasRoom())) {
        end();
        return;
    }
    const DroppedImage image = images.takeFirst();
    runInBackground(
        nullptr, this,
        [image] {
            return image.path.isEmpty() ? prepareJournalPhoto(image.bytes)
                                        : readPhotoFile(image.path);
        },
        [this, images, hasRoom, cancelled](const WorkOutcome<QByteArray> &outcome) {
            if (cancelled->load())
                return;
            if (outcome.value)
                Q_EMIT photoPrepared(*outcome.value, Source::dropped);
            else
                Q_EMIT preparationFailed(Source::dropped);
            prepareNextDropped(images, hasRoom, cancelled);
        });
}

JournalAttachmentImport::JournalAttachmentImport(QObject *parent)
    : QObject(parent)
    , m_cancelled(std::make_shared<std::atomic_bool>(false))
{
}

JournalAttachmentImport::~JournalAttachmentImport()
{
    m_cancelled->store(true);
}

QString JournalAttachmentImport::failureMessage(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const JournalEntryError &journalError) {
        if (journalError.errorCase() == JournalEntryError::Case::tooLarge) {
            return QCoreApplication::translate(
                "JournalAttachmentImport",
                "Ajout impossible : 10 fichiers maximum, 16 Mo par fichier et 24 Mo au total.");
        }
    } catch (...) {
    }
    return QCoreApplication::translate("JournalAttachmentImport",
                                       "Les fichiers n’ont pas pu être ajoutés. Réessayez.");
}

bool JournalAttachmentImport::start(const QStringList &paths,
                                    const QList<JournalAttachment> &existing)
{
    if (m_running)
        return false;
    m_running = true;
    Q_EMIT runningChanged();
    const std::shared_ptr<std::atomic_bool> cancelled = m_cancelled;
    const qsizetype startCount = existing.size();
    runInBackground(
        nullptr, this,
        [paths, existing, cancelled] {
            return loadJournalAttachments(paths, existing, cancelled.get());
        },
        [this, cancelled, startCount](const WorkOutcome<QList<JournalAttachment>> &outcome) {
            if (cancelled->load())
                return;
            if (outcome.value)
                Q_EMIT imported(outcome.value->mid(startCount));
            else
                Q_EMIT failed(failureMessage(outcome.error));
            m_running = false;
            Q_EMIT runningChanged();
        });
    return true;
}

void JournalAttachmentImport::cancel()
{
    m_cancelled->store(true);
    m_cancelled = std::make_shared<std::atomic_bool>(false);
    if (m_running) {
        m_running = false;
        Q_EMIT runningChanged();
    }
}

} // namespace brivalen
