#include "app/library/LibraryKnowledgeSheets.h"

#include "app/kit/FollowLanguage.h"
#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/MemoDetailView.h"
#include "app/services/LibraryModel.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDialogButtonBox>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace brivalen {

namespace {

// The memo sheet over the workspace: closing it (its button, Escape, the window's close) asks
// before a recognised text that waits in it is lost.
class MemoSheet final : public QDialog {
public:
    using QDialog::QDialog;

    void reject() override
    {
        if (MemoDetailView::confirmLeaving(this))
            QDialog::reject();
    }
};

QDialog *buildMemoSheet(MemoDetailView::Services services, LibraryViewModel &model, QWidget *parent)
{
    LibraryModel *library = model.model();
    if (!library || !model.state().openedKnowledgeMemo)
        return nullptr;
    auto *dialog = new MemoSheet(parent);
    dialog->setObjectName(QStringLiteral("journal.knowledge.memo"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumSize(580, 440);
    dialog->resize(660, 620);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->setContentsMargins(16, 12, 16, 0);
    QPushButton *close = buttons->addButton(QString(), QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.knowledge.memo.close"));
    followLanguage(dialog, [dialog, close] {
        dialog->setWindowTitle(QCoreApplication::translate("LibraryView", "Mémo vocal"));
        close->setText(QCoreApplication::translate("LibraryView", "Fermer"));
    });
    layout->addWidget(buttons);

    QPointer<LibraryViewModel> target(&model);
    // Inside the sheet a note link closes it; the dismissal opens the note.
    services.openKnowledgeNote = [target](const QUuid &note) {
        if (target)
            target->knowledgeNavigation().openNoteFromMemoSheet(note);
    };
    auto *detail =
        new MemoDetailView(*model.state().openedKnowledgeMemo, *library, services, dialog);
    layout->addWidget(detail, 1);
    // The sheet's own closing tells the window, which then lets the memo go.
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    QObject::connect(detail, &MemoDetailView::dismissRequested, &model,
                     [&model] { model.knowledgeNavigation().memoSheetDismissed(); });
    return dialog;
}

} // namespace

void installKnowledgeSheets(const LibrarySheetInstaller &install,
                            const MemoDetailView::Services &memoDetail)
{
    install(LibrarySheetKind::knowledgeMemo,
            [memoDetail](LibraryViewModel &model, QWidget *parent) {
                return buildMemoSheet(memoDetail, model, parent);
            });
}

} // namespace brivalen
