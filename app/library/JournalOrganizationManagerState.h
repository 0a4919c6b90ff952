#pragma once

#include "core/journal/JournalOrganization.h"

#include <QString>

#include <optional>

namespace brivalen {

// The state of the tags and collections sheet: which label a dialog acts on, the rename field,
// the open dialog, and whether a change runs or failed. The sheet changes nothing on disk: a
// started change is handed to the window's change operation, and its end is reported back.
class JournalOrganizationManagerState {
public:
    struct Target {
        JournalOrganization::Group group = JournalOrganization::Group::tag;
        QString name;
        bool operator==(const Target &) const = default;
    };

    // One change to run: rename (new name given) or delete (none) a label everywhere.
    struct Change {
        Target target;
        std::optional<QString> newName;
        bool operator==(const Change &) const = default;
    };

    const std::optional<Target> &target() const { return m_target; }
    const QString &name() const { return m_name; }
    bool isRenaming() const { return m_renaming; }
    bool isDeleting() const { return m_deleting; }
    bool isWorking() const { return m_working; }
    bool hasFailed() const { return m_failed; }

    void setName(const QString &name) { m_name = name; }
    void beginRename(JournalOrganization::Group group, const QString &name);
    void beginDelete(JournalOrganization::Group group, const QString &name);
    // "Annuler" in a dialog, or the dialog closed another way.
    void cancel();
    bool canSaveRename() const { return !m_name.trimmed().isEmpty(); }
    // "Enregistrer" of the rename dialog and "Supprimer" of the confirmation: the change to run,
    // or none while one runs or without a target.
    std::optional<Change> confirmRename();
    std::optional<Change> confirmDelete();
    void changeFinished(bool succeeded);
    void dismissFailure() { m_failed = false; }

private:
    std::optional<Change> start(const std::optional<QString> &newName);

    std::optional<Target> m_target;
    QString m_name;
    bool m_renaming = false;
    bool m_deleting = false;
    bool m_working = false;
    bool m_failed = false;
};

} // namespace brivalen
