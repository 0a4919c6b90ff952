#pragma once

#include <QByteArray>
#include <QString>

namespace brivalen {

// Checks a password of the current user against the system's PAM stack. Blocking (PAM may wait
// a few seconds after a wrong password): call it from a worker thread.
class PamPasswordCheck {
public:
    enum class Result { accepted, refused, unavailable };

    // The service's file in /etc/pam.d; a missing file falls back to the system's "other".
    explicit PamPasswordCheck(QString service = QStringLiteral("brivalen"));

    Result check(const QString &user, const QByteArray &password) const;
    Result checkCurrentUser(const QByteArray &password) const;

    static QString currentUserName();

private:
    QString m_service;
};

} // namespace brivalen
