/*
 * Wraps one QSettings INI file and announces changes to it. Each write follows the same order:
 * change the value in memory, make sure the file is owner-only, sync to disk, then emit changed,
 * so a listener reads the new state. Reads go through text for booleans and integers, since an INI
 * file gives its values back as strings.
 */
#include "app/services/AppSettings.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace brivalen {

AppSettings &AppSettings::shared()
{
    // Created once and never deleted, so it stays usable while other static objects are destroyed
    // at exit.
    static AppSettings *instance = new AppSettings;
    return *instance;
}

AppSettings::AppSettings()
    : m_settings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("Brivalen"),
                 QStringLiteral("Brivalen"))
{
    keepFilePrivate();
}

void AppSettings::keepFilePrivate()
{
    // QSettings replaces its file by a new one that keeps the old file's permissions, or takes the
    // umask's when there is none: the file is made first, owner-only, so that every later write
    // stays owner-only too.
    const QString path = m_settings.fileName();
    if (path.isEmpty() || !QDir().mkpath(QFileInfo(path).path()))
        return;
    // Without O_TRUNC an existing file keeps its contents, and O_NOFOLLOW makes the open fail on a
    // symbolic link. Any failure returns silently and leaves the settings working without this
    // step.
    const int descriptor = ::open(QFile::encodeName(path).constData(),
                                  O_WRONLY | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
    if (descriptor < 0)
        return;
    struct stat info {};
    // The mode given to open applies only to a new file, so an existing one at 0644, say, is
    // brought to 0600 here, provided it is a regular file of this user.
    if (::fstat(descriptor, &info) == 0 && S_ISREG(info.st_mode) && info.st_uid == ::geteuid() &&
        (info.st_mode & 0777) != 0600)
        ::fchmod(descriptor, 0600);
    ::close(descriptor);
}

bool AppSettings::contains(const QString &key) const
{
    // Picks up what another process may have written; sync is not const, hence the cast.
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
    // A stored empty text is valid and is returned as it is; the fallback is for an absent key.
    return stored.isValid() ? stored.toString() : fallback;
}

bool AppSettings::boolean(const QString &key, bool fallback) const
{
    const QVariant stored = m_settings.value(key);
    if (!stored.isValid())
        return fallback;
    const QString text = stored.toString();
    // The fallback covers only an absent key: "yes" or "True" reads as false even when the
    // fallback is true.
    return text == QLatin1String("true") || text == QLatin1String("1");
}

qint64 AppSettings::integer(const QString &key, qint64 fallback) const
{
    bool ok = false;
    const qint64 number = m_settings.value(key).toString().toLongLong(&ok);
    return ok ? number : fallback;
}

void AppSettings::setValue(const QString &key, const QVariant &value)
{
    const QVariant before = m_settings.value(key);
    m_settings.setValue(key, value);
    keepFilePrivate();
    m_settings.sync();
    // Compares with the value read back after the sync, not with the argument.
    if (before != m_settings.value(key))
        Q_EMIT changed(key);
}

void AppSettings::remove(const QString &key)
{
    // Noted before the removal, so that removing an absent key emits nothing.
    const bool had = m_settings.contains(key);
    m_settings.remove(key);
    keepFilePrivate();
    m_settings.sync();
    if (had)
        Q_EMIT changed(key);
}

void AppSettings::removeAll()
{
    // This copy of the keys serves both loops: by the time of the signals the keys are gone from
    // the store, and a listener called for the first one already finds them all removed.
    const QStringList keys = m_settings.allKeys();
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1String(prefix)))
            m_settings.remove(key);
    }
    keepFilePrivate();
    m_settings.sync();
    for (const QString &key : keys) {
        if (key.startsWith(QLatin1String(prefix)))
            Q_EMIT changed(key);
    }
}

} // namespace brivalen
