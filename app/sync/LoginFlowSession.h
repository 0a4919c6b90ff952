#pragma once

#include "app/sync/LoginBrowser.h"
#include "app/sync/SyncController.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/Scheduler.h"
#include "core/net/HTTPClient.h"
#include "core/net/NextcloudLoginFlow.h"

#include <QObject>
#include <QPointer>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>

namespace brivalen {

// Why a browser login ended without credentials.
class LoginFlowError : public DescribedError {
public:
    enum class Case { browserUnavailable, cancelled, expired };
    explicit LoginFlowError(Case failureCase);
    Case errorCase() const { return m_case; }
    QString description() const override;
    bool operator==(const LoginFlowError &other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

// One attempt of the Nextcloud browser login: asks the server for a login page, opens it in the
// browser, and polls every 3 s until access is granted, the request expires, the page is closed
// or 1200 s have passed. Main thread; the HTTP exchanges run on a worker thread. The user's own
// password never passes through the application.
class LoginFlowSession final : public QObject {
    Q_OBJECT
public:
    using Clock = std::function<std::chrono::milliseconds()>;
    using Done = std::function<void(SyncReply<NextcloudLoginFlow::Credentials>)>;

    // `monotonic` gives the current instant of a clock that counts suspend; absent: the
    // system's boot clock.
    LoginFlowSession(NextcloudLoginFlow flow, std::shared_ptr<HTTPClient> client,
                     LoginBrowser &browser, Scheduler &scheduler, Clock monotonic = {},
                     QObject *parent = nullptr);
    ~LoginFlowSession() override;

    // Runs the login against the parsed server address; `done` is called once, on the main
    // thread, unless the session is destroyed first.
    void run(const QUrl &server, Done done);
    // Ends the attempt with a cancellation error.
    void cancel();

    bool isBrowserOpen() const { return m_browserOpen; }
    bool browserClosed() const { return m_browserClosed; }
    int pollCount() const { return m_pollCount; }

private:
    struct Shared;
    void poll();
    void finish(SyncReply<NextcloudLoginFlow::Credentials> reply);
    void fail(std::exception_ptr error);
    template <typename Work, typename Then> void exchange(Work work, Then then);

    NextcloudLoginFlow m_flow;
    std::shared_ptr<HTTPClient> m_client;
    LoginBrowser &m_browser;
    Scheduler &m_scheduler;
    Clock m_monotonic;
    std::shared_ptr<Shared> m_shared;
    Done m_done;
    NextcloudLoginFlow::Start m_start;
    std::chrono::milliseconds m_deadline{0};
    std::optional<Scheduler::Token> m_pause;
    bool m_browserOpen = false;
    bool m_browserClosed = false;
    bool m_finished = false;
    int m_pollCount = 0;
};

} // namespace brivalen
