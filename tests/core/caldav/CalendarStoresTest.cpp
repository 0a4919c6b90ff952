/*
 * Exercises the file-backed stores for calendar settings, cached server objects, queued writes and
 * journal task links in a throwaway vault. The tests share a pattern: load with no file and expect
 * the default value, save, inspect the raw bytes or creation modes, load again, then damage the
 * file and load once more. The stores part ways on that last step. Settings and the outbox throw,
 * because a silent default could later be saved over the user's data, while the cache and the
 * links fall back to an empty value. The in-memory rules for merging queued writes and retargeting
 * links are checked along the way.
 */
#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarOutbox.h"
#include "core/caldav/CalendarSettings.h"
#include "core/caldav/JournalTaskLinks.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/net/SyncError.h"
#include "tests/support/CreatedModes.h"
#include "tests/support/TestFiles.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

// Gives each test its own temporary directory, deleted with the fixture, so files left by one test
// are not seen by the next. The directory must stay declared before the layout: members are
// initialised in declaration order and the layout's path is built from it.
class CalendarStoresTest : public ::testing::Test {
protected:
    QTemporaryDir folder;
    VaultLayout layout{folder.filePath(QStringLiteral("Vault"))};

    QString hidden(const QString &name) const
    {
        return layout.configurationDirectory() + u'/' + name;
    }
    // Turns an absolute path into one relative to the temporary root, the form the expected mode
    // maps use as keys, such as "Vault".
    QString relative(const QString &path) const
    {
        return QDir(folder.path()).relativeFilePath(path);
    }
};

// Written in lower case on purpose: the cache file name keeps this case, while the settings and
// links files hold the same UUID in upper case, and the tests check both spellings.
const QUuid accountID = QUuid::fromString(QStringLiteral("0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d"));

// Supports VTODO alone, so it can be the write target for tasks. Passing false yields the same
// collection without write permission, which must stop it from being one.
CalDAVCollection tasks(bool writable = true)
{
    return {QStringLiteral("/alice/tasks/"),
            QStringLiteral("Tâches"),
            {},
            {QStringLiteral("VTODO")},
            writable,
            QStringLiteral("t1"),
            {}};
}

// Each call draws a fresh id but keeps the same account, collection and uid, so two writes to one
// path are told apart by id and matched by where they go. By default the write is an update that
// knows no ETag.
CalendarPendingWrite write(const QString &path, const QDateTime &at,
                           std::optional<QString> base = {}, bool creation = false)
{
    CalendarPendingWrite value;
    value.id = QUuid::createUuid();
    value.accountID = accountID;
    value.collectionPath = QStringLiteral("/alice/tasks/");
    value.objectPath = path;
    value.uid = QStringLiteral("u");
    value.icalendar = QByteArray("BEGIN:VCALENDAR\r\nEND:VCALENDAR\r\n");
    value.baseETag = base;
    value.isCreation = creation;
    value.queuedAt = at;
    return value;
}

} // namespace

