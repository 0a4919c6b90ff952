/*
 * Holds the title and rule being edited and runs one save at a time. Setters store their value and
 * emit changed; save hands copies to the action, and finishSave ends with either dismissRequested
 * or the failure flag.
 */
#include "app/workspace/JournalSavedViewEditorModel.h"

#include "app/workspace/ActionFuture.h"
#include "core/knowledge/JournalKnowledgeForms.h"
#include "core/notes/JournalSummary.h"

namespace brivalen {

JournalSavedViewEditorModel::JournalSavedViewEditorModel(QString title, JournalSavedView rule,
                                                         SaveAction onSave,
                                                         QStringList knownCollections,
                                                         QObject *parent)
    : QObject(parent)
    , m_title(std::move(title))
    , m_rule(std::move(rule))
    , m_onSave(std::move(onSave))
    , m_knownCollections(std::move(knownCollections))
{
    connect(&m_watcher, &QFutureWatcherBase::finished, this,
            &JournalSavedViewEditorModel::finishSave);
}

QString JournalSavedViewEditorModel::failureText()
{
    return tr("Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; réessayez.");
}

void JournalSavedViewEditorModel::setTitle(const QString &title)
{
    m_title = title;
    Q_EMIT changed();
}

// Takes the whole rule but rewrites its two flags: projectsOnly given as false is stored empty, as
// if it had never been set.
void JournalSavedViewEditorModel::setRule(const JournalSavedView &rule)
{
    m_rule = rule;
    // Optional flags are stored as true or not at all.
    m_rule.projectsOnly = JournalKnowledgeForms::storedFlag(rule.projectsOnly.value_or(false));
    m_rule.unlinkedOnly = JournalKnowledgeForms::storedFlag(rule.unlinkedOnly.value_or(false));
    Q_EMIT changed();
}

void JournalSavedViewEditorModel::setProjectsOnly(bool on)
{
    m_rule.projectsOnly = JournalKnowledgeForms::storedFlag(on);
    Q_EMIT changed();
}

void JournalSavedViewEditorModel::setUnlinkedOnly(bool on)
{
    m_rule.unlinkedOnly = JournalKnowledgeForms::storedFlag(on);
    Q_EMIT changed();
}

void JournalSavedViewEditorModel::setKnownCollections(const QStringList &collections)
{
    m_knownCollections = collections;
    Q_EMIT changed();
}

QStringList JournalSavedViewEditorModel::collectionOptions() const
{
    return JournalKnowledgeForms::collectionOptions(m_knownCollections, m_rule.collection);
}

bool JournalSavedViewEditorModel::canSave() const
{
    return !m_saving && JournalKnowledgeForms::savedViewIsSavable(m_title, m_rule);
}

void JournalSavedViewEditorModel::save()
{
    if (!canSave())
        return;
    // Set before the action starts, so that a second call stops at canSave and listeners of
    // changed can lock their fields first.
    m_saving = true;
    Q_EMIT changed();
    // A title is one line: a pasted line break would add a line the note never had.
    const QString title = JournalSummary::oneLineTitle(m_title);
    // A setter called while the action runs does not alter these copies. The lambda refers to
    // locals, so it is valid only for a call made inside startAction.
    const JournalSavedView rule = m_rule;
    m_watcher.setFuture(startAction([&] { return m_onSave(title, rule); }));
}

void JournalSavedViewEditorModel::finishSave()
{
    // m_saving is still true here and members are written afterwards, so a receiver must not
    // delete the model on the spot. After a failure m_failed stays set during a retry, and the
    // warning with it.
    if (actionSucceeded(m_watcher.future()))
        Q_EMIT dismissRequested();
    else
        m_failed = true;
    m_saving = false;
    Q_EMIT changed();
}

} // namespace brivalen
