#pragma once

#include "app/journal/JournalBrowsing.h"
#include "app/journal/JournalConflictView.h"
#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryFile.h"

#include <QPointer>
#include <QUuid>
#include <QWidget>

#include <functional>
#include <optional>

class QLabel;
class QMenu;
class QPushButton;
class QScrollArea;
class QToolButton;
class QVBoxLayout;

namespace brivalen {

// The read-only screen of one revision of a journal entry or page: its content in one column,
// a notice when a newer revision or concurrent versions exist, "Restaurer" for a revision in the
// trash, and a toolbar to share, trash or edit it. It reads the revision again after every sync
// run. Owners make a new screen for another revision and close it when it asks to be dismissed.
class JournalEntryDetailView : public QWidget {
    Q_OBJECT
public:
    enum class Action { trash, restore, keep };
    struct SharePackage {
        QUuid id;
        QString folder;
        QStringList files;
    };
    struct Revisions {
        JournalEntry entry;
        QList<JournalEntryFile> heads;
        QList<JournalVersion> versions;
    };

    JournalEntryDetailView(JournalViewContext context, JournalEntryFile file,
                           std::function<void()> onChanged, QWidget *parent = nullptr);
    ~JournalEntryDetailView() override;

    const JournalEntryFile &file() const { return m_file; }
    const std::optional<JournalEntry> &entry() const { return m_entry; }
    const QList<JournalEntryFile> &heads() const { return m_heads; }
    const QList<JournalVersion> &versions() const { return m_versions; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    bool isWorking() const { return m_working; }
    bool isPreparingShare() const { return m_preparingShare; }
    bool isLoading() const { return m_loading; }
    bool canChange() const;
    QString title() const;

    // The title shown for a text: its first non-empty line as plain text, else "Souvenir".
    static QString titleOf(const std::optional<JournalEntry> &entry);
    // The revision, its entry's current revisions and, with two or more, each of them read.
    static Revisions readRevisions(const JournalEntryStore &store, const JournalEntryFile &file);

    void load();
    void perform(Action action);
    void keep(const JournalEntryFile &version);
    void share();
    void openEditor();
    void confirmTrash();
    void showVersions();

Q_SIGNALS:
    void loaded();
    void operationFinished();
    void shareFinished();
    // The screen is done: the owner closes it.
    void dismissRequested();
    void titleChanged(const QString &title);

private:
    void applyLoad(const Revisions &revisions);
    void run(const std::function<JournalEntryFile(const JournalEntryStore &, const QDateTime &,
                                                  const QList<JournalEntryFile> &)> &write);
    void rebuild();
    void updateControls();
    void addContent(QVBoxLayout *column);
    QWidget *conflictBanner();
    QWidget *photoGallery();
    QWidget *organizationChips();
    void presentShare(const SharePackage &package);
    void editorClosed();

    JournalViewContext m_context;
    JournalEntryFile m_file;
    std::function<void()> m_onChanged;

    std::optional<JournalEntry> m_entry;
    QList<JournalEntryFile> m_heads;
    QList<JournalVersion> m_versions;
    std::optional<QString> m_errorMessage;
    bool m_loading = false;
    bool m_working = false;
    bool m_preparingShare = false;
    bool m_didEdit = false;
    std::optional<SharePackage> m_sharing;
    quint64 m_loadGeneration = 0;

    QWidget *m_toolbar;
    QToolButton *m_more;
    QMenu *m_menu;
    QAction *m_shareAction;
    QAction *m_trashAction;
    QPushButton *m_edit;
    QScrollArea *m_scroll;
    QPointer<QWidget> m_column;
    QList<QPointer<QWidget>> m_changeControls;
    QPointer<QPushButton> m_compare;
};

} // namespace brivalen
