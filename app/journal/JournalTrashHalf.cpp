/*
 * Supplies the trash sheet with its journal callbacks, one that lists trashed revisions and one
 * that builds their section, and opens a revision's detail in a dialog of its own. TrashView calls
 * the lister on a pool thread and the section builder on the GUI thread. A request to open an
 * entry goes from the section's signal to the detail dialog, which receives the section's change
 * callback.
 */
#include "app/journal/JournalTrashHalf.h"

#include "app/journal/JournalEntriesSection.h"
#include "app/journal/JournalEntryDetailView.h"
#include "app/services/JournalThumbnails.h"
#include "core/journal/JournalEntryStore.h"
#include "core/notes/JournalSummary.h"

#include <QDialog>
#include <QVBoxLayout>

namespace brivalen {

TrashView::JournalHalf journalTrashHalf(JournalViewContext context)
{
    TrashView::JournalHalf half;
    // Captures nothing and works from its two arguments, because TrashView runs it off the GUI
    // thread.
    half.trashedFiles = [](const JournalEntryStore &store, const QList<JournalEntryFile> &files) {
        JournalSummary::Options options;
        options.showDeleted = true;
        QList<JournalEntryFile> trashed;
        for (const JournalSummary &summary : JournalSummary::makeSummaries(files, store, options))
            trashed.append(summary.file);
        return trashed;
    };
    half.section = [context](const QList<JournalEntryFile> &files, std::function<void()> onChanged,
                             QWidget *parent) -> QWidget * {
        auto *section =
            new JournalEntriesSection(context, files, QString(), true, onChanged, parent);
        section->setMinimumHeight(220);
        QObject::connect(section, &JournalEntriesSection::openRequested, section,
                         [context, section](const JournalEntryFile &file) {
                             // The sheet is parented to the window, not to the section: TrashView
                             // replaces the section when a reading brings other files, and a child
                             // sheet would be deleted with it.
                             openJournalEntryDetail(context, file, section->onChanged(),
                                                    section->window());
                         });
        return section;
    };
    return half;
}

QDialog *openJournalEntryDetail(JournalViewContext context, const JournalEntryFile &file,
                                std::function<void()> onChanged, QWidget *parent)
{
    auto *sheet = new QDialog(parent);
    sheet->setObjectName(QStringLiteral("journal.detail.sheet"));
    sheet->setWindowModality(Qt::WindowModal);
    // accept() deletes the sheet too, so the returned pointer is good until the sheet closes.
    sheet->setAttribute(Qt::WA_DeleteOnClose);
    sheet->setMinimumSize(520, 480);
    sheet->resize(720, 640);
    auto *layout = new QVBoxLayout(sheet);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *detail = new JournalEntryDetailView(context, file, std::move(onChanged), sheet);
    layout->addWidget(detail);
    sheet->setWindowTitle(detail->title());
    QObject::connect(detail, &JournalEntryDetailView::titleChanged, sheet,
                     &QDialog::setWindowTitle);
    QObject::connect(detail, &JournalEntryDetailView::dismissRequested, sheet, &QDialog::accept);
    sheet->open();
    return sheet;
}

} // namespace brivalen
