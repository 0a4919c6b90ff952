#pragma once

#include "app/transfer/ExportModel.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QProgressBar;
class QPushButton;
class QVBoxLayout;

namespace brivalen {

class SettingsForm;
class SharingService;

// The sheet "Exporter le coffre": what an export would copy and how large it would be, the
// plain-text warning, the folder choice and start, the progress with a stop button, and the
// report, a failure or a stop notice. Everything it shows is the model's; closing it never stops
// an export.
class ExportView : public QDialog {
    Q_OBJECT
public:
    // Asks the user for the folder to export into; empty when cancelled.
    using FolderChooser = std::function<QString(QWidget *parent)>;

    ExportView(ExportModel &model, FolderChooser chooseFolder, SharingService *sharing,
               QWidget *parent = nullptr);

    // The vault counted, at least one memo or journal file, and no export running or finished.
    bool canExport() const;
    // The shown title of a memo that failed: its title, else its identifier.
    QString failureTitle(const MemoID &id) const;
    static QString failureReasonText(const VaultExporter::FailureReason &reason);
    // The folder chooser of the platform: one folder, new folders allowed.
    static QString chooseFolderWithDialog(QWidget *parent);

private:
    void rebuild();
    void updateProgress();
    void chooseAndStart();
    void buildExporting(SettingsForm *form);
    void buildFinished(SettingsForm *form);
    void buildInventory(SettingsForm *form);

    QPointer<ExportModel> m_model;
    FolderChooser m_chooseFolder;
    SharingService *m_sharing;
    ExportModel::Phase::Kind m_shownKind;
    QVBoxLayout *m_layout;
    SettingsForm *m_form = nullptr;
    QProgressBar *m_progress = nullptr;
    QPushButton *m_close;
    QPushButton *m_start;
};

} // namespace brivalen
