#pragma once

#include "app/library/JournalOrganizationManagerState.h"

#include <QDialog>

#include <functional>

class QLabel;
class QListWidget;
class QTreeWidget;
class QVBoxLayout;

namespace brivalen {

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
    QLabel *m_empty;
    WarningRow *m_error;
    QWidget *m_close;
};

// The "Tags et collections" sheet: every tag and collection in use, each renamed or deleted
// everywhere through the change operation the window gives it.
class JournalOrganizationManager : public QDialog {
    Q_OBJECT

public:
    // change(group, name, new name or none, done): runs the change and calls done with whether it
    // succeeded.
    using Change = std::function<void(JournalOrganization::Group, const QString &,
                                      const std::optional<QString> &, std::function<void(bool)>)>;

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

// The "Lieux" sheet: the voice memos and journal entries that carry a place.
class LibraryPlacesSheet : public QDialog {
    Q_OBJECT

public:
    explicit LibraryPlacesSheet(LibraryWindowModel &window, QWidget *parent = nullptr);
    QListWidget *list() const { return m_list; }

private:
    QListWidget *m_list;
};

} // namespace brivalen
