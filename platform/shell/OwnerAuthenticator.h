#pragma once

#include <QString>

#include <functional>

namespace brivalen {

// How an owner authentication ended. A cancellation (by the user or the system) carries no
// message; a failure carries the text to show.
struct OwnerAuthenticationResult {
    enum class Outcome { success, failure, cancelled };
    Outcome outcome = Outcome::cancelled;
    QString errorMessage;

    bool operator==(const OwnerAuthenticationResult &) const = default;
};

// Asks the owner of the session to prove who they are. The reply comes later, on the main thread.
class OwnerAuthenticator {
public:
    virtual ~OwnerAuthenticator() = default;
    // False when this machine offers no way to authenticate the owner.
    virtual bool canAuthenticate() const = 0;
    virtual void authenticate(const QString &reason,
                              std::function<void(OwnerAuthenticationResult)> reply) = 0;
};

} // namespace brivalen
