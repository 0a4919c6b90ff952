#pragma once

#include "app/library/LibraryViewState.h"
#include "core/journal/JournalEntryFile.h"
#include "core/journal/JournalKnowledge.h"
#include "core/knowledge/JournalSourceSelection.h"

#include <QString>
#include <QUuid>

namespace brivalen {

class LibraryWindowContext;

// What links inside notes, memos and the knowledge sheets open in one library window, and what
// a closing knowledge or memo sheet opens: a note in the detail path, a memo in its sheet, a
// source in its preview, or the alert of a note that cannot be had. Nothing opens while the
// application is locked. Main thread only.
class LibraryKnowledgeNavigation {
public:
    using KnowledgeSheet = LibraryViewState::KnowledgeSheet;

    explicit LibraryKnowledgeNavigation(LibraryWindowContext &window);

    void presentKnowledgeSheet(KnowledgeSheet sheet);
    // Opens the note in the detail path: the path is cut back to it when it is already open.
    void showNote(const JournalEntryFile &file);
    void openLinkedNote(const QUuid &id);
    void openLinkedMemo(const QString &memoID);
    void openSourceSelection(const JournalSourceSelection &selection);
    // A "brivalen://" link opened from outside the application: what the same link opens inside
    // a note, or the alert of a note that cannot be had.
    void openApplicationLink(const QString &link);
    void knowledgeSheetDismissed();
    void memoSheetDismissed();
    // A note link followed inside the memo sheet: closes the sheet, which then opens the note.
    void openNoteFromMemoSheet(const QUuid &id);
    // The rule the save-view editor starts from: the timeline's search, tag, collection and
    // period.
    JournalSavedView currentSavedViewRule() const;

private:
    LibraryWindowContext &m_window;
};

} // namespace brivalen
