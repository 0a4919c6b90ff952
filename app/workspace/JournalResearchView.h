#pragma once

#include "app/workspace/JournalResearchModel.h"
#include "app/workspace/JournalSourcePreview.h"

#include <QDialog>
#include <QPointer>

class QComboBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;

namespace brivalen {

// The sheet "Assistance locale": up to 20 chosen notes and memos analysed on this computer into
// an extractive summary, the passages answering a question or link proposals; the results open
// their sources, become a new note or become links through the presenter's actions.
class JournalResearchView : public QDialog {
    Q_OBJECT
public:
    JournalResearchView(AppEnvironment &environment, JournalResearchModel::Actions actions,
                        JournalSourcePreview::Services services, QWidget *parent = nullptr);

    JournalResearchModel &model() { return *m_model; }

private:
    void updateView();
    void fillSources();
    void fillResults();
    void updateSourceSheet();

    AppEnvironment &m_environment;
    JournalSourcePreview::Services m_services;
    JournalResearchModel *m_model;
    QComboBox *m_mode;
    QStackedWidget *m_pages;
    QLineEdit *m_question;
    QLineEdit *m_search;
    QWidget *m_sourceRows;
    QVBoxLayout *m_sourceLayout;
    QProgressBar *m_running;
    QWidget *m_results;
    QVBoxLayout *m_resultsLayout;
    QLabel *m_failure;
    QToolButton *m_run;
    QPointer<QDialog> m_sourceSheet;
    // The results shown are not those of the current output.
    bool m_resultsStale = true;
    bool m_updating = false;
};

} // namespace brivalen
