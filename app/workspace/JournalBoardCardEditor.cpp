/*
 * Edits a private copy of a card, m_card, which the widgets and the note picker write to. After a
 * change of text or link, updateView() brings the field, the link row and the save button back in
 * line with that copy. Saving passes the copy to the callback and then closes the dialog;
 * cancelling drops it. Changes in the environment's notes and memos run updateView() too, because
 * the linked title is looked up there and not stored in the card.
 */
#include "app/workspace/JournalBoardCardEditor.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/services/AppEnvironment.h"
#include "app/workspace/JournalKnowledgeSheet.h"
#include "app/workspace/JournalNotePicker.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// A free function has no tr() of its own, so the translation context is named by hand. A value
// outside the enumeration gives an empty name.
QString cardColorLabel(JournalBoard::Color color)
{
    switch (color) {
    case JournalBoard::Color::yellow:
        return QCoreApplication::translate("JournalBoardCardEditor", "Jaune");
    case JournalBoard::Color::pink:
        return QCoreApplication::translate("JournalBoardCardEditor", "Rose");
    case JournalBoard::Color::blue:
        return QCoreApplication::translate("JournalBoardCardEditor", "Bleu");
    case JournalBoard::Color::green:
        return QCoreApplication::translate("JournalBoardCardEditor", "Vert");
    case JournalBoard::Color::violet:
        return QCoreApplication::translate("JournalBoardCardEditor", "Violet");
    }
    return {};
}

} // namespace

JournalBoardCardEditor::JournalBoardCardEditor(
    JournalBoard::Card card, std::function<void(const JournalBoard::Card &)> onSave,
    AppEnvironment &environment, QWidget *parent)
    : QDialog(parent)
    , m_card(std::move(card))
    , m_onSave(std::move(onSave))
    , m_environment(environment)
    , m_text(new QPlainTextEdit(this))
    , m_color(new QComboBox(this))
{
    JournalKnowledgeSheet::prepare(this, QString(), QStringLiteral("journal.board.editor"));
    m_text->setObjectName(QStringLiteral("journal.board.card.text"));
    m_text->setMinimumHeight(100);
    m_text->setPlainText(m_card.text);
    m_color->setObjectName(QStringLiteral("journal.board.card.color"));
    // The items start without a name and carry the colour's value as data; the names come with the
    // language, further down.
    for (JournalBoard::Color color : JournalBoard::allColors())
        m_color->addItem(QString(), int(color));
    // Found by value and not by position, so the order of the colours in the list does not matter.
    m_color->setCurrentIndex(m_color->findData(int(m_card.color)));
    auto *link =
        new QPushButton(symbolIcon(QStringLiteral("link"), JournalColor::accent), QString(), this);
    link->setObjectName(QStringLiteral("journal.board.card.link"));
    // Push buttons in a dialog are auto-default unless told otherwise, and Return could then press
    // this one.
    link->setAutoDefault(false);
    m_linkRow = new QWidget(this);
    auto *linkLayout = new QHBoxLayout(m_linkRow);
    linkLayout->setContentsMargins(0, 0, 0, 0);
    m_linkTitle = new QLabel(m_linkRow);
    m_linkTitle->setObjectName(QStringLiteral("journal.board.card.linkedTitle"));
    m_linkTitle->setTextFormat(Qt::PlainText);
    auto *unlinkButton = new QPushButton(m_linkRow);
    unlinkButton->setObjectName(QStringLiteral("journal.board.card.unlink"));
    unlinkButton->setAutoDefault(false);
    linkLayout->addWidget(m_linkTitle, 1);
    linkLayout->addWidget(unlinkButton);

    auto *form = new QFormLayout;
    form->addRow(m_text);
    auto *colorLabel = new QLabel(this);
    form->addRow(colorLabel, m_color);
    form->addRow(link);
    form->addRow(m_linkRow);

    auto *buttons = new QDialogButtonBox(this);
    QPushButton *cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("journal.board.card.cancel"));
    cancel->setAutoDefault(false);
    m_save = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("journal.board.card.save"));
    m_save->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // While updateView() writes to the field, the signal is its own echo and must not start
    // another round.
    connect(m_text, &QPlainTextEdit::textChanged, this, [this] {
        if (m_updating)
            return;
        m_card.text = m_text->toPlainText();
        updateView();
    });
    // The activated signal comes only from a choice by the user, so selecting the card's colour in
    // code writes nothing back. The colour affects neither the link row nor the right to save,
    // hence no updateView().
    connect(m_color, &QComboBox::activated, this, [this](int index) {
        m_card.color = JournalBoard::Color(m_color->itemData(index).toInt());
    });
    connect(link, &QPushButton::clicked, this, &JournalBoardCardEditor::chooseNote);
    connect(unlinkButton, &QPushButton::clicked, this, &JournalBoardCardEditor::unlink);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
    // The rule is tested again at the moment of saving. The callback runs before accept(), so the
    // card is handed over before the dialog reports that it has finished.
    connect(m_save, &QPushButton::clicked, this, [this] {
        if (!canSave(m_card))
            return;
        if (m_onSave)
            m_onSave(m_card);
        accept();
    });
    // A memo or note that is renamed, found or lost while the sheet is open changes the title
    // shown for the link.
    connect(&m_environment, &AppEnvironment::voiceIndexChanged, this,
            &JournalBoardCardEditor::updateView);
    connect(&m_environment, &AppEnvironment::knowledgeSearchRevisionChanged, this,
            &JournalBoardCardEditor::updateView);
    // Every text, the colours' names included, in the language in force.
    followLanguage(this, [=, this] {
        setWindowTitle(tr("Post-it"));
        m_text->setAccessibleName(tr("Texte"));
        for (int index = 0; index < m_color->count(); ++index)
            m_color->setItemText(
                index, cardColorLabel(JournalBoard::Color(m_color->itemData(index).toInt())));
        link->setText(tr("Lier une note"));
        unlinkButton->setText(tr("Retirer le lien"));
        colorLabel->setText(tr("Couleur"));
        cancel->setText(tr("Annuler"));
        m_save->setText(tr("Enregistrer"));
        updateView();
    });
}

