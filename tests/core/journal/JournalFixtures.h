/*
 * Supplies the journal tests with valid sample values, a helper that turns a thrown error into a
 * comparable case, and a fixture with a store over a temporary folder. The small builders return
 * the least that validation accepts, so a test adds just what it is about. The full-content part
 * uses fixed ids, dates and bytes instead, because its stored form is compared with golden files.
 */
#pragma once

#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryError.h"
#include "core/journal/JournalEntryStore.h"
#include "hashing/Sha256ChecksumProvider.h"
#include "tests/support/TestFiles.h"

#include "core/foundation/VaultJSONReader.h"

#include <QDir>
#include <QJsonArray>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTimeZone>

#include <gtest/gtest.h>

namespace brivalen::test {

// Builds bytes that pass for a JPEG by their first and last two bytes alone; no decoder could read
// them. The size must be at least 4, so that the start and end marks do not overlap.
inline QByteArray jpeg(qsizetype size = 64, char fill = 'x')
{
    QByteArray bytes(size, fill);
    bytes[0] = char(0xFF);
    bytes[1] = char(0xD8);
    bytes[size - 2] = char(0xFF);
    bytes[size - 1] = char(0xD9);
    return bytes;
}

inline QByteArray m4a(qsizetype size = 64)
{
    QByteArray bytes(size, 'a');
    // Four bytes replace four, so the length stays as asked. The mark sits at offset 4, after the
    // four bytes of the box size, so the size must be at least 8.
    bytes.replace(4, 4, "ftyp");
    return bytes;
}

inline QDateTime date(int day = 1, int hour = 10)
{
    // UTC keeps the value independent of the machine's time zone. Whole hours matter too: stored
    // dates keep no fractions of a second, and an entry must equal itself after being read back.
    return QDateTime(QDate(2024, 3, day), QTime(hour, 0), Qt::UTC);
}

inline JournalEntry::Fields fields(const QString &text = QStringLiteral("Bonjour"))
{
    JournalEntry::Fields value;
    // A new random id on each call, so two calls describe two separate entries. A test that needs
    // the id later has to take it from the returned fields.
    value.id = QUuid::createUuid();
    value.createdAt = date();
    value.text = text;
    return value;
}

// The current revisions of one entry: more than one for concurrent versions.
inline QList<JournalEntryFile> currentRevisions(const JournalEntryStore &store, const QUuid &id)
{
    QList<JournalEntryFile> files;
    for (const JournalEntryFile &file : store.contents().files) {
        if (file.id == id)
            files.append(file);
    }
    return store.currentRevisions(files);
}

// Runs the call and returns the case of the JournalEntryError it throws. Exceptions of other types
// pass through to the test.
template <typename Call> JournalEntryError::Case errorOf(Call call)
{
    try {
        call();
    } catch (const JournalEntryError &error) {
        return error.errorCase();
    }
    // Marks the test as failed even if the value returned below happened to match the expected
    // one.
    ADD_FAILURE() << "no JournalEntryError";
    return JournalEntryError::Case::configurationUnreadable;
}

// A vault root in a temporary folder with a store over it.
class StoreFixture : public ::testing::Test {
protected:
    // Googletest builds a new fixture for each test, so every test starts with its own folder,
    // which is deleted along with the fixture.
    QTemporaryDir vault;
    std::shared_ptr<const ChecksumProvider> checksum = std::make_shared<Sha256ChecksumProvider>();

    // Each call makes a new store over the same folder, so what one has written is there on disk
    // for the next.
    JournalEntryStore store(FileSystemPointer fs = {}) const
    {
        return JournalEntryStore(vault.path(), checksum, std::move(fs));
    }
    QString entries() const { return vault.path() + QStringLiteral("/entries"); }
    // Every item below the store folder (hidden ones included), relative, sorted.
    QStringList tree() const
    {
        QStringList items;
        collect(entries(), QString(), items);
        // Sorted so that two listings can be compared directly. They hold names, not contents: a
        // file rewritten under the same name would not show.
        items.sort();
        return items;
    }

private:
    static void collect(const QString &folder, const QString &prefix, QStringList &items)
    {
        const QDir dir(folder);
        // Hidden items are needed to see folders such as .folder-moves, whose name begins with a
        // dot.
        for (const QFileInfo &info : dir.entryInfoList(QDir::AllEntries | QDir::Hidden |
                                                       QDir::NoDotAndDotDot | QDir::System)) {
            const QString name = prefix + info.fileName();
            items.append(name);
            // Links are listed but not entered, so the walk stays inside the folder and cannot run
            // in circles.
            if (info.isDir() && !info.isSymLink())
                collect(info.filePath(), name + QLatin1Char('/'), items);
        }
    }
};

// Every content field set, on a page inside one folder, with fixed identifiers: the stored
// forms of entries and drafts made of it are golden files.
inline const QUuid fullContentID =
    QUuid::fromString(QStringLiteral("6f1c2a7e-3b4d-4e5f-8a9b-0c1d2e3f4a5b"));
inline const QUuid fullContentFolderID =
    QUuid::fromString(QStringLiteral("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d"));
inline const QUuid fullContentAttachmentID =
    QUuid::fromString(QStringLiteral("a1b2c3d4-e5f6-4a7b-9c8d-e9f0a1b2c3d4"));

// The macro must expand to a string literal, as it is joined with the folder name at compile time.
inline QByteArray journalGolden(const QString &name)
{
    return test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/journal/") + name);
}

// These values are part of the golden files, so a change here needs new ones.
inline JournalKnowledge fullKnowledge()
{
    JournalKnowledge knowledge;
    knowledge.status = JournalKnowledge::Status::inbox;
    knowledge.favorite = true;
    knowledge.source = QStringLiteral("https://exemple.fr/a/b");
    knowledge.dueAt = date(5, 9);
    knowledge.reviewAt = date(6, 8);
    knowledge.transcript = QList<JournalTranscriptSegment>{{0, QStringLiteral("Bonjour")},
                                                           {1.5, QStringLiteral("à tous")}};
    return knowledge;
}

// A template so that any type with these members can be filled. The id and the creation date are
// not set here and remain the caller's task.
template <typename Fields> void fillContent(Fields &fields)
{
    fields.text = QStringLiteral("# Sortie\n\nUn texte / avec « accents ».");
    // The two photos differ in size and filler, so mixing them up would show.
    fields.photo = jpeg(16, 'p');
    fields.extraPhotos = QList<QByteArray>{jpeg(12, 'q')};
    fields.attachments = QList<JournalAttachment>{
        {fullContentAttachmentID, QStringLiteral("notes.txt"), QByteArrayLiteral("pièce jointe")}};
    fields.knowledge = fullKnowledge();
    fields.place = JournalPlace{QStringLiteral("Lyon"), 45.76, 4.84};
    fields.handwriting = QByteArrayLiteral("dessin");
    fields.document = JournalDocument{JournalDocument::Kind::page, {fullContentFolderID}, 3};
    fields.organization = JournalOrganization{{QStringLiteral("balade")}, {QStringLiteral("été")}};
    fields.audio = JournalAudio{m4a(32), 2.5};
}

} // namespace brivalen::test