TEST_F(CalendarStoresTest, SettingsRoundTripPrivatelyAndRefuseDamagedFiles)
{
    // Records how files and directories are created, so the modes can be checked as they were
    // requested at creation and not only as they end up.
    const auto recording = test::recordingFileSystem();
    CalendarSettingsStore store(layout, recording);
    EXPECT_EQ(store.load(), CalendarSettings{});
    // The selected paths include "/nowhere/", which is not among the discovered collections. It
    // survives the round trip, but readCollections() leaves it out below.
    CalendarAccount account{accountID,
                            QStringLiteral("Maison"),
                            QStringLiteral("https://h/"),
                            QStringLiteral("alice"),
                            {QStringLiteral("/alice/tasks/"), QStringLiteral("/nowhere/")},
                            {},
                            QStringLiteral("/alice/tasks/"),
                            {tasks()},
                            QDateTime(QDate(2024, 3, 5), QTime(10, 0, 1, 500), QTimeZone::utc()),
                            {}};
    store.save({1, {account}});
    // The map is compared whole, so an extra file or directory created under the root would fail
    // as well. Directories are open to the owner alone (0700), and so is the settings file (0600).
    EXPECT_EQ(
        test::createdModes(*recording, folder.path()),
        (QMap<QString, std::optional<uint>>{{"Vault", 0700u},
                                            {relative(layout.configurationDirectory()), 0700u},
                                            {relative(store.fileURL()), 0600u}}));
    const QByteArray file = test::readFile(store.fileURL());
    // The spaces around the colon and the upper-case UUID are part of the file format checked
    // here. An unset optional is left out entirely, not written as null.
    EXPECT_TRUE(file.contains("\"id\" : \"0B6E6F2C-9A2D-4C1E-8F3B-5D7A1E2C3B4D\""));
    EXPECT_FALSE(file.contains("eventWritePath"));
    const CalendarSettings loaded = store.load();
    // Dates are stored to the whole second: 10:00:01.500 was saved and 10:00:01 comes back, so the
    // expected account is adjusted before the comparison.
    account.lastSuccessAt = QDateTime(QDate(2024, 3, 5), QTime(10, 0, 1), QTimeZone::utc());
    EXPECT_EQ(loaded.accounts.value(0), account);
    EXPECT_EQ(account.readCollections(), QList<CalDAVCollection>{tasks()});
    EXPECT_EQ(account.writeCollection(CalendarObject::Kind::task), tasks());
    EXPECT_FALSE(account.writeCollection(CalendarObject::Kind::event).has_value());
    // The write path still names this collection, but it is now read-only, so no write target may
    // be returned.
    account.discovered = {tasks(false)};
    EXPECT_FALSE(account.writeCollection(CalendarObject::Kind::task).has_value());
    account.server.clear();
    EXPECT_THROW(account.endpoints(), SyncError);

    // A file that is there but cannot be read or decoded is an error, never an empty list that
    // the next save would write over every account.
    const struct {
        QByteArray bytes;
        JSONDecodingError::Kind kind;
        // Where decoding stopped, with array positions in brackets: an account without an id gives
        // "accounts[0].id". It is empty when the bytes are not JSON at all, as with the
        // zero-length file.
        QString codingPath;
    } damaged[] = {
        {QByteArray(), JSONDecodingError::Kind::dataCorrupted, QString()},
        {QByteArray("{}"), JSONDecodingError::Kind::keyNotFound, QStringLiteral("schemaVersion")},
        {QByteArray("{\"schemaVersion\":1,\"accounts\":[{}]}"),
         JSONDecodingError::Kind::keyNotFound, QStringLiteral("accounts[0].id")},
    };
    for (const auto &row : damaged) {
        test::writeFile(store.fileURL(), row.bytes);
        try {
            store.load();
            // Reached only if load() returned. An exception of another type is not caught here and
            // fails the test by itself.
            ADD_FAILURE() << "no error for " << row.bytes.constData();
        } catch (const JSONDecodingError &error) {
            EXPECT_EQ(error.kind(), row.kind) << row.bytes.constData();
            EXPECT_EQ(error.codingPath(), row.codingPath) << row.bytes.constData();
        }
    }
    auto faults = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    // The last damaged file is still in place, so this is a read that fails and not the missing
    // file that yields default settings.
    faults->failOn(FileOperation::readFile, {}, EACCES);
    EXPECT_THROW(CalendarSettingsStore(layout, faults).load(), FileSystemError);
}

