#pragma once

#include "app/journal/JournalEntryList.h"
#include "app/library/JournalOrganizationManagerState.h"
#include "core/journal/JournalEntryFile.h"
#include "core/notes/JournalSummary.h"
#include "core/vault/MemoMetadata.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QStackedWidget;
class QTreeWidget;
class QVBoxLayout;

namespace brivalen {

class JournalRowThumbnails;
class LibraryWindowModel;
class WarningRow;

// The "Brouillons" sheet: the stored drafts with their previews, to resume one or delete one after
// a confirmation.
class LibraryDraftsSheet : public QDialog {
    Q_OBJECT

public:
    explicit LibraryDraftsSheet(LibraryWindowModel &window, QWidget *parent = nullptr);

    // Answers the deletion confirmation; tests call it instead of clicking the message box.
    void confirmDeletion(bool confirmed);

protected:
    void reject() override;

private:
    void refresh();

    LibraryWindowModel &m_window;
    QVBoxLayout *m_rows;
    QWidget *m_list;
    QWidget *m_empty;
    WarningRow *m_error;
    QWidget *m_close;
};

// The "Tags et collections" sheet: every tag and collection in use, each renamed or deleted
// everywhere through the change operation the window gives it.
class JournalOrganizationManager : public QDialog {
    Q_OBJECT

public:
    // change(group, name, new name or none, done): runs the change and calls done with nothing
    // when it succeeded, else with what the alert says of the failure (the general text when
    // empty).
    using Done = std::function<void(const std::optional<QString> &failure)>;
    using Change = std::function<void(JournalOrganization::Group, const QString &,
                                      const std::optional<QString> &, Done)>;

    JournalOrganizationManager(const QStringList &tags, const QStringList &collections,
                               bool editable, Change change, QWidget *parent = nullptr);

    JournalOrganizationManagerState &state() { return m_state; }
    QTreeWidget *list() const { return m_list; }
    // The lists after the window reloaded; ignored while a change runs.
    void setLabels(const QStringList &tags, const QStringList &collections);
    // "Renommer" and "Supprimer" of a row's menu: open the rename dialog or the confirmation.
    void beginRename(JournalOrganization::Group group, const QString &name);
    void beginDelete(JournalOrganization::Group group, const QString &name);
    // Runs a confirmed change as "Enregistrer" or "Supprimer" would.
    void run(const std::optional<JournalOrganizationManagerState::Change> &change);

protected:
    void reject() override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void populate();
    void showRowMenu(JournalOrganization::Group group, const QString &name, const QPoint &at);
    void refreshWorking();

    JournalOrganizationManagerState m_state;
    QStringList m_tags;
    QStringList m_collections;
    Change m_change;
    bool m_editable;
    QTreeWidget *m_list;
    QWidget *m_close;
    QWidget *m_progress;
};

// The "Lieux" sheet: the journal entries and the voice memos that carry a place, entries first.
// A row opens the entry's or the memo's detail inside the sheet; "Lieux" goes back to the list.
class LibraryPlacesSheet : public QDialog {
    Q_OBJECT

public:
    // The screens a row opens; an absent one leaves its rows inert.
    struct Destinations {
        std::function<QWidget *(const JournalEntryFile &, QWidget *parent)> entry;
        std::function<QWidget *(const Memo &, QWidget *parent)> memo;
    };

    LibraryPlacesSheet(LibraryWindowModel &window, Destinations destinations = {},
                       QWidget *parent = nullptr);
    QListWidget *list() const { return m_list; }
    // The detail screen shown in place of the list, none while the list shows.
    QWidget *destination() const { return m_destination; }
    // Opens the destination of a row of the list, as a click on it does.
    void openRow(int row);
    // Back to the list; the detail screen is discarded.
    void showList();
    // The card an entry's row shows at the list's width; none for a memo's row.
    std::optional<JournalEntryLinkDelegate::Layout> entryCard(int row) const;

private:
    // The rows of the places, in the language in force.
    void fillList();
    LibraryWindowModel &m_window;
    Destinations m_destinations;
    QList<JournalSummary> m_entries;
    QList<Memo> m_memos;
    QStackedWidget *m_pages;
    QListWidget *m_list;
    QWidget *m_detailPage;
    QWidget *m_destination = nullptr;
    JournalRowThumbnails *m_thumbnails = nullptr;
};

} // namespace brivalen
