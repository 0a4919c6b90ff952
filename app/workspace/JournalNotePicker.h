#pragma once

#include "app/workspace/JournalNotePickerModel.h"

#include <QDialog>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace brivalen {

// The sheet "Ouvrir une note": a search over the notes (and the voice memos, when the presenter
// takes them) and one row to choose; closes itself after a choice. Its title and button say what
// choosing does: open the note, or link it where the sheet was asked for.
class JournalNotePicker : public QDialog {
    Q_OBJECT
public:
    enum class Purpose { open, link };

    JournalNotePicker(AppEnvironment &environment, std::optional<QUuid> excluding,
                      JournalNotePickerModel::SelectMemo onSelectMemo,
                      JournalNotePickerModel::SelectNote onSelect, Purpose purpose,
                      QWidget *parent = nullptr);

    JournalNotePickerModel &model() { return *m_model; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void updateResults();
    void updateButtons();

    JournalNotePickerModel *m_model;
    QLineEdit *m_search;
    QListWidget *m_results;
    QPushButton *m_open;
    // What each row of the list stands for.
    QList<JournalNotePickerModel::Pick> m_picks;
    bool m_updating = false;
};

} // namespace brivalen
