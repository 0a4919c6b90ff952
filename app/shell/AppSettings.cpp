/*
 * Keeps the preferences in an INI file of the user, behind one process-wide object. Readers return
 * the caller's fallback when the key is absent; writers sync to disk first and then emit
 * changed(), so a listener that reads the key back gets the new state.
 */
#include "app/shell/AppSettings.h"

namespace brivalen {

AppSettings &AppSettings::shared()
{
    // Never deleted, so it can still be used while static objects are destroyed at exit.
    static AppSettings *instance = new AppSettings;
    return *instance;
}

AppSettings::AppSettings()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brivalen"),
                 QStringLiteral("Brivalen"))
{
}

bool AppSettings::contains(const QString &key) const
{
    // Picks up what another process wrote to the file meanwhile.
    const_cast<QSettings &>(m_settings).sync();
    return m_settings.contains(key);
}

QVariant AppSettings::value(const QString &key, const QVariant &fallback) const
{
    return m_settings.value(key, fallback);
}

QString AppSettings::string(const QString &key, const QString &fallback) const
{
    const QVariant stored = m_settings.value(key);
    return stored.isValid() ? stored.toString() : fallback;
}

bool AppSettings::boolean(const QString &key, bool fallback) const
{
    const QVariant stored = m_settings.value(key);
    if (!stored.isValid())
        return fallback;
    const QString text = stored.toString();
    // Only "true" and "1" count: a stored "yes" gives false, not the fallback.
    return text == QLatin1String("true") || text == QLatin1String("1");
}

qint64 AppSettings::integer(const QString &key, qint64 fallback) const
{
    bool ok = false;
    // An absent key reads as empty text, which is no number, so it takes the fallback, as "12.5"
    // does.
    const qint64 number = m_settings.value(key).toString().toLongLong(&ok);
    return ok ? number : fallback;
}

void AppSettings::setValue(const QString &key, const QVariant &value)
{
    const QVariant before = m_settings.value(key);
    m_settings.setValue(key, value);
    m_settings.sync();
    if (before != m_settings.value(key))
        Q_EMIT changed(key);
}

void AppSettings::remove(const QString &key)
{
    const bool had = m_settings.contains(key);
    m_settings.remove(key);
    m_settings.sync();
    if (had)
        Q_EMIT changed(key);
}

void AppSettings::removeAll()
{
    // The keys are listed before the removal, since the signals below still need their names once
    // they are gone.
    const QStringList keys = m_settings.allKeys();
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1String(prefix)))
            m_settings.remove(key);
    }
    m_settings.sync();
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1String(prefix)))
            Q_EMIT changed(key);
    }
}

} // namespace brivalen
