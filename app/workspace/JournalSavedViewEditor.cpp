/*
 * Shows a saved view's title and rule in a form whose state lives in the model, not in the
 * widgets. An edit goes to a model setter, the model emits changed, and updateView writes the
 * model back into the fields and buttons. m_updating breaks the loop for widgets that also signal
 * changes made by code. The end of a save either closes the dialog or shows the warning.
 */
#include "app/workspace/JournalSavedViewEditor.h"

#include "app/kit/AppDisplay.h"
#include "app/kit/FollowLanguage.h"
#include "app/kit/TextLabels.h"
#include "app/workspace/JournalKnowledgeSheet.h"
#include "core/knowledge/JournalKnowledgeForms.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <limits>

namespace brivalen {

JournalSavedViewEditor::JournalSavedViewEditor(QString title, JournalSavedView rule,
                                               JournalSavedViewEditorModel::SaveAction onSave,
                                               QStringList knownCollections, QWidget *parent)
    : QDialog(parent)
    , m_model(new JournalSavedViewEditorModel(std::move(title), std::move(rule), std::move(onSave),
                                              std::move(knownCollections), this))
    , m_form(new QWidget(this))
    , m_title(new QLineEdit(m_form))
    , m_query(new QLineEdit(m_form))
    , m_status(new QComboBox(m_form))
    , m_tag(new QLineEdit(m_form))
    , m_collection(new QComboBox(m_form))
    , m_period(new QComboBox(m_form))
    , m_audioOnly(new QCheckBox(m_form))
    , m_projects(new QCheckBox(m_form))
    , m_unlinked(new QCheckBox(m_form))
    , m_failure(new QLabel(this))
{
    JournalKnowledgeSheet::prepare(this, QString(), QStringLiteral("journal.savedView.editor"));
    m_title->setObjectName(QStringLiteral("journal.savedView.title"));
    // A saved view's title can be a whole note: the field shows its lines side by side and keeps
    // every character of it.
    m_title->setMaxLength(std::numeric_limits<int>::max());
    m_query->setObjectName(QStringLiteral("journal.savedView.query"));
    m_status->setObjectName(QStringLiteral("journal.savedView.status"));
    m_tag->setObjectName(QStringLiteral("journal.savedView.tag"));
    m_collection->setObjectName(QStringLiteral("journal.savedView.collection"));
    m_period->setObjectName(QStringLiteral("journal.savedView.period"));
    m_audioOnly->setObjectName(QStringLiteral("journal.savedView.audioOnly"));
    m_projects->setObjectName(QStringLiteral("journal.savedView.projectsOnly"));
    m_unlinked->setObjectName(QStringLiteral("journal.savedView.unlinkedOnly"));
    m_failure->setObjectName(QStringLiteral("journal.savedView.failure"));
    m_failure->setWordWrap(true);
    m_failure->setTextFormat(Qt::PlainText);
    setJournalColor(m_failure, QPalette::WindowText, JournalColor::warning);

    auto *form = new QFormLayout(m_form);
    QList<QLabel *> labels;
    // The language callback pairs its names with these fields by index: label 0 is "Titre" for
    // m_title, label 5 is "Période" for m_period. A new field needs a name at the same place
    // there.
    for (QWidget *field : std::initializer_list<QWidget *>{m_title, m_query, m_status, m_tag,
                                                           m_collection, m_period}) {
        labels.append(new QLabel(m_form));
        form->addRow(labels.last(), field);
    }
    form->addRow(m_audioOnly);
    form->addRow(m_projects);
    form->addRow(m_unlinked);

    auto *buttons = new QDialogButtonBox(this);
    m_cancel = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    m_cancel->setObjectName(QStringLiteral("journal.savedView.cancel"));
    m_save = buttons->addButton(QString(), QDialogButtonBox::AcceptRole);
    m_save->setObjectName(QStringLiteral("journal.savedView.save"));
    m_save->setDefault(true);
    connect(m_cancel, &QPushButton::clicked, this, &JournalSavedViewEditor::reject);
    connect(m_save, &QPushButton::clicked, m_model, &JournalSavedViewEditorModel::save);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_form);
    layout->addWidget(m_failure);
    layout->addStretch(1);
    layout->addWidget(buttons);

