/*
 * Drives one login as a chain of callbacks on the main thread. run() asks for the login page,
 * opens it and starts poll(), which schedules itself again until a reply or the deadline ends the
 * chain. Each HTTP request goes through exchange(), which blocks a worker thread and queues the
 * reply back. The endings pass through finish(), whose m_finished flag lets only the first one
 * through.
 */
#include "app/sync/LoginFlowSession.h"

#include "core/foundation/CancellationError.h"
#include "core/foundation/WorkPool.h"
#include "platform/shell/SuspendAwareClock.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QThreadPool>

namespace brivalen {

namespace {

std::chrono::milliseconds bootClock()
{
    return std::chrono::milliseconds(BootTimeClock().nowMilliseconds());
}

} // namespace

LoginFlowError::LoginFlowError(Case failureCase)
    : DescribedError("login flow failed")
    , m_case(failureCase)
{
}

QString LoginFlowError::description() const
{
    switch (m_case) {
    case Case::browserUnavailable:
        return QCoreApplication::translate("LoginFlowSession",
                                           "La page de connexion n'a pas pu s'ouvrir.");
    case Case::cancelled:
        return QCoreApplication::translate("LoginFlowSession", "Connexion annulée.");
    case Case::expired:
        return QCoreApplication::translate(
            "LoginFlowSession", "La demande de connexion a expiré. Recommencez depuis le début.");
    }
    return {};
}

// Held by the session and by its running exchanges, so a worker can still read the flag once the
// session is gone.
struct LoginFlowSession::Shared {
    std::atomic<bool> cancelled{false};
};

LoginFlowSession::LoginFlowSession(NextcloudLoginFlow flow, std::shared_ptr<HTTPClient> client,
                                   LoginBrowser &browser, Scheduler &scheduler, Clock monotonic,
                                   QObject *parent)
    : QObject(parent)
    , m_flow(std::move(flow))
    , m_client(std::move(client))
    , m_browser(browser)
    , m_scheduler(scheduler)
    , m_monotonic(monotonic ? std::move(monotonic) : Clock(bootClock))
    , m_shared(std::make_shared<Shared>())
{
}

LoginFlowSession::~LoginFlowSession()
{
    // Asks a running exchange to stop; its late reply then finds the guarded pointer null. m_done
    // isn't called.
    m_shared->cancelled = true;
    if (m_pause)
        m_scheduler.cancel(*m_pause);
    if (m_browserOpen)
        m_browser.close();
}

// Runs one blocking exchange on a worker thread and hands its reply, or its error, back to the
// main thread while the session still exists.
template <typename Work, typename Then> void LoginFlowSession::exchange(Work work, Then then)
{
    QPointer<LoginFlowSession> self(this);
    std::shared_ptr<HTTPClient> client = m_client;
    std::shared_ptr<Shared> shared = m_shared;
    // `work` runs on the worker and must not touch the session; `then` runs on the main thread,
    // once the session is known to exist and to be unfinished.
    workPool().start([self, client, shared, work, then] {
        std::optional<HTTPResponse> response;
        std::exception_ptr error;
        // An exception must not leave the pool's thread, so it travels back as a value.
        try {
            response = work(*client, [shared] { return shared->cancelled.load(); });
        } catch (...) {
            error = std::current_exception();
        }
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [self, response, error, then] {
                if (!self || self->m_finished)
                    return;
                if (error)
                    return self->fail(error);
                // What `then` throws, while parsing a reply for example, ends the login as a
                // failed request does.
                try {
                    then(*response);
                } catch (...) {
                    self->fail(std::current_exception());
                }
            },
            Qt::QueuedConnection);
    });
}

void LoginFlowSession::run(const QUrl &server, Done done)
{
    // Stored first, since an address that startRequest() rejects is reported through it before
    // run() returns.
    m_done = std::move(done);
    HTTPRequest start;
    try {
        start = m_flow.startRequest(server);
    } catch (...) {
        return fail(std::current_exception());
    }
    exchange([start](HTTPClient &client,
                     const CancellationCheck &cancelled) { return client.send(start, cancelled); },
             [this, server](const HTTPResponse &reply) {
                 // The login and poll addresses are checked here: https, on the server's host.
                 m_start = NextcloudLoginFlow::parseStart(reply, server);
                 // Cleared before open(), so that a close reported while the browser starts isn't
                 // lost.
                 m_browserClosed = false;
                 QPointer<LoginFlowSession> self(this);
                 if (!m_browser.open(m_start.loginURL, [self] {
                         if (self)
                             self->m_browserClosed = true;
                     }))
                     return fail(std::make_exception_ptr(
                         LoginFlowError(LoginFlowError::Case::browserUnavailable)));
                 m_browserOpen = true;
                 // The time runs from the opening of the page, not from the first request.
                 m_deadline =
                     m_monotonic() + std::chrono::milliseconds(NextcloudLoginFlow::timeout);
                 poll();
             });
}

void LoginFlowSession::poll()
{
    // The pause that led here has fired, so its token must not be cancelled later.
    m_pause.reset();
    // Checked only between requests: the reply to one sent just before the deadline still counts.
    if (m_monotonic() >= m_deadline)
        return fail(std::make_exception_ptr(LoginFlowError(LoginFlowError::Case::expired)));
    // Taken before the request goes out. A user may grant access and close the page while a
    // request is under way, and that request can still say pending; the next one, 3 s later,
    // brings the credentials. Only a pending reply to a request sent after the close means
    // cancelled.
    const bool closedBefore = m_browserClosed;
    const HTTPRequest request = m_flow.pollRequest(m_start);
    ++m_pollCount;
    exchange(
        [request](HTTPClient &client, const CancellationCheck &cancelled) {
            return client.send(request, cancelled);
        },
        [this, closedBefore](const HTTPResponse &reply) {
            const NextcloudLoginFlow::PollOutcome outcome = NextcloudLoginFlow::parsePoll(reply);
            switch (outcome.kind) {
            case NextcloudLoginFlow::PollOutcome::Kind::granted:
                finish({outcome.credentials, {}});
                return;
            case NextcloudLoginFlow::PollOutcome::Kind::expired:
                fail(std::make_exception_ptr(LoginFlowError(LoginFlowError::Case::expired)));
                return;
            case NextcloudLoginFlow::PollOutcome::Kind::pending:
                if (closedBefore) {
                    fail(std::make_exception_ptr(LoginFlowError(LoginFlowError::Case::cancelled)));
                    return;
                }
                m_pause = m_scheduler.schedule(
                    std::chrono::milliseconds(NextcloudLoginFlow::pollInterval), this,
                    [this] { poll(); });
                return;
            }
        });
}

void LoginFlowSession::cancel()
{
    if (m_finished)
        return;
    m_shared->cancelled = true;
    fail(std::make_exception_ptr(CancellationError()));
}

void LoginFlowSession::fail(std::exception_ptr error)
{
    finish({std::nullopt, std::move(error)});
}

void LoginFlowSession::finish(SyncReply<NextcloudLoginFlow::Credentials> reply)
{
    if (m_finished)
        return;
    // Set before the browser is closed and m_done runs, so a second ending set off by either does
    // nothing.
    m_finished = true;
    if (m_pause) {
        m_scheduler.cancel(*m_pause);
        m_pause.reset();
    }
    if (m_browserOpen) {
        m_browser.close();
        m_browserOpen = false;
    }
    // Last, so that the callback finds the pause gone and the browser marked closed.
    if (m_done)
        m_done(std::move(reply));
}

} // namespace brivalen
