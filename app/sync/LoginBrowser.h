#pragma once

#include <QUrl>

#include <functional>

namespace brivalen {

// Shows the server's login page to the user. open() is given only the checked login address;
// `closed` is called on the main thread when the user closes the page, where the browser can
// tell (the desktop's own browser cannot).
class LoginBrowser {
public:
    virtual ~LoginBrowser() = default;
    // False when no browser could be started.
    virtual bool open(const QUrl &loginURL, std::function<void()> closed) = 0;
    // Closes the page, if the browser allows it.
    virtual void close() = 0;
};

// The desktop's default browser (QDesktopServices::openUrl).
class DesktopLoginBrowser final : public LoginBrowser {
public:
    bool open(const QUrl &loginURL, std::function<void()> closed) override;
    void close() override {}
};

} // namespace brivalen
