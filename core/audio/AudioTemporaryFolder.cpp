#include "core/audio/AudioTemporaryFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <sys/stat.h>
#include <unistd.h>

namespace brivalen::AudioTemporaryFolder {

namespace {

bool makePrivate(const QString &path)
{
    const QByteArray name = QFile::encodeName(path);
    if (::mkdir(name.constData(), 0700) != 0 && errno != EEXIST)
        return false;
    struct stat status {};
    if (::lstat(name.constData(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != ::geteuid())
        return false;
    return ::chmod(name.constData(), 0700) == 0;
}

} // namespace

QString root()
{
    QString base = qEnvironmentVariable("XDG_RUNTIME_DIR");
    QString name = QStringLiteral("brivalen");
    if (base.isEmpty() || !QFileInfo(base).isDir()) {
        base = QStandardPaths::writableLocation(QStandardPaths::GenericCacheLocation);
        if (base.isEmpty() || !QDir().mkpath(base) ||
            !makePrivate(base + QStringLiteral("/brivalen")))
            return {};
        name = QStringLiteral("brivalen/tmp");
    }
    if (base.isEmpty() || !QDir().mkpath(base))
        return {};
    const QString path = QDir(base).filePath(name);
    return makePrivate(path) ? path : QString();
}

QString folder(const QString &name)
{
    const QString base = root();
    if (base.isEmpty() || name.isEmpty())
        return base;
    const QString path = QDir(base).filePath(name);
    return makePrivate(path) ? path : QString();
}

void remove(const QString &name)
{
    const QString base = root();
    if (base.isEmpty() || name.isEmpty())
        return;
    QDir(QDir(base).filePath(name)).removeRecursively();
}

} // namespace brivalen::AudioTemporaryFolder
