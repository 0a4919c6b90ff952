/*
 * Blocks in a modal message box until the user or a termination signal closes it, then gives the
 * failing exit status 1.
 */
#include "app/shell/StartupRefusal.h"

#include "platform/shell/TerminationSignals.h"

#include <QMessageBox>

namespace brivalen {

int refuseStart(const QString &text, TerminationSignals &termination)
{
    QMessageBox box(QMessageBox::Critical, QStringLiteral("Brivalen"), text, QMessageBox::Ok);
    QObject::connect(&termination, &TerminationSignals::received, &box, &QMessageBox::reject);
    box.exec();
    return 1;
}

} // namespace brivalen
