#pragma once

#include "app/transfer/MarkdownImportSession.h"

#include <QDialog>
#include <QList>
#include <QPointer>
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

class SettingsSection;

// The sheet "Importer des notes Markdown…" over one import session: the user picks Markdown files
// or folders, the notes are listed, prepared (read, images turned into photos, local files
// attached, links between them made note links, every limit checked) and then written as pages.
// The session outlives the sheet: closing the sheet while a write runs does not stop it.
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

    // A sheet with a session of its own, which goes with it.
    MarkdownImportView(Services services, QList<QUuid> folders, std::function<void()> onImported,
                       QWidget *parent = nullptr);
    // A sheet over a session that someone else keeps.
    MarkdownImportView(MarkdownImportSession &session, Chooser choose, QWidget *parent = nullptr);
    ~MarkdownImportView() override;

    MarkdownImportSession &session() const { return *m_session; }
    const QStringList &files() const { return m_session->files(); }
    const MarkdownImportSelection &selection() const { return m_session->selection(); }
    const std::optional<QList<MarkdownImporter::Prepared>> &prepared() const
    {
        return m_session->prepared();
    }
    const MarkdownImportWriter::FolderChains &importedFolderPaths() const
    {
        return m_session->importedFolderPaths();
    }
    std::optional<QString> error() const { return m_session->error(); }
    bool isWorking() const { return m_session->isWorking(); }
    int completed() const { return m_session->completed(); }

    // "Choisir les fichiers ou un dossier…": asks, then lists the notes off the main thread.
    void scanSelection();
    // Lists the notes of these picks off the main thread.
    void scan(const QStringList &picks) { m_session->scan(picks); }
    void prepareImport() { m_session->prepareImport(); }
    void importPrepared() { m_session->importPrepared(); }

    // The platform's dialogs: files or a folder, as the user chooses.
    static QStringList chooseWithDialogs(QWidget *parent);
    // The row of a note: its source folder names, " / ", its file name.
    QString rowText(const QString &note) const;

    void reject() override;

Q_SIGNALS:
    // A scan, a preparation or a write ended.
    void workFinished();

private:
    void build();
    void updateView();

    QPointer<MarkdownImportSession> m_session;
    Chooser m_choose;

    QPushButton *m_chooseButton = nullptr;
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
