#include "platform/keychain/SecretServiceKeychain.h"

// GLib names structure members "signals", which Qt's keyword macro would rewrite.
#undef signals
#include <libsecret/secret.h>
#define signals Q_SIGNALS

#include <memory>

namespace brivalen {

namespace {

const SecretSchema &schema()
{
    static const SecretSchema value = {
        "eu.orvask.brivalen.Password",
        SECRET_SCHEMA_NONE,
        {
            {"service", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {"account", SECRET_SCHEMA_ATTRIBUTE_STRING},
            {nullptr, SECRET_SCHEMA_ATTRIBUTE_STRING},
        },
        0,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
        nullptr,
    };
    return value;
}

// What a failed keyring call means for the user.
KeychainError::Reason reasonOf(const GError *error)
{
    using Reason = KeychainError::Reason;
    if (error->domain == SECRET_ERROR) {
        if (error->code == SECRET_ERROR_IS_LOCKED)
            return Reason::locked;
        if (error->code == SECRET_ERROR_NO_SUCH_OBJECT)
            return Reason::noCollection;
        return Reason::other;
    }
    if (error->domain == G_DBUS_ERROR) {
        switch (error->code) {
        case G_DBUS_ERROR_SERVICE_UNKNOWN:
        case G_DBUS_ERROR_NAME_HAS_NO_OWNER:
        case G_DBUS_ERROR_NO_REPLY:
        case G_DBUS_ERROR_NO_SERVER:
        case G_DBUS_ERROR_TIMEOUT:
        case G_DBUS_ERROR_TIMED_OUT:
        case G_DBUS_ERROR_DISCONNECTED:
        case G_DBUS_ERROR_UNKNOWN_OBJECT:
        case G_DBUS_ERROR_UNKNOWN_METHOD:
        case G_DBUS_ERROR_UNKNOWN_INTERFACE:
            return Reason::serviceUnavailable;
        default:
            return Reason::other;
        }
    }
    if (error->domain == G_IO_ERROR && error->code != G_IO_ERROR_DBUS_ERROR)
        // The session bus itself cannot be reached or went away.
        return Reason::serviceUnavailable;
    return Reason::other;
}

// An error the keyring service gave that D-Bus names nothing known for: among them the answer of
// a keyring started again to a session opened with the one before ("The session does not exist").
class UnmappedKeyringError : public KeychainError {
public:
    using KeychainError::KeychainError;
};

// Throws the GError, if any, as a KeychainError carrying its code and what it means.
void check(GError *error)
{
    if (!error)
        return;
    const qint32 status = error->code;
    const QString detail = QString::fromUtf8(error->message);
    const KeychainError::Reason reason = reasonOf(error);
    const bool unmapped = error->domain == G_IO_ERROR && error->code == G_IO_ERROR_DBUS_ERROR;
    g_error_free(error);
    if (unmapped)
        throw UnmappedKeyringError(status, detail, reason);
    throw KeychainError(status, detail, reason);
}

struct HashTableDeleter {
    void operator()(GHashTable *table) const { g_hash_table_unref(table); }
};
using Attributes = std::unique_ptr<GHashTable, HashTableDeleter>;

// The search attributes; the byte arrays own the texts for the duration of the call.
Attributes attributes(const QByteArray &service, const std::optional<QByteArray> &account)
{
    Attributes table(g_hash_table_new(g_str_hash, g_str_equal));
    g_hash_table_insert(table.get(), const_cast<char *>("service"),
                        const_cast<char *>(service.constData()));
    if (account)
        g_hash_table_insert(table.get(), const_cast<char *>("account"),
                            const_cast<char *>(account->constData()));
    return table;
}

// The items of the attributes, locked ones included, whatever their schema: a keyring locked
// since it was opened does not tell its items' schema, so a search by ours misses them.
GList *itemsOf(SecretService *service, const Attributes &attributes)
{
    GError *error = nullptr;
    GList *items = secret_service_search_sync(service, nullptr, attributes.get(), SECRET_SEARCH_ALL,
                                              nullptr, &error);
    check(error);
    return items;
}

// The locked ones among the items, which the list still owns.
GList *lockedItems(GList *items)
{
    GList *locked = nullptr;
    for (GList *item = items; item; item = item->next) {
        if (secret_item_get_locked(SECRET_ITEM(item->data)))
            locked = g_list_prepend(locked, item->data);
    }
    return locked;
}

// A locked keyring answers a lookup or a deletion as if it held nothing, once the prompt to
// unlock it could not be shown or was refused: an item of the attributes still there, locked,
// tells the two apart. Throws the keyring's "locked" error then.
void throwIfLocked(SecretService *service, const Attributes &attributes)
{
    GList *items = itemsOf(service, attributes);
    GList *locked = lockedItems(items);
    const bool isLocked = locked != nullptr;
    g_list_free(locked);
    g_list_free_full(items, g_object_unref);
    if (isLocked)
        throw KeychainError(SECRET_ERROR_IS_LOCKED, QStringLiteral("the keyring is locked"),
                            KeychainError::Reason::locked);
}

// Asks the keyring to unlock the locked items of the attributes, as the desktop's applications
// do: the desktop shows its own prompt, once. Throws the keyring's error when it refused, its
// "locked" error when an item stays locked.
void unlockItems(SecretService *service, const Attributes &attributes)
{
    GList *items = itemsOf(service, attributes);
    GList *locked = lockedItems(items);
    const guint lockedCount = g_list_length(locked);
    gint unlockedCount = 0;
    GError *error = nullptr;
    if (locked) {
        GList *unlocked = nullptr;
        unlockedCount = secret_service_unlock_sync(service, locked, nullptr, &unlocked, &error);
        g_list_free_full(unlocked, g_object_unref);
    }
    g_list_free(locked);
    g_list_free_full(items, g_object_unref);
    check(error);
    if (unlockedCount < gint(lockedCount))
        throw KeychainError(SECRET_ERROR_IS_LOCKED, QStringLiteral("the keyring stayed locked"),
                            KeychainError::Reason::locked);
}

} // namespace

struct SecretServiceKeychain::Connection {
    SecretService *service = nullptr;

