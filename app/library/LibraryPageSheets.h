#pragma once

#include "app/library/LibrarySheetKind.h"

#include <QDate>
#include <QString>

namespace brivalen {

// Gives the library window the sheets of the page actions: the move and bulk-move dialogs, the
// folder-name dialog, the tags-and-collections manager, the editor of one page's tags and
// collections and its page chooser, the journal date picker and the statistics sheet.
void installPageSheets(const LibrarySheetInstaller &install);

// The title of the date picker's open button, by the picked day and whether that day already
// has a journal entry.
QString datePickerOpenTitle(const QDate &picked, const QDate &today, bool hasEntry);

} // namespace brivalen
