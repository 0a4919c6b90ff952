#pragma once

#include <QByteArray>
#include <QString>

struct pam_conv;
struct pam_handle;

namespace brivalen {

// Checks a password of the current user against the system's PAM stack. Blocking (PAM may wait
// a few seconds after a wrong password): call it from a worker thread.
class PamPasswordCheck {
public:
    enum class Result { accepted, refused, unavailable };

    // The service's file in /etc/pam.d (or in `configurationFolder` when one is given); a
    // missing file falls back to the system's "other".
    explicit PamPasswordCheck(QString service = QStringLiteral("brivalen"),
                              QString configurationFolder = {});

    Result check(const QString &user, const QByteArray &password) const;
    Result checkCurrentUser(const QByteArray &password) const;

    // Whether the PAM stack can check a password of this account at all, asked without one: the
    // account is known and usable (its account management accepts it), and its password, where
    // this process may read it, is not locked or missing. Fast on a local stack; no prompt.
    bool canCheck(const QString &user) const;
    bool canCheckCurrentUser() const;

    static QString currentUserName();

private:
    int start(const QString &user, const ::pam_conv *conversation, ::pam_handle **handle) const;

    QString m_service;
    QString m_configurationFolder;
};

} // namespace brivalen
