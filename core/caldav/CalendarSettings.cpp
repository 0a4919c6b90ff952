/*
 * Holds the account list in memory, answers which discovered collections may be read or written,
 * and turns the list into JSON and back. The collection queries share one source, the account's
 * discovered list, and use the stored paths as filters on it, so a path with no discovered match
 * yields nothing. CalendarSettingsStore::load() reads the file's bytes and hands them to decode(),
 * which builds each account in turn; save() takes the opposite path through encoded(). Each save
 * writes the whole list, so a caller changes a loaded CalendarSettings and saves it complete.
 */
#include "core/caldav/CalendarSettings.h"

#include "core/caldav/CalendarFiles.h"
#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"
#include "core/net/SyncError.h"

#include <QJsonArray>

namespace brivalen {

// Walks the discovered list instead of readPaths, so a path listed twice still gives its
// collection once and a path the server no longer reports is skipped.
QList<CalDAVCollection> CalendarAccount::readCollections() const
{
    QList<CalDAVCollection> result;
    for (const CalDAVCollection &collection : discovered) {
        if (readPaths.contains(collection.path))
            result.append(collection);
    }
    return result;
}

QList<CalDAVCollection> CalendarAccount::writableCollections(CalendarObject::Kind kind) const
{
    QList<CalDAVCollection> result;
    for (const CalDAVCollection &collection : discovered) {
        // A kind other than event is tested with acceptsTasks().
        const bool accepts = kind == CalendarObject::Kind::event ? collection.acceptsEvents()
                                                                 : collection.acceptsTasks();
        if (collection.isWritable && accepts)
            result.append(collection);
    }
    return result;
}

// The stored path is not enough by itself: it is looked up again among the collections that are
// writable and accept the kind now. If eventWritePath names a collection that has since become
// read-only, the result is empty while the path stays stored, so the choice takes effect again
// once the collection qualifies.
std::optional<CalDAVCollection> CalendarAccount::writeCollection(CalendarObject::Kind kind) const
{
    const std::optional<QString> &path =
        kind == CalendarObject::Kind::event ? eventWritePath : taskWritePath;
    if (!path)
        return std::nullopt;
    for (const CalDAVCollection &collection : writableCollections(kind)) {
        if (collection.path == *path)
            return collection;
    }
    return std::nullopt;
}

CalDAVEndpoints CalendarAccount::endpoints() const
{
    // TolerantMode lets QUrl repair small slips, such as a stray space, before isValid() judges
    // the result.
    const QUrl url(server, QUrl::TolerantMode);
    if (server.isEmpty() || !url.isValid())
        throw SyncError::invalidServerURL(server);
    return CalDAVEndpoints(url, loginName);
}

namespace {

// The key names here must match those in accountFromJSON(), because the two functions are the sole
// description of an account's stored form. A new field has to be added to both, or it is lost at
// the next load and save.
QJsonObject accountJSON(const CalendarAccount &account)
{
    QJsonArray discovered;
    for (const CalDAVCollection &collection : account.discovered)
        discovered.append(collection.toJSON());
    QJsonObject object{
        {QStringLiteral("id"), CalendarFiles::uuidText(account.id)},
        {QStringLiteral("label"), account.label},
        {QStringLiteral("server"), account.server},
        {QStringLiteral("loginName"), account.loginName},
        {QStringLiteral("readPaths"), QJsonArray::fromStringList(account.readPaths)},
        {QStringLiteral("discovered"), discovered},
    };
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("eventWritePath"),
                                      account.eventWritePath);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("taskWritePath"),
                                      account.taskWritePath);
    // Written by hand because the date must first become JSON text; when unset, the key is left
    // out, which optionalDate() reads back as unset.
    if (account.lastSuccessAt)
        object.insert(QStringLiteral("lastSuccessAt"),
                      VaultJSONEncoder::date(*account.lastSuccessAt));
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("lastFailure"), account.lastFailure);
    return object;
}

CalendarAccount accountFromJSON(const VaultJSONReader &reader)
{
    CalendarAccount account;
    account.id = CalendarFiles::uuid(reader, QStringLiteral("id"));
    account.label = reader.string(QStringLiteral("label"));
    account.server = reader.string(QStringLiteral("server"));
    account.loginName = reader.string(QStringLiteral("loginName"));
    account.readPaths = reader.array(QStringLiteral("readPaths")).strings();
    account.eventWritePath = reader.optionalString(QStringLiteral("eventWritePath"));
    account.taskWritePath = reader.optionalString(QStringLiteral("taskWritePath"));
    const VaultJSONArrayReader discovered = reader.array(QStringLiteral("discovered"));
    // Appends in array order, which keeps the discovery order that readCollections() and
    // writableCollections() pass on.
    for (qsizetype i = 0; i < discovered.size(); ++i)
        account.discovered.append(CalDAVCollection::fromJSON(discovered.object(i)));
    account.lastSuccessAt = reader.optionalDate(QStringLiteral("lastSuccessAt"));
    account.lastFailure = reader.optionalString(QStringLiteral("lastFailure"));
    return account;
}

} // namespace

QByteArray CalendarSettings::encoded() const
{
    QJsonArray list;
    for (const CalendarAccount &account : accounts)
        list.append(accountJSON(account));
    return makeVaultJSONEncoder().encode(QJsonObject{
        {QStringLiteral("schemaVersion"), schemaVersion},
        {QStringLiteral("accounts"), list},
    });
}

CalendarSettings CalendarSettings::decode(const QByteArray &bytes)
{
    const VaultJSONReader reader = VaultJSONReader::parse(bytes);
    CalendarSettings settings;
    // The version is stored as read and not compared with anything here; encoded() writes the same
    // number back.
    settings.schemaVersion = reader.integer(QStringLiteral("schemaVersion"));
    const VaultJSONArrayReader accounts = reader.array(QStringLiteral("accounts"));
    for (qsizetype i = 0; i < accounts.size(); ++i)
        settings.accounts.append(accountFromJSON(accounts.object(i)));
    return settings;
}

// A null file system, which is also the default argument, is replaced by the default one, since
// load() and save() dereference the pointer without a test.
CalendarSettingsStore::CalendarSettingsStore(VaultLayout layout, FileSystemPointer fileSystem)
    : m_layout(std::move(layout))
    , m_fileSystem(fileSystem ? std::move(fileSystem) : CalendarFiles::defaultFileSystem())
{
}

QString CalendarSettingsStore::fileURL() const
{
    return m_layout.configurationDirectory() + QStringLiteral("/calendars.json");
}

CalendarSettings CalendarSettingsStore::load() const
{
    // An empty optional stands for a missing file. Nothing is caught here, unlike in
    // JournalTaskLinkStore::load(), because these settings were entered by the user and cannot be
    // rebuilt from elsewhere.
    const std::optional<QByteArray> bytes = CalendarFiles::readIfPresent(*m_fileSystem, fileURL());
    if (!bytes)
        return {};
    return CalendarSettings::decode(*bytes);
}

void CalendarSettingsStore::save(const CalendarSettings &settings) const
{
    CalendarFiles::write(*m_fileSystem, m_layout.configurationDirectory(), fileURL(),
                         settings.encoded());
}

} // namespace brivalen
