#include "app/editor/MarkdownWebProfile.h"
#include "app/kit/SymbolIcon.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "app/shell/BrivalenApp.h"
#include "app/shell/SessionEnd.h"
#include "app/shell/StartupRefusal.h"
#include "app/shell/VaultSetupAlert.h"
#include "core/foundation/PrivateTemporaryFolders.h"
#include "platform/shell/SingleInstance.h"

#include <QApplication>

#ifdef __GLIBC__
#include <malloc.h>
#endif

namespace {

// By default glibc gives each thread that allocates an arena of its own, up to eight per core:
// the thread pool's workers that list and index a large vault leave their freed memory spread
// over many of them, where the next allocations of the main thread cannot reuse it. Two arenas
// keep that memory in common. Large buffers (listings and indexes of many thousands of entries)
// are mapped on their own from a fixed size, so that freeing one gives its memory back at once.
void limitAllocatorArenas()
{
#ifdef __GLIBC__
    mallopt(M_ARENA_MAX, 2);
    mallopt(M_MMAP_THRESHOLD, 256 * 1024);
#endif
}

} // namespace

int main(int argc, char *argv[])
{
    limitAllocatorArenas();
    brivalen::MarkdownWebProfile::prepareWebEngine();
    QApplication application(argc, argv);
    // A logout or a shutdown (SIGTERM), SIGINT and SIGHUP are taken from now on: one that comes
    // while the application starts is served once it runs.
    brivalen::TerminationSignals termination;
    const auto refuse = [&termination](const QString &text) {
        return brivalen::refuseStart(text, termination);
    };
    QApplication::setApplicationName(QStringLiteral("Brivalen"));
    QApplication::setApplicationVersion(QStringLiteral(BRIVALEN_VERSION));
    QApplication::setDesktopFileName(QStringLiteral("eu.orvask.brivalen"));
    // Qt's own dialogs are windows of this process, so the app lock can cover them.
    QApplication::setAttribute(Qt::AA_DontUseNativeDialogs);
    brivalen::initSymbolResources();
    brivalen::AppLanguageState::shared().installTranslators();

    using brivalen::AppEnvironment;
    const AppEnvironment::Folders folders = AppEnvironment::defaultFolders();
    if (folders.data.isEmpty() || !brivalen::makeOwnerOnlyFolder(folders.data))
        return refuse(QCoreApplication::translate(
            "main", "Brivalen ne trouve aucun dossier de données pour y garder le coffre. "
                    "Vérifiez que votre dossier personnel est accessible."));

    // One process per vault: a later start hands its request to the running one.
    brivalen::SingleInstance instance(
        folders.data + QLatin1Char('/') + AppEnvironment::instanceLockName,
        folders.temporary.isEmpty() ? folders.data : folders.temporary);
    switch (instance.start(QApplication::arguments())) {
    case brivalen::SingleInstance::Role::forwarded:
        return 0;
    case brivalen::SingleInstance::Role::failed:
        return refuse(instance.errorString());
    case brivalen::SingleInstance::Role::primary:
        break;
    }

    brivalen::BrivalenApp app(brivalen::BrivalenApp::Platform::desktop(folders));
    QObject::connect(&instance, &brivalen::SingleInstance::requestReceived, &app,
                     &brivalen::BrivalenApp::handleRequest);
    // Once quitting has begun, a later start waits for this process's end and serves itself.
    QObject::connect(&app, &brivalen::BrivalenApp::quitStarted, &instance,
                     &brivalen::SingleInstance::setClosing);
    // A logout, a shutdown or a signal quits as the menu's command does, saving what is open.
    new brivalen::SessionEnd(application, termination, app);
    // A vault that cannot be prepared is explained, with a way out, never an empty window.
    while (!app.start(QApplication::arguments())) {
        if (!app.environment().isVaultAvailable())
            return refuse(app.setupError());
        brivalen::VaultSetupAlert alert(
            app.setupError(), app.environment().nearestExistingFolder(),
            [&app](const QString &folder) { return app.sharing().showItems({folder}); });
        // A logout or a signal while the alert is open ends the start there.
        if (alert.run() == brivalen::VaultSetupAlert::Choice::quit || app.isQuitting())
            return 1;
        app.environment().retryPreparation();
    }
    return application.exec();
}
