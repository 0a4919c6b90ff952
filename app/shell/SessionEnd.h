#pragma once

#include "platform/shell/TerminationSignals.h"

#include <QObject>

class QGuiApplication;

namespace brivalen {

class BrivalenApp;

// Ties the process's end to the application's way out: SIGTERM, SIGINT and SIGHUP, and any
// request to end the event loop that does not come from that way out (the desktop session
// ending it, the last window's close), quit through BrivalenApp::quitForSession; the session
// manager's request to save saves the open screens; the event loop ends once the quit has
// finished. Lives as long as the event loop runs. The signals are those taken since the start of
// the process: one that came while the application was being built is served once the loop runs.
// A second SIGTERM or SIGINT while the quit waits for running work ends the process once the
// writes of the open screens are made (status 128 + the signal's number); what the runs left is
// taken up at the next launch.
class SessionEnd : public QObject {
    Q_OBJECT
public:
    SessionEnd(QGuiApplication &application, TerminationSignals &termination, BrivalenApp &app);
    ~SessionEnd() override;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void onSignal(int signal);

    QGuiApplication &m_application;
    BrivalenApp &m_app;
    bool m_endingAtOnce = false;
};

} // namespace brivalen
