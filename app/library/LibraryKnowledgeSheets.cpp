#include "app/library/LibraryKnowledgeSheets.h"

#include "app/library/LibraryView.h"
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

QDialog *buildMemoSheet(LibraryView &view, LibraryViewModel &model, QWidget *parent)
{
    LibraryModel *library = model.model();
    if (!library || !model.state().openedKnowledgeMemo)
        return nullptr;
    auto *dialog = new QDialog(parent);
    dialog->setObjectName(QStringLiteral("journal.knowledge.memo"));
    dialog->setWindowTitle(QCoreApplication::translate("LibraryView", "Mémo vocal"));
    dialog->setWindowModality(Qt::WindowModal);
    dialog->setMinimumSize(580, 440);
    dialog->resize(660, 620);
    auto *layout = new QVBoxLayout(dialog);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    auto *buttons = new QDialogButtonBox(dialog);
    buttons->setContentsMargins(16, 12, 16, 0);
    QPushButton *close = buttons->addButton(QCoreApplication::translate("LibraryView", "Fermer"),
                                            QDialogButtonBox::RejectRole);
    close->setObjectName(QStringLiteral("journal.knowledge.memo.close"));
    layout->addWidget(buttons);

    MemoDetailView::Services services = view.hosts().memoDetail;
    QPointer<LibraryViewModel> target(&model);
    // Inside the sheet a note link closes it; the dismissal opens the note.
    services.openKnowledgeNote = [target](const QUuid &note) {
        if (target)
            target->openNoteFromMemoSheet(note);
    };
    auto *detail =
        new MemoDetailView(*model.state().openedKnowledgeMemo, *library, services, dialog);
    layout->addWidget(detail, 1);
    QObject::connect(buttons, &QDialogButtonBox::rejected, &model,
                     &LibraryViewModel::memoSheetDismissed);
    QObject::connect(detail, &MemoDetailView::dismissRequested, &model,
                     &LibraryViewModel::memoSheetDismissed);
    return dialog;
}

} // namespace

void installKnowledgeSheets(LibraryView &view)
{
    view.setSheetBuilder(LibraryView::Sheet::knowledgeMemo,
                         [&view](LibraryViewModel &model, QWidget *parent) {
                             return buildMemoSheet(view, model, parent);
                         });
}

} // namespace brivalen
