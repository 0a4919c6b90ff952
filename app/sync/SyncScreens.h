#pragma once

#include "app/settings/OnboardingView.h"
#include "app/sync/PairingView.h"

#include <QWidget>

#include <functional>

namespace brivalen {

class AppEnvironment;
class SettingsRoute;
class SyncController;
struct SettingsServices;

// How the application builds the sync screens where the folders below this one show them: the
// settings window's sync page and vault state, the statistics sheet's vault state, and the
// browser login of the pairing sheet.
namespace SyncScreens {

// The browser login through the desktop's default browser, its pauses on the application's
// timers.
PairingView::LoginStarter desktopLogin();
// The Nextcloud action of the welcome sequence: whether an account is paired, and the pairing
// sheet for a new one.
OnboardingView::Pairing onboardingPairing(SyncController &sync);
// Fills the settings window's factories of the sync page and the vault state; the sync page
// follows the library's memos that the route carries.
void addTo(SettingsServices &services, AppEnvironment &environment, SyncController &sync,
           SettingsRoute *route = nullptr);
std::function<QWidget *(QWidget *parent)> vaultOverview(AppEnvironment &environment,
                                                        SyncController &sync);

} // namespace SyncScreens

} // namespace brivalen