TEST_F(CalendarStoresTest, CacheFilesAreCompactAndDamagedOnesLoadEmpty)
{
    const auto recording = test::recordingFileSystem();
    CalendarCacheStore store(layout, recording);
    EXPECT_EQ(store.load(accountID), CalendarCache::empty(accountID));
    CalendarCache cache = CalendarCache::empty(accountID);
    // One resource holding two VEVENTs with the same UID: a daily series, and an override that
    // moves the 2 March occurrence from 10:00 to 11:00.
    const QByteArray series =
        "BEGIN:VCALENDAR\r\nVERSION:2.0\r\nBEGIN:VEVENT\r\nUID:s\r\nDTSTART:20240301T100000Z\r\n"
        "RRULE:FREQ=DAILY\r\nEND:VEVENT\r\nBEGIN:VEVENT\r\nUID:s\r\nRECURRENCE-ID:"
        "20240302T100000Z\r\n"
        "DTSTART:20240302T110000Z\r\nEND:VEVENT\r\nEND:VCALENDAR\r\n";
    // The first object has no ETag and the second is one byte over the parser's limit. Both must
    // come back unchanged from the file, whether or not their bodies can be read as calendars.
    cache.collections = {{tasks(),
                          {{QStringLiteral("/alice/tasks/s.ics"), std::nullopt, series},
                           {QStringLiteral("/alice/tasks/big.ics"), QStringLiteral("e"),
                            QByteArray(ICalendar::maximumByteCount + 1, 'x')}},
                          {}}};
    cache.refreshedAt = QDateTime(QDate(2024, 3, 5), QTime(10, 0), QTimeZone::utc());
    cache.eventWindow = CalendarInterval{*cache.refreshedAt, cache.refreshedAt->addDays(7)};
    store.save(cache);
    EXPECT_TRUE(store.fileURL(accountID).endsWith(
        QStringLiteral("0b6e6f2c-9a2d-4c1e-8f3b-5d7a1e2c3b4d.json")));
    EXPECT_EQ(
        test::createdModes(*recording, folder.path()),
        (QMap<QString, std::optional<uint>>{{"Vault", 0700u},
                                            {relative(layout.configurationDirectory()), 0700u},
                                            {relative(store.folderURL()), 0700u},
                                            {relative(store.fileURL(accountID)), 0600u}}));
    const QByteArray file = test::readFile(store.fileURL(accountID));
    // Compact output has no raw line feed, not even from the CRLF line ends inside the calendar
    // bodies.
    EXPECT_FALSE(file.contains('\n'));
    EXPECT_TRUE(file.contains("\"unreadable\":{}"));
    // The window is stored as a length in seconds: 7 days x 86400 = 604800.
    EXPECT_TRUE(file.contains("\"eventWindow\":{\"duration\":604800,"));
    EXPECT_EQ(store.load(accountID), cache);
    // Both come from the series resource, its master and its override. The oversized body adds
    // none.
    EXPECT_EQ(cache.allObjects().size(), 2);

    // Works on a copy of the bytes, changing just the version number, so the rest of the cache
    // remains well formed and the version alone causes the empty result.
    test::writeFile(store.fileURL(accountID),
                    QByteArray(file).replace("\"schemaVersion\":1", "\"schemaVersion\":2"));
    EXPECT_EQ(store.load(accountID), CalendarCache::empty(accountID));
    test::writeFile(store.fileURL(accountID), "{not json");
    EXPECT_EQ(store.load(accountID), CalendarCache::empty(accountID));
    store.remove(accountID);
    // Removing a cache that is already gone must not throw.
    store.remove(accountID);
    EXPECT_FALSE(QFile::exists(store.fileURL(accountID)));
}

