/*
 * Reads an entry's current revisions in the background and publishes them through changed().
 */
#include "app/compose/JournalComposeVersions.h"

#include "app/compose/BackgroundWork.h"

namespace brivalen {

JournalComposeVersions::JournalComposeVersions(QObject *parent)
    : QObject(parent)
{
}

void JournalComposeVersions::sort(QList<JournalVersion> &versions)
{
    sortVersionsByDate(versions);
}

void JournalComposeVersions::load(JournalEntryStore store, const JournalEntryFile &revision)
{
    // Captured by the callback below, so of two overlapping reads only the later one applies,
    // whichever ends first.
    const quint64 generation = ++m_generation;
    runInBackground(
        nullptr, this,
        [store = std::move(store), revision] { return loadCurrentVersions(store, revision); },
        [this, generation](const WorkOutcome<CurrentVersions> &outcome) {
            if (generation != m_generation)
                return;
            // A read without a value clears both the versions and the newer revision.
            const CurrentVersions found = outcome.value.value_or(CurrentVersions());
            m_versions = found.versions;
            m_latestRevision = found.newer;
            Q_EMIT changed();
        });
}

} // namespace brivalen
