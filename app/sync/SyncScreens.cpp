#include "app/sync/SyncScreens.h"

#include "app/services/AppEnvironment.h"
#include "app/services/SettingsRoute.h"
#include "app/settings/SettingsPageHost.h"
#include "app/sync/LoginBrowser.h"
#include "app/sync/LoginFlowSession.h"
#include "app/sync/SyncController.h"
#include "app/sync/SyncSettingsView.h"
#include "app/sync/VaultOverviewView.h"
#include "core/foundation/Scheduler.h"

#include <QPointer>

#include <memory>

namespace brivalen::SyncScreens {

PairingView::LoginStarter desktopLogin()
{
    return [](const QUrl &server, std::shared_ptr<CurlHTTPClient> client,
              PairingView::LoginDone done) -> std::function<void()> {
        auto browser = std::make_shared<DesktopLoginBrowser>();
        auto *session = new LoginFlowSession(
            NextcloudLoginFlow{brivalenUserAgent(AppEnvironment::appVersion())}, std::move(client),
            *browser, TimerScheduler::shared());
        const QPointer<LoginFlowSession> running(session);
        session->run(server, [session, browser, done = std::move(done)](
                                 SyncReply<NextcloudLoginFlow::Credentials> reply) {
            // The session ends with its answer; the browser lives as long as it.
            session->deleteLater();
            done(reply.value, reply.error);
        });
        return [running] {
            if (running)
                running->cancel();
        };
    };
}

OnboardingView::Pairing onboardingPairing(SyncController &sync)
{
    const QPointer<SyncController> controller(&sync);
    OnboardingView::Pairing pairing;
    pairing.isPaired = [controller] { return controller && controller->account().has_value(); };
    pairing.sheet = [controller](QWidget *parent) -> QDialog * {
        if (!controller)
            return nullptr;
        return new PairingView(*controller, std::nullopt, desktopLogin(), parent);
    };
    return pairing;
}

void addTo(SettingsServices &services, AppEnvironment &environment, SyncController &sync,
           SettingsRoute *route)
{
    const QPointer<SyncController> controller(&sync);
    const QPointer<SettingsRoute> library(route);
    services.makeSyncPage = [controller, library](const QList<Memo> &memos,
                                                  QWidget *parent) -> QWidget * {
        if (!controller)
            return new QWidget(parent);
        auto *page = new SyncSettingsView(*controller, memos, parent);
        page->setLoginStarter(desktopLogin());
        if (library) {
            QObject::connect(library, &SettingsRoute::memosChanged, page,
                             [page, library] { page->setMemos(library->memos()); });
            if (library->memos() != memos)
                page->setMemos(library->memos());
        }
        return page;
    };
    services.makeVaultOverview = vaultOverview(environment, sync);
}

std::function<QWidget *(QWidget *parent)> vaultOverview(AppEnvironment &environment,
                                                        SyncController &sync)
{
    const QPointer<SyncController> controller(&sync);
    const QPointer<AppEnvironment> vault(&environment);
    return [controller, vault](QWidget *parent) -> QWidget * {
        if (!controller || !vault)
            return new QWidget(parent);
        return new VaultOverviewView(*vault, *controller, parent);
    };
}

} // namespace brivalen::SyncScreens
