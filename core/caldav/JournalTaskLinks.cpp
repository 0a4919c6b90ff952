/*
 * Keeps, for each journal entry, a record of what was last exchanged with the task collection, and
 * stores all records in one JSON file. The records sit in a map whose keys are built by one
 * helper, so lookup, insertion and removal agree on the spelling. They belong to a single account
 * and collection: retarget() has to run before links for another target are set, since it empties
 * the map when the target changes. Loading is forgiving, and a file that cannot be used gives an
 * empty set instead of an error. Changes stay in memory until the store's save() writes the whole
 * set.
 */
#include "core/caldav/JournalTaskLinks.h"

#include "core/caldav/CalendarFiles.h"
#include "core/foundation/VaultJSONEncoder.h"
#include "core/foundation/VaultJSONReader.h"

namespace brivalen {

namespace {

// The one spelling of an entry's UUID used as a map key: no braces, lower case. Changing it would
// make links in existing files impossible to find.
QString key(const QUuid &id)
{
    return id.toString(QUuid::WithoutBraces).toLower();
}

// Three strings are written in every case; the optional ones appear only when set, so an absent
// key means "not known" and not an empty value. linkFromJSON() must read the same names.
QJsonObject linkJSON(const JournalTaskLink &link)
{
    QJsonObject object{{QStringLiteral("revision"), link.revision},
                       {QStringLiteral("objectPath"), link.objectPath},
                       {QStringLiteral("digest"), link.digest}};
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("etag"), link.etag);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("reviewPath"), link.reviewPath);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("reviewETag"), link.reviewETag);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("reviewDigest"), link.reviewDigest);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("remoteDigest"), link.remoteDigest);
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("reviewRemoteDigest"),
                                      link.reviewRemoteDigest);
    return object;
}

JournalTaskLink linkFromJSON(const VaultJSONReader &reader)
{
    JournalTaskLink link;
    link.revision = reader.string(QStringLiteral("revision"));
    link.objectPath = reader.string(QStringLiteral("objectPath"));
    link.digest = reader.string(QStringLiteral("digest"));
    // An unset value stays distinct from an empty one, which matters for remoteDigest and
    // reviewRemoteDigest: seenDigest() and seenReviewDigest() fall back to the pushed digest only
    // when these are unset.
    link.etag = reader.optionalString(QStringLiteral("etag"));
    link.reviewPath = reader.optionalString(QStringLiteral("reviewPath"));
    link.reviewETag = reader.optionalString(QStringLiteral("reviewETag"));
    link.reviewDigest = reader.optionalString(QStringLiteral("reviewDigest"));
    link.remoteDigest = reader.optionalString(QStringLiteral("remoteDigest"));
    link.reviewRemoteDigest = reader.optionalString(QStringLiteral("reviewRemoteDigest"));
    return link;
}

} // namespace

std::optional<JournalTaskLink> JournalTaskLinks::link(const QUuid &entryID) const
{
    const auto found = notes.constFind(key(entryID));
    if (found == notes.cend())
        return std::nullopt;
    return *found;
}

// Passing no link removes the entry's record, and removing one that is not there does nothing.
// Passing a link replaces an earlier one whole, so a caller that updates one field starts from the
// result of link().
void JournalTaskLinks::setLink(const std::optional<JournalTaskLink> &link, const QUuid &entryID)
{
    if (link)
        notes.insert(key(entryID), *link);
    else
        notes.remove(key(entryID));
}

void JournalTaskLinks::retarget(const std::optional<QUuid> &account,
                                const std::optional<QString> &path)
{
    // Two unset values compare equal, so a repeated call with the same target keeps the links.
    // Going from a set account to none counts as a change and clears them, because object paths
    // and ETags have meaning only within the collection they came from.
    if (accountID == account && collectionPath == path)
        return;
    accountID = account;
    collectionPath = path;
    notes.clear();
}

QByteArray JournalTaskLinks::encoded() const
{
    QJsonObject links;
    for (auto it = notes.cbegin(); it != notes.cend(); ++it)
        links.insert(it.key(), linkJSON(it.value()));
    QJsonObject object{{QStringLiteral("schemaVersion"), schemaVersion},
                       {QStringLiteral("notes"), links}};
    if (accountID)
        object.insert(QStringLiteral("accountID"), CalendarFiles::uuidText(*accountID));
    VaultJSONEncoder::insertIfPresent(object, QStringLiteral("collectionPath"), collectionPath);
    return CalendarFiles::compact(object);
}

JournalTaskLinks JournalTaskLinks::decode(const QByteArray &bytes)
{
    const VaultJSONReader reader = VaultJSONReader::parse(bytes);
    JournalTaskLinks links;
    links.schemaVersion = reader.integer(QStringLiteral("schemaVersion"));
    links.accountID = CalendarFiles::optionalUuid(reader, QStringLiteral("accountID"));
    links.collectionPath = reader.optionalString(QStringLiteral("collectionPath"));
    const VaultJSONReader notes = reader.object(QStringLiteral("notes"));
    // Keys are taken as they stand in the file, so link() finds those in the form that key()
    // builds.
    for (const QString &entry : notes.object().keys())
        links.notes.insert(entry, linkFromJSON(notes.object(entry)));
    return links;
}

JournalTaskLinkStore::JournalTaskLinkStore(VaultLayout layout, FileSystemPointer fileSystem)
    : m_layout(std::move(layout))
    , m_fileSystem(fileSystem ? std::move(fileSystem) : CalendarFiles::defaultFileSystem())
{
}

QString JournalTaskLinkStore::fileURL() const
{
    return m_layout.configurationDirectory() + QStringLiteral("/calendar-projections.json");
}

JournalTaskLinks JournalTaskLinkStore::load() const
{
    try {
        const std::optional<QByteArray> bytes =
            CalendarFiles::readIfPresent(*m_fileSystem, fileURL());
        if (!bytes)
            return {};
        JournalTaskLinks links = JournalTaskLinks::decode(*bytes);
        // A file of another version is dropped as a whole even if it decoded, since its fields
        // might carry another meaning.
        if (links.schemaVersion != 1)
            return {};
        return links;
    } catch (const std::exception &) {
        return {};
    }
}

void JournalTaskLinkStore::save(const JournalTaskLinks &links) const
{
    CalendarFiles::write(*m_fileSystem, m_layout.configurationDirectory(), fileURL(),
                         links.encoded());
}

} // namespace brivalen
