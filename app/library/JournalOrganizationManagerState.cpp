/*
 * Lets one label change run at a time: a begin method sets the target, a confirm method turns it
 * into a Change and marks it running, and changeFinished frees the state for the next one. While
 * m_working is set, no new target or change is accepted.
 */
#include "app/library/JournalOrganizationManagerState.h"

namespace brivalen {

void JournalOrganizationManagerState::beginRename(JournalOrganization::Group group,
                                                  const QString &name)
{
    if (m_working)
        return;
    m_target = Target{group, name};
    m_name = name;
    m_renaming = true;
}

void JournalOrganizationManagerState::beginDelete(JournalOrganization::Group group,
                                                  const QString &name)
{
    if (m_working)
        return;
    m_target = Target{group, name};
    m_deleting = true;
}

void JournalOrganizationManagerState::cancel()
{
    m_renaming = false;
    m_deleting = false;
    // A running change keeps its target when the dialog closes; changeFinished clears it.
    if (!m_working)
        m_target.reset();
}

std::optional<JournalOrganizationManagerState::Change>
JournalOrganizationManagerState::confirmRename()
{
    if (!canSaveRename())
        return std::nullopt;
    m_renaming = false;
    return start(m_name.trimmed());
}

std::optional<JournalOrganizationManagerState::Change>
JournalOrganizationManagerState::confirmDelete()
{
    m_deleting = false;
    return start(std::nullopt);
}

std::optional<JournalOrganizationManagerState::Change>
JournalOrganizationManagerState::start(const std::optional<QString> &newName)
{
    if (!m_target || m_working)
        return std::nullopt;
    m_working = true;
    return Change{*m_target, newName};
}

void JournalOrganizationManagerState::changeFinished(bool succeeded)
{
    // A failure outlasts later successes, until dismissFailure.
    if (!succeeded)
        m_failed = true;
    m_working = false;
    m_target.reset();
}

} // namespace brivalen
