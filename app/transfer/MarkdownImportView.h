#pragma once

#include "core/journal/JournalPhotoConverter.h"
#include "core/transfer/MarkdownImportSelection.h"
#include "core/transfer/MarkdownImportWriter.h"
#include "core/transfer/MarkdownImporter.h"

#include <QDialog>
#include <QList>
#include <QStringList>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QLabel;
class QListWidget;
class QProgressBar;
class QPushButton;

namespace brivalen {

class AppEnvironment;
class SettingsSection;
class SyncControl;
class VaultIdentity;

// The sheet "Importer des notes Markdown…": the user picks Markdown files or folders, the notes
// are listed, prepared (read, images turned into photos, local files attached, links between them
// made note links, every limit checked) and then written as pages, one at a time, inside page
// folders that mirror their source folders under the destination chain. A write that stops half
// way keeps what it wrote and goes on in the same folders at the next attempt.
class MarkdownImportView : public QDialog {
    Q_OBJECT
public:
    // Asks the user for Markdown files or folders; empty when cancelled.
    using Chooser = std::function<QStringList(QWidget *parent)>;

    struct Services {
        AppEnvironment *environment = nullptr;
        VaultIdentity *vault = nullptr; // none counts as unreadable
        SyncControl *sync = nullptr;    // may be null
        std::shared_ptr<const JournalPhotoConverter> photoConverter;
        Chooser choose; // the platform's dialogs when empty
    };

    MarkdownImportView(Services services, QList<QUuid> folders, std::function<void()> onImported,
                       QWidget *parent = nullptr);
    ~MarkdownImportView() override;

    const QStringList &files() const { return m_selection.files; }
    const MarkdownImportSelection &selection() const { return m_selection; }
    const std::optional<QList<MarkdownImporter::Prepared>> &prepared() const { return m_prepared; }
    const MarkdownImportWriter::FolderChains &importedFolderPaths() const { return m_written; }
    std::optional<QString> error() const { return m_error; }
    bool isWorking() const { return m_working; }
    int completed() const { return m_completed; }

    // "Choisir les fichiers ou un dossier…": asks, then lists the notes off the main thread.
    void scanSelection();
    // Lists the notes of these picks off the main thread.
    void scan(const QStringList &picks);
    void prepareImport();
    void importPrepared();

    // The platform's dialogs: files or a folder, as the user chooses.
    static QStringList chooseWithDialogs(QWidget *parent);
    // The row of a note: its source folder names, " / ", its file name.
    QString rowText(const QString &note) const;

    void reject() override;

Q_SIGNALS:
    // A scan, a preparation or a write ended.
    void workFinished();

private:
    bool isConfigurationReadable() const;
    void writeNext(int index);
    void finishWrite(const std::optional<QString> &failure);
    void setWorking(bool working);
    void updateView();

    Services m_services;
    QList<QUuid> m_folders;
    std::function<void()> m_onImported;
    MarkdownImportSelection m_selection;
    std::optional<QString> m_error;
    bool m_working = false;
    int m_completed = 0;
    std::optional<QList<MarkdownImporter::Prepared>> m_prepared;
    int m_importNotes = 0;
    int m_importFiles = 0;
    int m_unresolved = 0;
    MarkdownImportWriter::FolderChains m_written;
    // The notes written by the current write run.
    QStringList m_writtenNotes;

    QPushButton *m_choose;
    QListWidget *m_list;
    SettingsSection *m_counts;
    SettingsSection *m_status;
    QLabel *m_notes;
    QLabel *m_attachments;
    QLabel *m_unresolvedText;
    QProgressBar *m_progress;
    QLabel *m_errorText;
    QPushButton *m_close;
    QPushButton *m_confirm;
};

} // namespace brivalen