TEST_F(CalendarStoresTest, OutboxMergesPerObjectAndKeepsItsQueueOnDamage)
{
    const QDateTime t0(QDate(2024, 3, 5), QTime(10, 0), QTimeZone::utc());
    CalendarOutbox outbox;
    const CalendarPendingWrite creation = write(QStringLiteral("/a.ics"), t0, {}, true);
    outbox.enqueue(creation);
    CalendarPendingWrite edit =
        write(QStringLiteral("/a.ics"), t0.addSecs(5), QStringLiteral("e1"));
    edit.icalendar = QByteArray("edited");
    // The edit is folded into the queued creation. The id, the creation flag and the absent ETag
    // stay, since the server has not seen the object yet; the edit's "e1" is dropped and only its
    // newer body is taken.
    outbox.enqueue(edit);
    ASSERT_EQ(outbox.writes.size(), 1);
    EXPECT_EQ(outbox.writes[0].id, creation.id);
    EXPECT_TRUE(outbox.writes[0].isCreation);
    EXPECT_FALSE(outbox.writes[0].baseETag.has_value());
    EXPECT_EQ(outbox.writes[0].icalendar, QByteArray("edited"));

    outbox.enqueue(write(QStringLiteral("/b.ics"), t0, QStringLiteral("E1")));
    // This later write knows no ETag, and must not erase the "E1" that the queued one was based
    // on.
    outbox.enqueue(write(QStringLiteral("/b.ics"), t0));
    EXPECT_EQ(outbox.writes[1].baseETag, QStringLiteral("E1"));
    // A copy, so the queue changes only when replace() puts it back.
    CalendarPendingWrite conflicted = outbox.writes[1];
    conflicted.conflict = CalendarPendingWrite::Conflict::serverChanged;
    outbox.replace(conflicted);
    // A conflicted write is not merged into. The queue now holds /a.ics, the conflicted /b.ics and
    // a new /b.ics: three writes, two of them pending and one in conflict.
    outbox.enqueue(write(QStringLiteral("/b.ics"), t0.addMSecs(300)));
    EXPECT_EQ(outbox.writes.size(), 3);
    EXPECT_EQ(outbox.pending().size(), 2);
    EXPECT_EQ(outbox.conflicts(accountID).size(), 1);
    EXPECT_TRUE(outbox.pending(QUuid::createUuid()).isEmpty());

    CalendarOutboxStore store(layout);
    EXPECT_EQ(store.load(), CalendarOutbox{});
    store.save(outbox);
    const CalendarOutbox loaded = store.load();
    EXPECT_EQ(loaded.pending().first().objectPath, QStringLiteral("/a.ics"));
    EXPECT_EQ(loaded.pending().last().objectPath, QStringLiteral("/b.ics"));
    EXPECT_FALSE(test::readFile(store.fileURL()).contains("serverCopy"));

    // A version above the supported one is refused, and the error carries the number found.
    // Version 0 below is accepted and kept as read, not raised to 1.
    test::writeFile(store.fileURL(), R"({"schemaVersion":2,"writes":[]})");
    try {
        store.load();
        ADD_FAILURE();
    } catch (const CalendarOutboxError &error) {
        EXPECT_EQ(error.schemaVersion(), 2);
    }
    test::writeFile(store.fileURL(), R"({"schemaVersion":0,"writes":[]})");
    EXPECT_EQ(store.load().schemaVersion, 0);
    // A queue that cannot be read is an error, not an empty queue to save over it.
    auto faults = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    faults->failOn(FileOperation::readFile, {}, EIO);
    EXPECT_THROW(CalendarOutboxStore(layout, faults).load(), FileSystemError);
}

TEST_F(CalendarStoresTest, LinksRetargetAndFallBackToFreshLinks)
{
    JournalTaskLinkStore store(layout);
    EXPECT_EQ(store.load(), JournalTaskLinks{});
    store.save(JournalTaskLinks{});
    // Compared byte for byte, which fixes the compact form and the alphabetical order of keys.
    EXPECT_EQ(test::readFile(store.fileURL()), QByteArray(R"({"notes":{},"schemaVersion":1})"));

    JournalTaskLinks links;
    // Ties the links to an account and collection before any link is set. Repeating the call with
    // the same pair keeps the links; naming another collection clears them, because their paths
    // and digests describe objects in the old one.
    links.retarget(accountID, QStringLiteral("/alice/tasks/"));
    const QUuid note = QUuid::createUuid();
    links.setLink(JournalTaskLink{QStringLiteral("r"),
                                  QStringLiteral("/p.ics"),
                                  {},
                                  QStringLiteral("d"),
                                  {},
                                  {},
                                  {},
                                  QStringLiteral("s"),
                                  {}},
                  note);
    links.retarget(accountID, QStringLiteral("/alice/tasks/"));
    EXPECT_TRUE(links.link(note).has_value());
    store.save(links);
    EXPECT_TRUE(test::readFile(store.fileURL()).contains("0B6E6F2C-9A2D-4C1E-8F3B-5D7A1E2C3B4D"));
    EXPECT_EQ(store.load(), links);
    links.retarget(accountID, QStringLiteral("/alice/other/"));
    EXPECT_TRUE(links.notes.isEmpty());
    // Clearing a link that the retarget already removed must be harmless.
    links.setLink(std::nullopt, note);

    // In turn: an unsupported version, a missing "notes" key, and a note whose key is not a UUID
    // and whose link has only two fields. One bad entry discards the whole set, and none of the
    // three throws.
    for (const QByteArray &bytes :
         {QByteArray(R"({"notes":{},"schemaVersion":2})"), QByteArray(R"({"schemaVersion":1})"),
          QByteArray(R"({"notes":{"x":{"revision":"r","objectPath":"p"}},"schemaVersion":1})")}) {
        test::writeFile(store.fileURL(), bytes);
        EXPECT_EQ(store.load(), JournalTaskLinks{}) << bytes.constData();
    }
}
