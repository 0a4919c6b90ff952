#include "app/shell/SessionEnd.h"

#include "app/shell/BrivalenApp.h"

#include <QEvent>
#include <QGuiApplication>
#include <QSessionManager>

#include <unistd.h>

namespace brivalen {

SessionEnd::SessionEnd(QGuiApplication &application, TerminationSignals &termination,
                       BrivalenApp &app)
    : QObject(&app)
    , m_application(application)
    , m_app(app)
{
    connect(&termination, &TerminationSignals::received, this, &SessionEnd::onSignal);
    connect(&application, &QGuiApplication::commitDataRequest, &app,
            [&app](QSessionManager &) { app.saveOpenScreens(); });
    connect(&app, &BrivalenApp::quitFinished, &application, &QCoreApplication::quit,
            Qt::QueuedConnection);
    application.installEventFilter(this);
}

SessionEnd::~SessionEnd()
{
    m_application.removeEventFilter(this);
}

void SessionEnd::onSignal(int signal)
{
    if (!m_app.isQuitting()) {
        m_app.quitForSession();
        return;
    }
    // Asked again while the quit waits for running work: the process ends as soon as what the
    // open screens held is written, without waiting for the rest.
    if (std::exchange(m_endingAtOnce, true))
        return;
    m_app.environment().journalWriters().whenIdle(this, [signal] { ::_exit(128 + signal); });
}

bool SessionEnd::eventFilter(QObject *watched, QEvent *event)
{
    // The event loop ends only once the quit has finished; an earlier request starts it.
    if (watched == &m_application && event->type() == QEvent::Quit &&
        !m_app.hasFinishedQuitting()) {
        m_app.quitForSession();
        return true;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace brivalen
