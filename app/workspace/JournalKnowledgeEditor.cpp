/*
 * Edits one note's properties in a dialog whose widgets hold no state of their own: the model, a
 * child of the dialog, keeps the working value. A user's action goes to the model, whose changed
 * signal brings updateView, which writes the value back into the widgets. Since that writing also
 * fires widget signals, m_updating is raised meanwhile so that they don't reach the model as
 * edits. Saving goes through the model too, and the dialog is accepted when the model asks to be
 * dismissed.
 */
#include "app/workspace/JournalKnowledgeEditor.h"

#include "app/kit/FollowLanguage.h"
#include "app/services/AppLanguageState.h"
#include "app/workspace/JournalKnowledgeSheet.h"
#include "core/foundation/WallClock.h"
#include "core/knowledge/JournalKnowledgeForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// The chosen day at the time of day the date had.
QDateTime editorWithDay(const QDateTime &date, const QDate &day)
{
    // The picked day is a local one, so the swap is made in local time and the result goes back to
    // UTC. At UTC+2, 23:30 UTC on the 10th is 01:30 local on the 11th; picking the 15th gives
    // 01:30 local on the 15th, stored as 23:30 UTC on the 14th.
    QDateTime local = date.toLocalTime();
    local.setDate(day);
    return local.toUTC();
}

} // namespace

JournalKnowledgeEditor::JournalKnowledgeEditor(JournalKnowledge value,
                                               std::function<void(const JournalKnowledge &)> onSave,
                                               std::shared_ptr<const WallClock> clock,
                                               QWidget *parent)
    : QDialog(parent)
    , m_model(new JournalKnowledgeEditorModel(std::move(value), std::move(onSave), clock, this))
    , m_status(new QComboBox(this))
    , m_project(new QCheckBox(this))
    , m_favorite(new QCheckBox(this))
    , m_source(new QLineEdit(this))
    , m_due(new QCheckBox(this))
    , m_dueDate(new QDateEdit(this))
    , m_review(new QCheckBox(this))
    , m_reviewDate(new QDateEdit(this))
    , m_reviewedLabel(new QLabel(this))
    , m_reviewed(new QLabel(this))
{
    JournalKnowledgeSheet::prepare(this, QString(), QStringLiteral("journal.knowledge.properties"));
    m_status->setObjectName(QStringLiteral("journal.properties.status"));
    m_project->setObjectName(QStringLiteral("journal.properties.project"));
    m_favorite->setObjectName(QStringLiteral("journal.properties.favorite"));
    m_source->setObjectName(QStringLiteral("journal.properties.source"));
    m_due->setObjectName(QStringLiteral("journal.properties.due"));
    m_dueDate->setObjectName(QStringLiteral("journal.properties.dueDate"));
    m_review->setObjectName(QStringLiteral("journal.properties.review"));
    m_reviewDate->setObjectName(QStringLiteral("journal.properties.reviewDate"));
    m_reviewed->setObjectName(QStringLiteral("journal.properties.reviewed"));
    for (QDateEdit *date : {m_dueDate, m_reviewDate})
        date->setCalendarPopup(true);
    auto *markReviewed = new QPushButton(this);
    markReviewed->setObjectName(QStringLiteral("journal.properties.markReviewed"));
    // Push buttons in a QDialog are auto-default, so without this Return pressed in the source
    // field could click this one.
    markReviewed->setAutoDefault(false);

    auto *form = new QFormLayout;
    auto *statusLabel = new QLabel(this);
    auto *sourceLabel = new QLabel(this);
    form->addRow(statusLabel, m_status);
    form->addRow(m_project);
    form->addRow(m_favorite);
    form->addRow(sourceLabel, m_source);
    form->addRow(m_due);
    // The empty label keeps the date in the field column, under its check box, whose own row spans
    // both columns.
    form->addRow(QString(), m_dueDate);
    form->addRow(m_review);
    form->addRow(QString(), m_reviewDate);
    form->addRow(markReviewed);
    form->addRow(m_reviewedLabel, m_reviewed);

    auto *buttons = new QDialogButtonBox(this);
    // Cancelling rejects the dialog without calling the model's save, so the working value is
    // dropped with the model.
    buttons->addButton(cancelButton([this] { reject(); }, buttons), QDialogButtonBox::RejectRole);
    m_save = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("journal.properties.save"));
    m_save->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // QComboBox emits activated for a user's choice and not for a selection made in code, so this
    // handler needs no m_updating test.
    connect(m_status, &QComboBox::activated, m_model,
            [this] { m_model->setStatus(JournalKnowledgeSheet::chosenStatus(m_status)); });
    // Unlike activated, toggled also fires when updateView calls setChecked, hence the test here
    // and in the other check boxes.
    connect(m_project, &QCheckBox::toggled, m_model, [this](bool on) {
        if (!m_updating)
            m_model->setProject(on);
    });
    connect(m_favorite, &QCheckBox::toggled, m_model, [this](bool on) {
        if (!m_updating)
            m_model->setFavorite(on);
    });
    // textEdited stays silent on setText, so the field can be wired straight to the model.
    connect(m_source, &QLineEdit::textEdited, m_model, &JournalKnowledgeEditorModel::setSource);
    connect(m_due, &QCheckBox::toggled, m_model, [this](bool on) {
        if (!m_updating)
            m_model->setDueDateEnabled(on);
    });
    connect(m_review, &QCheckBox::toggled, m_model, [this](bool on) {
        if (!m_updating)
            m_model->setReviewDateEnabled(on);
    });
    // dateChanged fires on setDate too. The test on dueAt also protects the dereference: with no
    // due date there is no time of day to keep.
    connect(m_dueDate, &QDateEdit::dateChanged, m_model, [this](const QDate &day) {
        if (!m_updating && m_model->value().dueAt)
            m_model->setDueAt(editorWithDay(*m_model->value().dueAt, day));
    });
    connect(m_reviewDate, &QDateEdit::dateChanged, m_model, [this](const QDate &day) {
        if (!m_updating && m_model->value().reviewAt)
            m_model->setReviewAt(editorWithDay(*m_model->value().reviewAt, day));
    });
    connect(markReviewed, &QPushButton::clicked, m_model,
            &JournalKnowledgeEditorModel::markReviewed);
    connect(m_save, &QPushButton::clicked, m_model, &JournalKnowledgeEditorModel::save);
    connect(m_model, &JournalKnowledgeEditorModel::changed, this,
            &JournalKnowledgeEditor::updateView);
    // Clicking save doesn't close the dialog by itself; it stays open until the model emits this.
    connect(m_model, &JournalKnowledgeEditorModel::dismissRequested, this, &QDialog::accept);
    // Every text, the statuses and the review's date included, in the language in force.
    followLanguage(this, [this, markReviewed, statusLabel, sourceLabel] {
        setWindowTitle(tr("Propriétés de la note"));
        m_project->setText(tr("Projet"));
        m_favorite->setText(tr("Favori"));
        m_due->setText(tr("Échéance"));
        m_review->setText(tr("À revoir le"));
        m_reviewedLabel->setText(tr("Dernière revue"));
        m_dueDate->setAccessibleName(tr("Échéance"));
        m_reviewDate->setAccessibleName(tr("À revoir le"));
        markReviewed->setText(tr("Marquer comme revu"));
        statusLabel->setText(tr("Statut"));
        sourceLabel->setText(tr("Adresse de la source"));
        m_save->setText(tr("Enregistrer"));
        m_updating = true;
        JournalKnowledgeSheet::fillStatusOptions(m_status, tr("Aucun"));
        m_updating = false;
        // Comes after the options are filled, to select the stored status among them. It must also
        // stay outside the guarded lines: m_updating is a plain flag, not a counter, and
        // updateView lowers it on return.
        updateView();
    });
}