    ~Connection()
    {
        if (service)
            g_object_unref(service);
    }
    bool isClosed() const
    {
        return g_dbus_connection_is_closed(g_dbus_proxy_get_connection(G_DBUS_PROXY(service)));
    }
};

SecretServiceKeychain::SecretServiceKeychain() = default;

SecretServiceKeychain::~SecretServiceKeychain()
{
    delete m_connection;
}

SecretServiceKeychain::Connection &SecretServiceKeychain::connection()
{
    if (m_connection && m_connection->isClosed()) {
        delete m_connection;
        m_connection = nullptr;
    }
    if (m_connection)
        return *m_connection;
    GError *error = nullptr;
    // A service of our own rather than libsecret's process-wide one, so that a lost bus is
    // noticed and opened again.
    SecretService *service = secret_service_open_sync(SECRET_TYPE_SERVICE, nullptr,
                                                      SECRET_SERVICE_NONE, nullptr, &error);
    check(error);
    // Losing the session bus must not end the process, as it would by default.
    g_dbus_connection_set_exit_on_close(g_dbus_proxy_get_connection(G_DBUS_PROXY(service)), FALSE);
    m_connection = new Connection{service};
    return *m_connection;
}

void SecretServiceKeychain::call(
    const std::function<void(SecretServiceKeychain::Connection &)> &work)
{
    QMutexLocker locker(&m_mutex);
    try {
        work(connection());
    } catch (const KeychainError &error) {
        if (error.reason() != KeychainError::Reason::serviceUnavailable &&
            !dynamic_cast<const UnmappedKeyringError *>(&error))
            throw;
        // The keyring went away or was started again: what the connection knew of it is stale.
        // Once more on a new connection, which fails in turn while the keyring is still gone.
        delete m_connection;
        m_connection = nullptr;
        work(connection());
    }
}

std::optional<QByteArray> SecretServiceKeychain::read(const QString &service,
                                                      const QString &account)
{
    const QByteArray serviceText = service.toUtf8();
    const QByteArray accountText = account.toUtf8();
    std::optional<QByteArray> secret;
    call([&](Connection &connection) {
        GError *error = nullptr;
        const Attributes search = attributes(serviceText, accountText);
        // Unlocked first, so that the lookup never asks again.
        unlockItems(connection.service, search);
        SecretValue *value = secret_service_lookup_sync(connection.service, &schema(), search.get(),
                                                        nullptr, &error);
        check(error);
        if (!value) {
            throwIfLocked(connection.service, search);
            secret.reset();
            return;
        }
        gsize length = 0;
        const gchar *bytes = secret_value_get(value, &length);
        secret = QByteArray(bytes, qsizetype(length));
        secret_value_unref(value);
    });
    return secret;
}

void SecretServiceKeychain::add(const QString &service, const QString &account,
                                const QByteArray &secret)
{
    const QByteArray serviceText = service.toUtf8();
    const QByteArray accountText = account.toUtf8();
    const QByteArray label = QStringLiteral("Brivalen (%1, %2)").arg(service, account).toUtf8();
    call([&](Connection &connection) {
        SecretValue *value = secret_value_new(secret.constData(), secret.size(), "text/plain");
        GError *error = nullptr;
        secret_service_store_sync(
            connection.service, &schema(), attributes(serviceText, accountText).get(),
            SECRET_COLLECTION_DEFAULT, label.constData(), value, nullptr, &error);
        secret_value_unref(value);
        check(error);
    });
}

void SecretServiceKeychain::deleteItem(const QString &service, const QString &account)
{
    const QByteArray serviceText = service.toUtf8();
    const QByteArray accountText = account.toUtf8();
    call([&](Connection &connection) {
        GError *error = nullptr;
        const Attributes search = attributes(serviceText, accountText);
        // False without an error: there was nothing to delete, or the keyring is locked.
        secret_service_clear_sync(connection.service, &schema(), search.get(), nullptr, &error);
        check(error);
        throwIfLocked(connection.service, search);
    });
}

void SecretServiceKeychain::deleteItems(const QString &service)
{
    const QByteArray serviceText = service.toUtf8();
    call([&](Connection &connection) {
        GError *error = nullptr;
        const Attributes search = attributes(serviceText, std::nullopt);
        // Items of a locked keyring stay: what could be deleted was, the rest is said.
        secret_service_clear_sync(connection.service, &schema(), search.get(), nullptr, &error);
        check(error);
        throwIfLocked(connection.service, search);
    });
}

} // namespace brivalen
