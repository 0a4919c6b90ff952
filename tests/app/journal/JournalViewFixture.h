/*
 * Sets up what tests of the journal views share, on top of LibraryFixture: a vault identity loaded
 * from the environment's layout, and helpers that put entries on disk through the journal store. A
 * test writes its entries first, builds a view from context(), then waits on the view's signals.
 * The memo store is reached through m_environment->store(), while store() here is the journal's.
 */
#pragma once

#include "app/journal/JournalBrowsing.h"
#include "core/journal/JournalEntryStore.h"
#include "core/vault/VaultIdentity.h"
#include "core/vault/VaultSettings.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/support/MediaBytes.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>

namespace brivalen::test {

// A private vault with its identity read, a journal store written through for real, and the
// context the journal views take.
class JournalViewFixture : public LibraryFixture {
protected:
    JournalViewFixture()
        : m_vault(VaultSettingsStore(m_environment->layout()), m_clock)
    {
        m_vault.load();
    }

    // Carries a pointer to m_vault, so a view built from it must be gone before the fixture is.
    JournalViewContext context() { return JournalViewContext{*m_environment, m_sync, &m_vault}; }
    JournalEntryStore store() const { return m_environment->journalStore(); }

    // The change callback runs after the defaults are set, so it can override even the id and the
    // date.
    JournalEntryFile write(const QString &text, const QDateTime &createdAt,
                           const std::function<void(JournalEntry::Fields &)> &change = {})
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = createdAt;
        fields.text = text;
        if (change)
            change(fields);
        return store().createEntry(fields);
    }

    // Two independent edits of one first revision.
    std::pair<JournalEntryFile, JournalEntryFile> conflicted(const QString &text)
    {
        // Both updates start from this same value, not from each other's result, which is what
        // makes them conflict.
        const JournalEntryFile first = write(text, utc(2025, 3, 1, 9));
        JournalEntryContent a{text + QStringLiteral(" (portable)")};
        JournalEntryContent b{text + QStringLiteral(" (bureau)")};
        return {store().updateEntry(first, a, utc(2025, 3, 2, 9)),
                store().updateEntry(first, b, utc(2025, 3, 3, 9))};
    }

    static QByteArray photo(int width, int height) { return jpegPhoto(width, height); }

    // The spy starts listening here, so a signal emitted before the call is not counted and the
    // wait then fails.
    template <typename Object, typename Signal> static void waitFor(Object *object, Signal signal)
    {
        QSignalSpy spy(object, signal);
        ASSERT_TRUE(spy.wait(brivalen::test::waitLimitMs));
    }

    VaultIdentity m_vault;
};

} // namespace brivalen::test
