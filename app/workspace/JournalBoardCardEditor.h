#pragma once

#include "core/journal/JournalKnowledge.h"
#include "core/notes/JournalSummary.h"
#include "core/notes/JournalVoiceIndex.h"

#include <QDialog>
#include <QPointer>

#include <functional>

class QComboBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace brivalen {

class AppEnvironment;

// The sheet "Post-it": a card's text, colour and link to a note or a voice memo, edited on a copy
// handed to the board only on "Enregistrer".
class JournalBoardCardEditor : public QDialog {
    Q_OBJECT
public:
    static constexpr qsizetype maximumTextBytes = 4096;

    JournalBoardCardEditor(JournalBoard::Card card,
                           std::function<void(const JournalBoard::Card &)> onSave,
                           AppEnvironment &environment, QWidget *parent = nullptr);

    const JournalBoard::Card &card() const { return m_card; }
    // A text of at most 4096 UTF-8 bytes that is not blank, or any text with a link.
    static bool canSave(const JournalBoard::Card &card);
    // The title of what the card links to; none when it cannot be found.
    std::optional<QString> linkedTitle() const;
    void selectNote(const JournalSummary &note);
    void selectMemo(const JournalVoiceSummary &memo);
    void unlink();
    // The note picker, while it is shown.
    QDialog *notePicker() const { return m_picker; }

private:
    void updateView();
    void chooseNote();

    JournalBoard::Card m_card;
    std::function<void(const JournalBoard::Card &)> m_onSave;
    AppEnvironment &m_environment;
    QPlainTextEdit *m_text;
    QComboBox *m_color;
    QWidget *m_linkRow;
    QLabel *m_linkTitle;
    QPushButton *m_save;
    QPointer<QDialog> m_picker;
    bool m_updating = false;
};

} // namespace brivalen
