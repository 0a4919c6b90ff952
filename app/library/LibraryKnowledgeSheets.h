#pragma once

#include "app/library/LibrarySheetKind.h"
#include "app/library/MemoDetailView.h"

namespace brivalen {

// Gives the library window the sheet that shows a voice memo opened from a link, with the memo
// detail inside it (made with the services given); a note link followed there closes the sheet
// and opens the note. The knowledge sheets (workspace, quick capture, note picker, save-view
// editor) and the source preview are given by their views through LibraryView::setSheetBuilder;
// such a view closes with LibraryKnowledgeNavigation::knowledgeSheetDismissed, which opens the
// note or memo chosen in it. Until a view is given, setting the field closes the sheet at once.
void installKnowledgeSheets(const LibrarySheetInstaller &install,
                            const MemoDetailView::Services &memoDetail);

} // namespace brivalen
