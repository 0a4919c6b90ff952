#pragma once

#include "app/workspace/JournalSavedViewEditorModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QWidget;

namespace brivalen {

// The sheet "Vue enregistrée": the title and rule of a saved view, handed to the presenter's save
// action; closes when the save succeeds, keeps everything with a warning when it fails, and cannot
// be closed while it saves.
class JournalSavedViewEditor : public QDialog {
    Q_OBJECT
public:
    JournalSavedViewEditor(QString title, JournalSavedView rule,
                           JournalSavedViewEditorModel::SaveAction onSave,
                           QStringList knownCollections, QWidget *parent = nullptr);

    JournalSavedViewEditorModel &model() { return *m_model; }

public Q_SLOTS:
    void reject() override;

private:
    void updateView();
    void ruleEdited();

    JournalSavedViewEditorModel *m_model;
    QWidget *m_form;
    QLineEdit *m_title;
    QLineEdit *m_query;
    QComboBox *m_status;
    QLineEdit *m_tag;
    QComboBox *m_collection;
    QComboBox *m_period;
    QCheckBox *m_audioOnly;
    QCheckBox *m_projects;
    QCheckBox *m_unlinked;
    QLabel *m_failure;
    QPushButton *m_cancel;
    QPushButton *m_save;
    bool m_updating = false;
};

} // namespace brivalen
