/*
 * Carries out the page actions on an already stored entry: keeping one of its versions, exporting
 * it and moving it to the trash. The page is reached only through the callbacks in the composer
 * value. Each action raises the saving flag before its work and lowers it on success and failure
 * alike. The two writes run in the background and share one failure path, while a success is
 * reported to sync before the page is reopened or closed.
 */
#include "app/compose/JournalComposePageActions.h"

#include "app/compose/BackgroundWork.h"
#include "app/services/SyncControl.h"

#include <QPointer>

namespace brivalen {

JournalComposePageActions::JournalComposePageActions(Composer composer, QObject *parent)
    : QObject(parent)
    , m_composer(std::move(composer))
{
}

// Writes work on the stored revision, so they are refused while the page holds unsaved changes or
// another save is running.
bool JournalComposePageActions::mayWrite() const
{
    return !m_composer.hasChanges() && !m_composer.saving() && m_composer.configurationReadable();
}

void JournalComposePageActions::failWrite()
{
    m_composer.setErrorMessage(tr("Le changement n'a pas pu être enregistré. Le souvenir et ses "
                                  "versions sont conservés ; réessayez."));
    m_composer.setSaving(false);
}

void JournalComposePageActions::noteWrite()
{
    if (m_composer.sync)
        m_composer.sync->noteLocalChange(std::nullopt);
}

void JournalComposePageActions::keepVersion(const JournalVersion &version,
                                            const QList<JournalVersion> &versions)
{
    if (!mayWrite())
        return;
    QList<JournalEntryFile> files;
    for (const JournalVersion &each : versions)
        files.append(each.file);
    m_composer.setSaving(true);
    runInBackground(
        nullptr, this,
        [store = m_composer.makeEntryStore(), file = version.file, files, time = m_composer.now()] {
            return store.revise(file, files, time);
        },
        [this](const WorkOutcome<JournalEntryFile> &outcome) {
            if (!outcome.succeeded()) {
                failWrite();
                return;
            }
            noteWrite();
            if (m_composer.openRevision)
                m_composer.openRevision(*outcome.value);
            m_composer.setSaving(false);
        });
}

void JournalComposePageActions::startExport(const PageExport &exportPage)
{
    const auto revision = m_composer.currentRevision();
    // Unsaved changes block the export, because it would read the stored revision without them.
    if (!revision || m_composer.hasChanges() || !exportPage)
        return;
    m_composer.setSaving(true);
    QPointer<JournalComposePageActions> self(this);
    // The export only reads the stored revision: whatever its outcome, the entry stays as it is.
    exportPage(*revision, m_composer.makeEntryStore(), [self](bool succeeded) {
        // The export may finish after this object is gone; then there is no flag left to lower.
        if (!self)
            return;
        if (!succeeded)
            self->m_composer.setErrorMessage(
                tr("L’export n’a pas pu être terminé. La note est conservée."));
        self->m_composer.setSaving(false);
    });
}

void JournalComposePageActions::moveToTrash()
{
    const auto revision = m_composer.currentRevision();
    if (!revision || !mayWrite())
        return;
    m_composer.setSaving(true);
    runInBackground(
        nullptr, this,
        [store = m_composer.makeEntryStore(), file = *revision, time = m_composer.now()] {
            store.trashEntry(file, time);
        },
        [this](const WorkOutcome<bool> &outcome) {
            if (!outcome.succeeded()) {
                failWrite();
                return;
            }
            // Sync is told before the page closes, and only once the entry has really been moved.
            noteWrite();
            if (m_composer.close)
                m_composer.close();
            m_composer.setSaving(false);
        });
}

} // namespace brivalen
