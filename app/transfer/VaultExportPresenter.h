#pragma once

#include "app/transfer/ExportView.h"

#include <QObject>
#include <QPointer>

#include <memory>

class QWidget;

namespace brivalen {

class AppEnvironment;
class SharingService;
class VaultIdentity;

// The library window's side of the vault export: a new model for each request, except while an
// export runs, when the sheet opens again on the running one; the model is kept until its export
// ends or everything is erased.
class VaultExportPresenter : public QObject {
    Q_OBJECT
public:
    VaultExportPresenter(AppEnvironment &environment, VaultIdentity *vault, SharingService *sharing,
                         QObject *parent = nullptr);
    ~VaultExportPresenter() override;

    // Opens the sheet over the window.
    ExportView *present(QWidget *window);
    // Forgets the kept model (its export, if any, stops).
    void drop();

    ExportModel *model() const { return m_model.get(); }
    ExportView *view() const { return m_view; }
    // The folder chooser the sheets use; the platform's dialog by default.
    void setFolderChooser(ExportView::FolderChooser chooser) { m_chooser = std::move(chooser); }

private:
    AppEnvironment &m_environment;
    VaultIdentity *m_vault;
    SharingService *m_sharing;
    ExportView::FolderChooser m_chooser;
    std::unique_ptr<ExportModel> m_model;
    QPointer<ExportView> m_view;
};

} // namespace brivalen
