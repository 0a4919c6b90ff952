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

// Throws the GError, if any, as a KeychainError carrying its code.
void check(GError *error)
{
    if (!error)
        return;
    const qint32 status = error->code;
    const QString detail = QString::fromUtf8(error->message);
    g_error_free(error);
    throw KeychainError(status, detail);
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

std::optional<QByteArray> SecretServiceKeychain::read(const QString &service,
                                                      const QString &account)
{
    QMutexLocker locker(&m_mutex);
    SecretService *secrets = connection().service;
    const QByteArray serviceText = service.toUtf8();
    const QByteArray accountText = account.toUtf8();
    GError *error = nullptr;
    SecretValue *value = secret_service_lookup_sync(
        secrets, &schema(), attributes(serviceText, accountText).get(), nullptr, &error);
    check(error);
    if (!value)
        return std::nullopt;
    gsize length = 0;
    const gchar *bytes = secret_value_get(value, &length);
    QByteArray secret(bytes, qsizetype(length));
    secret_value_unref(value);
    return secret;
}

void SecretServiceKeychain::add(const QString &service, const QString &account,
                                const QByteArray &secret)
{
    QMutexLocker locker(&m_mutex);
    SecretService *secrets = connection().service;
    const QByteArray serviceText = service.toUtf8();
    const QByteArray accountText = account.toUtf8();
    const QByteArray label = QStringLiteral("Brivalen (%1, %2)").arg(service, account).toUtf8();
    SecretValue *value = secret_value_new(secret.constData(), secret.size(), "text/plain");
    GError *error = nullptr;
    secret_service_store_sync(secrets, &schema(), attributes(serviceText, accountText).get(),
                              SECRET_COLLECTION_DEFAULT, label.constData(), value, nullptr, &error);
    secret_value_unref(value);
    check(error);
}

void SecretServiceKeychain::deleteItem(const QString &service, const QString &account)
{
    QMutexLocker locker(&m_mutex);
    SecretService *secrets = connection().service;
    const QByteArray serviceText = service.toUtf8();
    const QByteArray accountText = account.toUtf8();
    GError *error = nullptr;
    // False without an error: there was nothing to delete.
    secret_service_clear_sync(secrets, &schema(), attributes(serviceText, accountText).get(),
                              nullptr, &error);
    check(error);
}

void SecretServiceKeychain::deleteItems(const QString &service)
{
    QMutexLocker locker(&m_mutex);
    SecretService *secrets = connection().service;
    const QByteArray serviceText = service.toUtf8();
    GError *error = nullptr;
    secret_service_clear_sync(secrets, &schema(), attributes(serviceText, std::nullopt).get(),
                              nullptr, &error);
    check(error);
}

} // namespace brivalen
