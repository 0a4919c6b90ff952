#pragma once

#include "app/workspace/JournalKnowledgeEditorModel.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QLabel;
class QLineEdit;
class QPushButton;

namespace brivalen {

// The sheet "Propriétés de la note": status, project and favourite flags, source address, due
// and review dates of a note's knowledge record, edited on a copy handed back on "Enregistrer".
class JournalKnowledgeEditor : public QDialog {
    Q_OBJECT
public:
    JournalKnowledgeEditor(JournalKnowledge value,
                           std::function<void(const JournalKnowledge &)> onSave,
                           std::shared_ptr<const WallClock> clock, QWidget *parent = nullptr);

    JournalKnowledgeEditorModel &model() { return *m_model; }

private:
    void updateView();

    JournalKnowledgeEditorModel *m_model;
    QComboBox *m_status;
    QCheckBox *m_project;
    QCheckBox *m_favorite;
    QLineEdit *m_source;
    QCheckBox *m_due;
    QDateEdit *m_dueDate;
    QCheckBox *m_review;
    QDateEdit *m_reviewDate;
    QLabel *m_reviewedLabel;
    QLabel *m_reviewed;
    QPushButton *m_save;
    bool m_updating = false;
};

} // namespace brivalen