    // textEdited and activated fire for the user's input only, not for setText or setCurrentIndex,
    // so updateView can fill these fields without calling back into the model.
    connect(m_title, &QLineEdit::textEdited, m_model, &JournalSavedViewEditorModel::setTitle);
    for (QLineEdit *field : {m_query, m_tag})
        connect(field, &QLineEdit::textEdited, this, &JournalSavedViewEditor::ruleEdited);
    for (QComboBox *box : {m_status, m_collection, m_period})
        connect(box, &QComboBox::activated, this, &JournalSavedViewEditor::ruleEdited);
    // toggled also fires when updateView calls setChecked, so the check boxes need the m_updating
    // test, in ruleEdited or in their lambda.
    connect(m_audioOnly, &QCheckBox::toggled, this, &JournalSavedViewEditor::ruleEdited);
    connect(m_projects, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating)
            m_model->setProjectsOnly(on);
    });
    connect(m_unlinked, &QCheckBox::toggled, this, [this](bool on) {
        if (!m_updating)
            m_model->setUnlinkedOnly(on);
    });
    connect(m_model, &JournalSavedViewEditorModel::changed, this,
            &JournalSavedViewEditor::updateView);
    // Connected to accept, since reject refuses while the model is saving, and the model still
    // counts as saving when it emits this signal.
    connect(m_model, &JournalSavedViewEditorModel::dismissRequested, this, &QDialog::accept);
    // Every text, the pickers' options included, in the language in force.
    followLanguage(this, [this, labels] {
        setWindowTitle(tr("Vue enregistrée"));
        const QStringList names{tr("Titre"),      tr("Rechercher dans les notes"), tr("Statut"),
                                tr("Tag"),        tr("Collection"),                tr("Période")};
        for (qsizetype index = 0; index < labels.size(); ++index)
            labels.at(index)->setText(names.at(index));
        m_audioOnly->setText(tr("Avec audio"));
        m_projects->setText(tr("Projets"));
        m_unlinked->setText(tr("Sans lien sortant"));
        m_failure->setText(JournalSavedViewEditorModel::failureText());
        m_cancel->setText(tr("Annuler"));
        m_save->setText(tr("Enregistrer"));
        // Refilling drops the chosen rows; updateView below selects them again from the rule the
        // model kept.
        m_updating = true;
        JournalKnowledgeSheet::fillStatusOptions(m_status, tr("Tous"));
        m_period->clear();
        // The period travels as an int in the row's data; the row for no period has an invalid
        // QVariant, which ruleEdited turns back into an empty optional.
        for (const JournalKnowledgeForms::PeriodOption &option :
             JournalKnowledgeForms::periodOptions())
            m_period->addItem(option.label,
                              option.period ? QVariant(int(*option.period)) : QVariant());
        m_updating = false;
        updateView();
    });
}

void JournalSavedViewEditor::reject()
{
    // Escape and "Annuler" wait for a running save.
    if (m_model->canDismiss())
        QDialog::reject();
}

// Starts from the model's current rule and overwrites only what these widgets show, so
// projectsOnly and unlinkedOnly, which have setters of their own, reach setRule unchanged.
void JournalSavedViewEditor::ruleEdited()
{
    if (m_updating)
        return;
    JournalSavedView rule = m_model->rule();
    rule.query = m_query->text();
    rule.tag = m_tag->text();
    rule.status = JournalKnowledgeSheet::chosenStatus(m_status);
    // The data, not the text, tells the first row from a real name: "Toutes" has an invalid
    // QVariant and gives no collection, while a collection itself called "Toutes" carries its name
    // and is kept.
    const QVariant collection = m_collection->currentData();
    rule.collection =
        collection.isValid() ? std::optional<QString>(collection.toString()) : std::nullopt;
    const QVariant period = m_period->currentData();
    rule.period =
        period.isValid() ? std::optional(JournalSavedView::Period(period.toInt())) : std::nullopt;
    rule.audioOnly = m_audioOnly->isChecked();
    m_model->setRule(rule);
}

void JournalSavedViewEditor::updateView()
{
    m_updating = true;
    const JournalSavedView &rule = m_model->rule();
    // setText moves the cursor to the end, so a field is written only when it differs. While the
    // user types in the middle of a word the texts already match and the cursor stays.
    if (m_title->text() != m_model->title())
        m_title->setText(m_model->title());
    if (m_query->text() != rule.query)
        m_query->setText(rule.query);
    if (m_tag->text() != rule.tag)
        m_tag->setText(rule.tag);
    JournalKnowledgeSheet::selectStatus(m_status, rule.status);
    // Rebuilt on each change because the options depend on the rule as well as on the known
    // collections. They include the rule's own collection, so findData finds it even when it is
    // not among the known ones.
    m_collection->clear();
    m_collection->addItem(tr("Toutes"), QVariant());
    for (const QString &name : m_model->collectionOptions())
        m_collection->addItem(name, name);
    m_collection->setCurrentIndex(rule.collection ? m_collection->findData(*rule.collection) : 0);
    // An empty period selects row 0, so periodOptions has to list the option without a period
    // first.
    m_period->setCurrentIndex(rule.period ? m_period->findData(int(*rule.period)) : 0);
    m_audioOnly->setChecked(rule.audioOnly);
    m_projects->setChecked(rule.projectsOnly.value_or(false));
    m_unlinked->setChecked(rule.unlinkedOnly.value_or(false));
    m_failure->setVisible(m_model->hasFailed());
    // The save works on copies taken at its start; an edit made meanwhile would not be part of it.
    m_form->setEnabled(!m_model->isSaving());
    m_cancel->setEnabled(m_model->canDismiss());
    m_save->setEnabled(m_model->canSave());
    m_updating = false;
}

} // namespace brivalen
