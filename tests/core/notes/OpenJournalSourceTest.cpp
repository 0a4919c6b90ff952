/*
 * Checks which relative paths count as journal documents, then which fingerprints a source record
 * accepts and that it survives a round trip through JSON.
 */
#include "core/journal/OpenJournalSource.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/journal/JournalEntryError.h"
#include "core/notes/OpenJournalDocument.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

TEST(OpenJournalSource, NotePathsAndValidation)
{
    for (const QString &path :
         {QStringLiteral("Notes/a.md"), QStringLiteral("Journal/2024/Note.TXT")})
        EXPECT_TRUE(OpenJournalDocument::isNotePath(path)) << path.toStdString();
    // The joined path has 15 parts: Notes, thirteen folders and the file name. It is refused for
    // its depth, since each part alone is valid.
    QStringList deep{"Notes"};
    for (int index = 0; index < 13; ++index)
        deep.append("d");
    deep.append("a.md");
    for (const QString &path :
         {QStringLiteral("Notes/.hidden.md"), QStringLiteral("Notes//a.md"),
          QStringLiteral("Notes/a.markdown"), QStringLiteral("Archives/a.md"),
          QStringLiteral("Notes"), deep.join('/'), "Notes/" + QString(238, 'a') + ".md",
          QStringLiteral("Notes/a\u200E.md")})
        EXPECT_FALSE(OpenJournalDocument::isNotePath(path)) << path.toStdString();
    OpenJournalSource source{QStringLiteral("Notes/a.md"), "x: 1", QString(64, 'a')};
    EXPECT_NO_THROW(source.validate());
    // A fingerprint is 64 lower-case hexadecimal digits: upper case and 63 digits both throw. It
    // may also be absent, which the round trip below covers.
    source.fingerprint = QString(64, 'A');
    EXPECT_THROW(source.validate(), JournalEntryError);
    source.fingerprint = QString(63, 'a');
    EXPECT_THROW(source.validate(), JournalEntryError);
    source.fingerprint.reset();
    EXPECT_EQ(OpenJournalSource::fromJSON(VaultJSONReader(source.toJSON())), source);
}

} // namespace
} // namespace brivalen
