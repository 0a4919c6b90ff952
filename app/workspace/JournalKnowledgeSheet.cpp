/*
 * Gives knowledge dialogs a common frame and translates between a status and a combo box entry.
 * fillStatusOptions stores each status as an integer in the entry's data, and selectStatus and
 * chosenStatus rely on that encoding, so the box has to be filled before either is used.
 */
#include "app/workspace/JournalKnowledgeSheet.h"

#include "app/kit/FollowLanguage.h"
#include "core/knowledge/JournalKnowledgeForms.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDialog>
#include <QPushButton>

namespace brivalen {

namespace JournalKnowledgeSheet {

void prepare(QDialog *dialog, const QString &title, const QString &identifier)
{
    dialog->setObjectName(identifier);
    dialog->setWindowTitle(title);
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumSize(580, 440);
    dialog->resize(660, 620);
}

void fillStatusOptions(QComboBox *box, const QString &noneLabel)
{
    box->clear();
    // The entry for no status carries an invalid QVariant, which chosenStatus turns back into
    // nullopt.
    for (const JournalKnowledgeForms::StatusOption &option :
         JournalKnowledgeForms::statusOptions(noneLabel))
        box->addItem(option.label, option.status ? QVariant(int(*option.status)) : QVariant());
}

void selectStatus(QComboBox *box, const std::optional<JournalKnowledge::Status> &status)
{
    // Index 0 stands for no status, so that option must stay first in the list.
    box->setCurrentIndex(status ? box->findData(int(*status)) : 0);
}

std::optional<JournalKnowledge::Status> chosenStatus(const QComboBox *box)
{
    const QVariant data = box->currentData();
    if (!data.isValid())
        return std::nullopt;
    return JournalKnowledge::Status(data.toInt());
}

} // namespace JournalKnowledgeSheet

QPushButton *cancelButton(std::function<void()> action, QWidget *parent)
{
    auto *button = new QPushButton(parent);
    followLanguage(button, [button] {
        button->setText(QCoreApplication::translate("JournalKnowledgeSheet", "Annuler"));
    });
    button->setObjectName(QStringLiteral("journal.knowledge.cancel"));
    // Push buttons in a QDialog are auto-default unless told otherwise, and Enter could then
    // trigger the cancel action.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button, [action = std::move(action)] {
        if (action)
            action();
    });
    return button;
}

} // namespace brivalen
