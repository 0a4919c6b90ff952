#pragma once

#include <QString>

namespace brivalen {

class TerminationSignals;

// The box that says why the application cannot start, over no window. A logout, a shutdown or a
// signal (SIGTERM, SIGINT, SIGHUP) while it is shown closes it, and the start ends there.
// Returns the process's exit status.
int refuseStart(const QString &text, TerminationSignals &termination);

} // namespace brivalen
