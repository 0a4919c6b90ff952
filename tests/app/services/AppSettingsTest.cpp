#include "app/services/AppSettings.h"
#include "tests/app/shell/ShellTestEnvironment.h"

#include <QFile>
#include <QSettings>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace brivalen {
namespace {

int fileMode(const QString &path)
{
    struct stat info {};
    return ::stat(QFile::encodeName(path).constData(), &info) == 0 ? int(info.st_mode & 0777) : -1;
}

// The settings file holds the device identifier: owner-only, whether it is written for the first
// time or was left readable by others before.
TEST(AppSettingsTest, TheFileIsOwnerOnly)
{
    test::resetShellState();
    const QString path = QSettings(QSettings::IniFormat, QSettings::UserScope,
                                   QStringLiteral("Brivalen"), QStringLiteral("Brivalen"))
                             .fileName();
    ASSERT_TRUE(path.startsWith(test::shellTestRoot()));
    const mode_t savedMask = ::umask(022);
    const QString key = QLatin1String(AppSettings::deviceID);
    struct Row {
        const char *name;
        std::function<void()> before;
        QString value;
    };
    const QList<Row> rows{
        {"new file", [&] { QFile::remove(path); }, QStringLiteral("0a1b2c3d")},
        {"readable by others", [&] { ::chmod(QFile::encodeName(path).constData(), 0644); },
         QStringLiteral("4e5f6a7b")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        row.before();
        AppSettings::shared().setValue(key, row.value);
        EXPECT_EQ(fileMode(path), 0600);
        EXPECT_EQ(QSettings(path, QSettings::IniFormat).value(key).toString(), row.value);
    }
    ::umask(savedMask);
    test::resetShellState();
}

} // namespace
} // namespace brivalen
