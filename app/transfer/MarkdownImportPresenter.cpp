/*
 * Reuses one import session across sheets: present() makes a new one unless the kept session is
 * still working or was interrupted.
 */
#include "app/transfer/MarkdownImportPresenter.h"

#include "app/services/AppEnvironment.h"

namespace brivalen {

MarkdownImportPresenter::MarkdownImportPresenter(MarkdownImportSession::Services services,
                                                 QObject *parent)
    : QObject(parent)
    , m_services(std::move(services))
{
    // m_session is a QPointer, so it turns null with the deletion and present() starts afresh.
    connect(m_services.environment, &AppEnvironment::erasedGenerationChanged, this, [this] {
        if (m_session && !m_session->isWorking())
            delete m_session.data();
    });
}

MarkdownImportView *MarkdownImportPresenter::present(const QList<QUuid> &folders,
                                                     std::function<void()> onImported,
                                                     QWidget *parent)
{
    // A reused session keeps its own folders and callback; the arguments are then ignored.
    if (!m_session || !(m_session->isWorking() || m_session->isInterrupted())) {
        delete m_session.data();
        m_session = new MarkdownImportSession(m_services, folders, std::move(onImported), this);
    }
    return new MarkdownImportView(*m_session, m_chooser, parent);
}

} // namespace brivalen
