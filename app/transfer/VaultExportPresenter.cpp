/*
 * Keeps the export model apart from the sheet that shows it: closing deletes the sheet alone, and
 * the model stays here for the next request.
 */
#include "app/transfer/VaultExportPresenter.h"

namespace brivalen {

VaultExportPresenter::VaultExportPresenter(AppEnvironment &environment, VaultIdentity *vault,
                                           SharingService *sharing, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_vault(vault)
    , m_sharing(sharing)
{
}

VaultExportPresenter::~VaultExportPresenter()
{
    // The sheet holds a reference to the model and may belong to a window that lives on, so it
    // goes before the model does.
    delete m_view.data();
}

ExportView *VaultExportPresenter::present(QWidget *window)
{
    if (m_view) {
        m_view->raise();
        m_view->activateWindow();
        return m_view;
    }
    if (!m_model || !m_model->isExporting())
        m_model = std::make_unique<ExportModel>(m_environment, m_vault);
    auto *view = new ExportView(*m_model, m_chooser, m_sharing, window);
    view->setAttribute(Qt::WA_DeleteOnClose);
    m_view = view;
    view->open();
    return view;
}

void VaultExportPresenter::drop()
{
    delete m_view.data();
    m_model.reset();
}

} // namespace brivalen
