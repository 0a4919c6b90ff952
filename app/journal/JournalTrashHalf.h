#pragma once

#include "app/journal/JournalBrowsing.h"
#include "app/journal/TrashView.h"

#include <functional>

class QDialog;

namespace brivalen {

// The journal side of the trash: one revision file per trashed entry, in list order, and the
// "Entrées du journal" section whose rows open the entry's detail, where it is restored.
TrashView::JournalHalf journalTrashHalf(JournalViewContext context);

// The detail screen of one revision in a window-modal sheet of its own, closed when the screen
// is done with it.
QDialog *openJournalEntryDetail(JournalViewContext context, const JournalEntryFile &file,
                                std::function<void()> onChanged, QWidget *parent);

} // namespace brivalen
