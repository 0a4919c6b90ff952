/*
 * Hands the login address to the desktop and never calls `closed`.
 */
#include "app/sync/LoginBrowser.h"

#include <QDesktopServices>

namespace brivalen {

bool DesktopLoginBrowser::open(const QUrl &loginURL, std::function<void()>)
{
    return QDesktopServices::openUrl(loginURL);
}

} // namespace brivalen
