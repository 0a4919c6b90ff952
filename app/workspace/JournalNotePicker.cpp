/*
 * Shows a search field, a result list and an open button, and leaves the query, the selection and
 * the lookup to the model. Typing sets the model's query and a row change sets its selection; both
 * come back through the model's changed signal, on which the list is rebuilt from scratch. Rows
 * are matched to picks by position, so the list and m_picks have to be filled together. A choice
 * ends in the model's openSelection, whose dismissRequested accepts the dialog.
 */
#include "app/workspace/JournalNotePicker.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/SymbolIcon.h"
#include "app/workspace/JournalKnowledgeRowDelegate.h"
#include "app/workspace/JournalKnowledgeSheet.h"

#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>
#include <algorithm>

namespace brivalen {

JournalNotePicker::JournalNotePicker(AppEnvironment &environment, std::optional<QUuid> excluding,
                                     JournalNotePickerModel::SelectMemo onSelectMemo,
                                     JournalNotePickerModel::SelectNote onSelect, Purpose purpose,
                                     QWidget *parent)
    : QDialog(parent)
    , m_model(new JournalNotePickerModel(environment, std::move(excluding), std::move(onSelectMemo),
                                         std::move(onSelect), this))
    , m_search(new QLineEdit(this))
    , m_results(new QListWidget(this))
{
    const bool link = purpose == Purpose::link;
    JournalKnowledgeSheet::prepare(this, QString(), QStringLiteral("journal.knowledge.picker"));
    m_search->setObjectName(QStringLiteral("journal.knowledge.search"));
    m_search->setClearButtonEnabled(true);
    m_search->installEventFilter(this);
    m_results->setObjectName(QStringLiteral("journal.knowledge.results"));
    m_results->setItemDelegate(new JournalKnowledgeRowDelegate(m_results));
    m_results->setUniformItemSizes(false);
    m_results->installEventFilter(this);

    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(cancelButton([this] { reject(); }, buttons), QDialogButtonBox::RejectRole);
    m_open = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    // The callback writes to m_open, so the button has to exist before the callback is registered.
    followLanguage(this, [this, link] {
        setWindowTitle(link ? tr("Lier une note") : tr("Ouvrir une note"));
        m_search->setPlaceholderText(tr("Rechercher dans les notes"));
        m_open->setText(link ? tr("Lier") : tr("Ouvrir"));
    });
    m_open->setObjectName(QStringLiteral("journal.knowledge.open"));
    m_open->setDefault(true);
    connect(m_open, &QPushButton::clicked, m_model, &JournalNotePickerModel::openSelection);

    auto *layout = new QVBoxLayout(this);
    // No side margins here, so the list reaches both edges, while the nested layouts inset the
    // field and the buttons by 16. The gap under the buttons is 12: these 12 plus 0 from the
    // bottom layout.
    layout->setContentsMargins(0, 0, 0, 12);
    layout->setSpacing(0);
    auto *field = new QVBoxLayout;
    field->setContentsMargins(16, 12, 16, 12);
    field->addWidget(m_search);
    layout->addLayout(field);
    layout->addWidget(m_results, 1);
    auto *bottom = new QVBoxLayout;
    bottom->setContentsMargins(16, 12, 16, 0);
    bottom->addWidget(buttons);
    layout->addLayout(bottom);

    connect(m_search, &QLineEdit::textChanged, m_model, &JournalNotePickerModel::setQuery);
    connect(m_search, &QLineEdit::returnPressed, m_model, &JournalNotePickerModel::openSelection);
    // Setting the selection emits changed, which rebuilds the list before this handler returns.
    // Clearing and refilling also move the current item, so without m_updating the rebuild would
    // write selections back and start itself again.
    connect(m_results, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        const int row = m_results->row(item);
        if (m_updating || !item || row < 0 || row >= m_picks.size())
            return;
        m_model->setSelection(m_picks[row]);
    });
    connect(m_results, &QListWidget::itemDoubleClicked, m_model,
            &JournalNotePickerModel::openSelection);
    connect(m_model, &JournalNotePickerModel::changed, this, &JournalNotePicker::updateResults);
    connect(m_model, &JournalNotePickerModel::dismissRequested, this, &QDialog::accept);
    // The model signals changes only, so the first fill is made by hand.
    updateResults();
}

void JournalNotePicker::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    m_search->setFocus();
}

bool JournalNotePicker::eventFilter(QObject *watched, QEvent *event)
{
    // Watches two widgets: Enter in the list opens the selection, and Up or Down in the search
    // field moves the current row while the keyboard focus stays in the field.
    if (event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (watched == m_results && enter) {
            m_model->openSelection();
            return true;
        }
        // The arrows of the search field move through the results.
        if (watched == m_search && (key->key() == Qt::Key_Down || key->key() == Qt::Key_Up) &&
            m_results->count() > 0) {
            // With no current row this is -1, and either arrow then lands on row 0: min(-1 + 1,
            // count - 1) or max(-1 - 1, 0). At the ends the row stays put: with 3 rows, Down on
            // row 2 gives min(3, 2) = 2.
            const int row = m_results->currentRow();
            const int next = key->key() == Qt::Key_Down ? std::min(row + 1, m_results->count() - 1)
                                                        : std::max(row - 1, 0);
            m_results->setCurrentRow(next);
            return true;
        }
    }
    return QDialog::eventFilter(watched, event);
}

// Reads memos, notes and selection anew from the model. The memos go first, so with 2 memos the
// first note is row 2 in the list and entry 2 in m_picks.
void JournalNotePicker::updateResults()
{
    m_updating = true;
    m_results->clear();
    m_picks.clear();
    const QColor secondary = journalColor(JournalColor::secondaryText);
    for (const JournalVoiceSummary &memo : m_model->memoResults()) {
        auto *item = new QListWidgetItem(symbolIcon(QStringLiteral("waveform"), secondary),
                                         memo.title(), m_results);
        m_picks.append(JournalNotePickerModel::Pick::memo(memo.id()));
        item->setData(Qt::AccessibleTextRole, memo.title());
    }
    for (const JournalSummary &note : m_model->noteResults()) {
        auto *item = new QListWidgetItem(note.title(), m_results);
        m_picks.append(JournalNotePickerModel::Pick::note(note.file));
        if (const std::optional<QString> detail = m_model->detailLine(note))
            item->setData(JournalKnowledgeRowDelegate::detailRole, *detail);
    }
    // The rebuild dropped the current row, so it is looked up again by value. A selection that the
    // present query filters out gives -1: no row is marked, but the model still holds the pick.
    if (const auto &selection = m_model->selection()) {
        const qsizetype row = m_picks.indexOf(*selection);
        if (row >= 0)
            m_results->setCurrentRow(int(row));
    }
    m_updating = false;
    // Whether something can be opened depends on the results as well as on the selection, so the
    // button is refreshed with each rebuild.
    updateButtons();
}

void JournalNotePicker::updateButtons()
{
    m_open->setEnabled(m_model->canOpen());
}

} // namespace brivalen
