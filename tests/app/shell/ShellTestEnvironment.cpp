#include "tests/app/shell/ShellTestEnvironment.h"

#include "app/kit/AppDisplay.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppSettings.h"
#include "app/services/CaptureRequests.h"

#include <QDir>
#include <QSettings>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace brivalen::test {

namespace {

QTemporaryDir &root()
{
    static QTemporaryDir folder;
    return folder;
}

// Runs before main: the settings and XDG folders must be in place before anything reads them.
const bool configured = [] {
    const QString base = root().path();
    for (const char *name : {"config", "data", "cache", "runtime"})
        QDir().mkpath(base + QLatin1Char('/') + QLatin1String(name));
    QFile::setPermissions(base + QStringLiteral("/runtime"),
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    qputenv("XDG_CONFIG_HOME", (base + QStringLiteral("/config")).toUtf8());
    qputenv("XDG_DATA_HOME", (base + QStringLiteral("/data")).toUtf8());
    qputenv("XDG_CACHE_HOME", (base + QStringLiteral("/cache")).toUtf8());
    qputenv("XDG_RUNTIME_DIR", (base + QStringLiteral("/runtime")).toUtf8());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope,
                       base + QStringLiteral("/config"));
    // The tests speak French unless they switch.
    qputenv("LANGUAGE", "fr");
    return true;
}();

} // namespace

QString shellTestRoot()
{
    return root().path();
}

void resetShellState()
{
    AppSettings::shared().removeAll();
    // Every test starts after the first launch's welcome; the onboarding tests remove the flag.
    AppSettings::shared().setValue(QLatin1String(AppSettings::onboardingDone), true);
    AppLanguageState::shared().setLanguage(QString());
    CaptureRequests::shared().setPending(std::nullopt);
    CaptureRequests::shared().setRequestedAt(std::nullopt);
    AppDisplay::shared().refresh();
}

} // namespace brivalen::test