// Counts UTF-8 bytes, not characters: 2048 letters "é" take 4096 bytes and pass, one more makes
// 4098 and fails. The size is tested first, so a link excuses a blank text but not one that is too
// long.
bool JournalBoardCardEditor::canSave(const JournalBoard::Card &card)
{
    if (card.text.toUtf8().size() > maximumTextBytes)
        return false;
    return !card.text.trimmed().isEmpty() || card.linkedContent().has_value();
}

// Searches the memos or the notes one by one for the linked identifier. It runs with each
// updateView(), so also at each change of the text.
std::optional<QString> JournalBoardCardEditor::linkedTitle() const
{
    const std::optional<JournalLinkedContent> link = m_card.linkedContent();
    if (!link)
        return std::nullopt;
    if (link->kind == JournalLinkedContent::Kind::memo) {
        for (const JournalVoiceSummary &memo : m_environment.voiceIndex().memos())
            if (memo.id().rawValue() == link->memo.rawValue())
                return memo.title();
        return std::nullopt;
    }
    for (const JournalSummary &note : m_environment.searchNotes(QString()))
        if (note.file.id == link->note)
            return note.title();
    return std::nullopt;
}

void JournalBoardCardEditor::selectNote(const JournalSummary &note)
{
    // A card links to one thing at a time, so choosing a note drops the memo.
    m_card.memo.reset();
    m_card.note = note.file.id;
    // The title only fills a text that is empty; words already typed, even mere spaces, are kept.
    if (m_card.text.isEmpty())
        m_card.text = note.title();
    updateView();
}

void JournalBoardCardEditor::selectMemo(const JournalVoiceSummary &memo)
{
    m_card.note.reset();
    m_card.memo = memo.id();
    if (m_card.text.isEmpty())
        m_card.text = memo.title();
    updateView();
}

void JournalBoardCardEditor::unlink()
{
    // The text stays, including a title filled in by the link. A card whose text is blank can no
    // longer be saved once the link is gone.
    m_card.note.reset();
    m_card.memo.reset();
    updateView();
}

void JournalBoardCardEditor::chooseNote()
{
    // The guarded pointer becomes null when the picker is deleted, which lets the next click open
    // a new one.
    if (m_picker)
        return;
    // The callbacks use this editor; the picker is its child and so cannot outlive it.
    auto *picker = new JournalNotePicker(
        m_environment, std::nullopt, [this](const JournalVoiceSummary &memo) { selectMemo(memo); },
        [this](const JournalSummary &note) { selectNote(note); }, JournalNotePicker::Purpose::link,
        this);
    picker->setAttribute(Qt::WA_DeleteOnClose);
    m_picker = picker;
    picker->open();
}

void JournalBoardCardEditor::updateView()
{
    // setPlainText() emits textChanged at once, inside this call; the flag makes the handler
    // return early.
    m_updating = true;
    // Only a text changed from outside the field is written back, so the cursor stays put.
    if (m_text->toPlainText() != m_card.text)
        m_text->setPlainText(m_card.text);
    m_updating = false;
    m_linkRow->setVisible(m_card.linkedContent().has_value());
    // A link whose target is not found still shows its row, with a dash, so that it can be
    // removed.
    m_linkTitle->setText(linkedTitle().value_or(QStringLiteral("—")));
    m_save->setEnabled(canSave(m_card));
}

} // namespace brivalen
