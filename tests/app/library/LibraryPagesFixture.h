/*
 * Gives tests a library window's view model over a real journal store, without the window's
 * widgets. The helpers write revisions into the store, publish() copies the current ones into the
 * window's state, and the page actions and drops then work from that state. A file written by a
 * helper is not put among the summaries until publish() is called.
 */
#pragma once

#include "app/library/LibraryPageActions.h"
#include "app/library/LibraryPageDrops.h"
#include "app/library/LibraryViewModel.h"
#include "core/foundation/Scheduler.h"
#include "core/journal/JournalEntryStore.h"
#include "core/vault/VaultIdentity.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/support/TestWait.h"

#include <QHash>
#include <QSignalSpy>

#include <gtest/gtest.h>

#include <memory>

namespace brivalen::test {

// A window's state and actions over a private vault written through the real journal store.
// The summaries are the current revisions of the store, as the window publishes them.
class LibraryPagesFixture : public LibraryFixture {
protected:
    using State = LibraryViewModel::State;
    using Kind = JournalDocument::Kind;

    LibraryPagesFixture()
    {
        // The vault is prepared before its identity is made and loaded, and the window's services
        // are built last because they take the loaded vault.
        m_environment->prepareVault();
        m_vault = makeVault();
        m_vault->load();
        LibraryViewModel::Services services = windowServices(m_vault.get(), m_scheduler);
        m_window = std::make_unique<LibraryViewModel>(services);
    }

    JournalEntryStore store() const { return m_environment->journalStore(); }

    JournalEntryFile create(Kind kind, const QString &text, const QList<QUuid> &folders = {},
                            const QStringList &tags = {})
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = m_clock->now();
        fields.text = text;
        fields.document = JournalDocument{kind, folders, std::nullopt};
        // Without tags the organization stays unset and is not stored as an empty one.
        if (!tags.isEmpty())
            fields.organization = JournalOrganization::make(tags, {});
        return store().createEntry(fields);
    }

    JournalEntryFile edit(const JournalEntryFile &file, const QString &text)
    {
        JournalEntryContent update;
        update.text = text;
        return store().updateEntry(file, update, m_clock->now());
    }

    // Publishes the store's current revisions as the window's summaries.
    void publish()
    {
        const JournalEntryStore journal = store();
        QHash<QUuid, QList<JournalEntryFile>> byEntry;
        for (const JournalEntryFile &file : journal.contents().files)
            byEntry[file.id].append(file);
        QList<JournalSummary> summaries;
        // A hash has no fixed order, so tests must not count on the order of the published
        // summaries.
        for (const QList<JournalEntryFile> &files : byEntry) {
            // An entry may have several current revisions. Two of them give two summaries with the
            // same id, both marked as in conflict; a trashed revision is left out but still counts
            // towards the conflict.
            const QList<JournalEntryFile> current = journal.currentRevisions(files);
            for (const JournalEntryFile &file : current) {
                const JournalEntry entry = journal.load(file);
                if (entry.isTrashed())
                    continue;
                JournalSummary summary;
                summary.file = file;
                summary.text = entry.text;
                summary.createdAt = entry.createdAt;
                summary.document = entry.document;
                summary.organization = entry.organization;
                summary.hasConflict = current.size() > 1;
                summaries.append(summary);
            }
        }
        m_window->update([&](State &s) { s.journalSummaries = summaries; });
    }

    // The reference points into the window's state, so it holds until the summaries are replaced.
    // With a conflict, the first match is returned.
    const JournalSummary &summaryOf(const QUuid &id) const
    {
        for (const JournalSummary &summary : m_window->state().journalSummaries) {
            if (summary.file.id == id)
                return summary;
        }
        // Something valid to refer to once the failure is recorded.
        static const JournalSummary none;
        ADD_FAILURE() << "no summary";
        return none;
    }

    QList<JournalEntryFile> current(const QUuid &id) const { return currentRevisions(store(), id); }

    JournalEntry loadCurrent(const QUuid &id) const
    {
        const QList<JournalEntryFile> files = current(id);
        EXPECT_EQ(files.size(), 1);
        // value(0) yields an empty file when there is none, so a failed count above does not
        // become an access out of range.
        return store().load(files.value(0));
    }

    LibraryPageActions &actions() const { return m_window->pageActions(); }
    LibraryPageDrops &drops() const { return m_window->drops(); }

    // Waits for the end of the window's journal write under way.
    void waitForWrite()
    {
        // The spy sees what is emitted after its creation. Call this right after starting the
        // write, before the event loop has run, or the signal is missed and the wait times out.
        QSignalSpy finished(&actions(), &LibraryPageActions::journalWriteFinished);
        ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    }

    // Members are destroyed in reverse order: the window goes first, while the vault and the
    // scheduler that its services use still exist.
    ManualScheduler m_scheduler;
    std::unique_ptr<VaultIdentity> m_vault;
    std::unique_ptr<LibraryViewModel> m_window;
};

} // namespace brivalen::test
