#pragma once

#include "core/net/HTTPResponse.h"
#include "core/net/NextcloudEndpoints.h"

#include <QJsonObject>

#include <chrono>

namespace brivalen {

// The protocol side of the Nextcloud login flow (version 2): builds the two requests and
// reads the two kinds of reply. The pairing session sends them and opens the browser.
struct NextcloudLoginFlow {
    static constexpr std::chrono::seconds pollInterval{3};
    static constexpr std::chrono::seconds timeout{1200};

    struct Start {
        QUrl loginURL;
        QUrl pollEndpoint;
        QString pollToken; // a secret
        bool operator==(const Start &) const = default;
    };

    struct Credentials {
        QUrl server;
        QString loginName;
        QString appPassword; // a secret
        bool operator==(const Credentials &) const = default;
    };

    struct PollOutcome {
        enum class Kind { granted, pending, expired };
        Kind kind = Kind::pending;
        Credentials credentials; // granted only
        bool operator==(const PollOutcome &) const = default;
    };

    QString userAgent;

    HTTPRequest startRequest(const QUrl &server) const; // throws SyncError
    // The login and poll addresses must be https on the host of the server the login was
    // started with, so that neither the poll token nor the app password travels in clear
    // or to another host.
    static Start parseStart(const HTTPResponse &reply, const QUrl &server);
    HTTPRequest pollRequest(const Start &start) const;
    static PollOutcome parsePoll(const HTTPResponse &reply);
    static QJsonObject parseJSONObject(const QByteArray &body, const QString &context);
    static QString encodePollToken(const QString &token);
};

NextcloudCredentials makeNextcloudCredentials(const NextcloudLoginFlow::Credentials &granted);

} // namespace brivalen
