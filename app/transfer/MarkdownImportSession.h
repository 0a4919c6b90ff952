#pragma once

#include "app/services/JournalWriters.h"
#include "core/journal/JournalPhotoConverter.h"
#include "core/transfer/MarkdownImportSelection.h"
#include "core/transfer/MarkdownImportWriter.h"
#include "core/transfer/MarkdownImporter.h"

#include <QList>
#include <QObject>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

class AppEnvironment;
class SyncControl;
class VaultIdentity;

// One Markdown import: the picked notes, their preparation and the write of the pages, one at a
// time, inside page folders that mirror their source folders under the destination chain. It
// lives apart from its sheet, so that a write goes on when the sheet disappears (the application
// locks, the window closes) and a sheet opened again shows where it stands. A write that stops
// half way keeps what it wrote and goes on in the same folders at the next attempt.
class MarkdownImportSession : public QObject {
    Q_OBJECT
public:
    struct Services {
        AppEnvironment *environment = nullptr;
        VaultIdentity *vault = nullptr; // none counts as unreadable
        SyncControl *sync = nullptr;    // may be null
        std::shared_ptr<const JournalPhotoConverter> photoConverter;
    };

    MarkdownImportSession(Services services, QList<QUuid> folders, std::function<void()> onImported,
                          QObject *parent = nullptr);
    ~MarkdownImportSession() override;

    const Services &services() const { return m_services; }
    const QList<QUuid> &folders() const { return m_folders; }
    const QStringList &files() const { return m_selection.files; }
    const MarkdownImportSelection &selection() const { return m_selection; }
    const std::optional<QList<MarkdownImporter::Prepared>> &prepared() const { return m_prepared; }
    const MarkdownImportWriter::FolderChains &importedFolderPaths() const { return m_written; }
    std::optional<QString> error() const { return m_error; }
    bool isWorking() const { return m_working; }
    int completed() const { return m_completed; }
    int importNotes() const { return m_importNotes; }
    int importFiles() const { return m_importFiles; }
    int unresolved() const { return m_unresolved; }
    bool isConfigurationReadable() const;
    // A write stopped by a failure after some pages landed: the next attempt goes on in the
    // folders already written.
    bool isInterrupted() const;

    // Lists the notes of these picks off the main thread.
    void scan(const QStringList &picks);
    void prepareImport();
    void importPrepared();
    // Stops a write under way once the page being written is whole: the pages written stay, and
    // the next attempt goes on from there.
    void stop();

Q_SIGNALS:
    // Something the sheet shows changed.
    void changed();
    // A scan, a preparation or a write ended.
    void workFinished();
    // Every prepared note was written: the sheet closes.
    void imported();

private:
    void writeNext(int index);
    void finishWrite(const std::optional<QString> &failure, bool cancelled = false);
    void setWorking(bool working);

    Services m_services;
    QList<QUuid> m_folders;
    std::function<void()> m_onImported;
    MarkdownImportSelection m_selection;
    std::optional<QString> m_error;
    bool m_working = false;
    bool m_stopping = false;
    int m_completed = 0;
    std::optional<QList<MarkdownImporter::Prepared>> m_prepared;
    int m_importNotes = 0;
    int m_importFiles = 0;
    int m_unresolved = 0;
    MarkdownImportWriter::FolderChains m_written;
    // The notes written by the current write run.
    QStringList m_writtenNotes;
    // Held while a write runs: erasing everything stops it and waits for its end.
    std::shared_ptr<JournalWriters::Run> m_run;
};

} // namespace brivalen