// Safe to repeat at any time, as it reads from the model alone. The source is rewritten only when
// it differs, because setText moves the cursor to the end and would disturb typing in the middle
// of the text.
void JournalKnowledgeEditor::updateView()
{
    m_updating = true;
    const JournalKnowledge &value = m_model->value();
    JournalKnowledgeSheet::selectStatus(m_status, value.status);
    // An unset flag shows as unchecked, just like a stored false.
    m_project->setChecked(value.isProject.value_or(false));
    m_favorite->setChecked(value.favorite.value_or(false));
    // The field shows what is stored: trimmed at each keystroke.
    if (m_source->text() != value.source.value_or(QString()))
        m_source->setText(value.source.value_or(QString()));
    // The box is checked exactly when a date is stored. Without one the date field is hidden and
    // keeps its last day, which does no harm since its handler ignores changes while dueAt is
    // empty.
    m_due->setChecked(value.dueAt.has_value());
    m_dueDate->setVisible(value.dueAt.has_value());
    if (value.dueAt)
        m_dueDate->setDate(value.dueAt->toLocalTime().date());
    m_review->setChecked(value.reviewAt.has_value());
    m_reviewDate->setVisible(value.reviewAt.has_value());
    if (value.reviewAt)
        m_reviewDate->setDate(value.reviewAt->toLocalTime().date());
    // Label and value are hidden together, so a note never reviewed leaves no lone label.
    m_reviewedLabel->setVisible(value.reviewedAt.has_value());
    m_reviewed->setVisible(value.reviewedAt.has_value());
    if (value.reviewedAt)
        m_reviewed->setText(JournalKnowledgeForms::abbreviatedDate(*value.reviewedAt, appLocale()));
    // Re-evaluated after each change, so saving becomes possible again as soon as the model
    // accepts the source.
    m_save->setEnabled(m_model->sourceIsValid());
    m_updating = false;
}

} // namespace brivalen
