#include "core/journal/JournalEntry.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/TestFiles.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Entries with every content field filled, whose stored bytes must stay what earlier versions
// wrote: other devices read them.
JournalEntry fullEntry()
{
    JournalEntry::Fields fields;
    fields.id = test::fullContentID;
    fields.createdAt = test::date(1, 10);
    test::fillContent(fields);
    return JournalEntry::make(fields);
}

class JournalStoredFormsTest : public test::StoreFixture {};

TEST_F(JournalStoredFormsTest, PlainEntryFormIsUnchanged)
{
    const JournalEntry entry = fullEntry();
    EXPECT_EQ(entry.encoded(), test::journalGolden(QStringLiteral("full-entry.json")));
    EXPECT_EQ(JournalEntry::decode(entry.encoded()), entry);
}

TEST_F(JournalStoredFormsTest, CreatedAndEditedRevisionsAreUnchanged)
{
    const JournalEntryStore s = store();
    JournalEntry::Fields fields;
    fields.id = test::fullContentID;
    fields.createdAt = test::date(1, 10);
    test::fillContent(fields);
    const JournalEntryFile created = s.createEntry(fields);
    EXPECT_EQ(test::readFile(s.fileURL(created)),
              test::journalGolden(QStringLiteral("full-revision.entry")));

    // An edit replaces the media, keeps the attachments, the knowledge (its transcript dropped
    // with the new recording) and the organization it does not give, and the document always.
    JournalEntryContent update;
    update.text = QStringLiteral("Texte revu");
    update.photo = test::jpeg(20, 'r');
    update.place = JournalPlace{QStringLiteral("Annecy"), std::nullopt, std::nullopt};
    update.audio = JournalAudio{test::m4a(40), 3};
    const JournalEntryFile edited = s.updateEntry(created, update, test::date(2, 11));
    EXPECT_EQ(test::readFile(s.fileURL(edited)),
              test::journalGolden(QStringLiteral("edited-revision.entry")));
    const JournalEntry loaded = s.load(edited);
    EXPECT_EQ(loaded.document, fields.document);
    EXPECT_EQ(loaded.attachments, fields.attachments);
    EXPECT_EQ(loaded.organization, fields.organization);
    ASSERT_TRUE(loaded.knowledge);
    EXPECT_FALSE(loaded.knowledge->transcript);
}

} // namespace
} // namespace brivalen
