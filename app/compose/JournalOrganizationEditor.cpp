#include "app/compose/JournalOrganizationEditor.h"

#include "app/compose/JournalComposeModel.h"
#include "app/kit/TagEditor.h"
#include "app/services/AppEnvironment.h"

#include <QDialogButtonBox>
#include <QGroupBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

JournalOrganizationEditor::JournalOrganizationEditor(JournalComposeModel &model, QWidget *parent)
    : QDialog(parent)
    , m_model(model)
{
    setObjectName(QStringLiteral("journal.organization.editor"));
    setWindowTitle(tr("Tags et collections"));
    setWindowModality(Qt::WindowModal);
    setMinimumSize(380, 320);
    const AppEnvironment *environment = model.services().environment;
    const JournalOrganization &organization = model.organization();
    m_tags = new TagEditor(organization.tags, environment->knownTags(), true,
                           QStringLiteral("journal.organization.tags"), tr("Ajouter un tag"), this);
    m_collections = new TagEditor(organization.collections, environment->knownCollections(), true,
                                  QStringLiteral("journal.organization.collections"),
                                  tr("Ajouter une collection"), this);
    auto *layout = new QVBoxLayout(this);
    for (auto [title, editor] :
         {std::pair{tr("Tags"), m_tags}, std::pair{tr("Collections"), m_collections}}) {
        auto *group = new QGroupBox(title, this);
        auto *groupLayout = new QVBoxLayout(group);
        groupLayout->addWidget(editor);
        layout->addWidget(group);
    }
    layout->addStretch(1);
    auto *buttons = new QDialogButtonBox(this);
    buttons->addButton(tr("Annuler"), QDialogButtonBox::RejectRole);
    QPushButton *save = buttons->addButton(tr("Enregistrer"), QDialogButtonBox::AcceptRole);
    save->setObjectName(QStringLiteral("journal.organization.save"));
    save->setDefault(true);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(save, &QPushButton::clicked, this, &JournalOrganizationEditor::saveOrganization);
    layout->addWidget(buttons);
}

JournalOrganization JournalOrganizationEditor::pendingOrganization() const
{
    QStringList tags = m_tags->tags();
    TagEditor::appendTags(m_tags->draft(), tags);
    QStringList collections = m_collections->tags();
    TagEditor::appendTags(m_collections->draft(), collections);
    return JournalOrganization::make(tags, collections);
}

void JournalOrganizationEditor::saveOrganization()
{
    m_model.setOrganization(pendingOrganization());
    accept();
}

} // namespace brivalen
