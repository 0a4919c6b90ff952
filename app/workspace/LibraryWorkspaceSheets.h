#pragma once

#include "app/workspace/JournalQuickCapture.h"
#include "app/workspace/JournalSourcePreview.h"

#include <functional>
#include <memory>

namespace brivalen {

class LibraryView;
class SentenceEmbedding;

// What the knowledge sheets of a library window need of the application.
struct LibraryWorkspaceServices {
    std::shared_ptr<const SentenceEmbedding> embedding;
    // Whether some calendar account reads a calendar (the server tasks section).
    std::function<bool()> calendarsHaveReadPaths;
    // The server task list of that section, on a task state of its own.
    std::function<QWidget *(QWidget *parent)> serverTasks;
    // The application's language code.
    std::function<QString()> language;
    JournalSourcePreview::Services sources;
    JournalQuickCapture::Services capture;
};

// Gives the library window its knowledge sheets: the workspace, quick capture, the note picker
// and the saved-view editor (as the window's knowledge field asks), and the source preview of a
// link. Their writes go through the window's page actions; a note or memo chosen in them opens
// once the sheet has closed.
void installLibraryWorkspaceSheets(LibraryView &view, LibraryWorkspaceServices services);

} // namespace brivalen
