#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace brivalen {

class LibraryViewModel;

// The sheets a library window presents, each while one field of its state says so.
enum class LibrarySheetKind {
    trash,
    record,
    onboarding,
    import,
    audioChooser,
    markdownImport,
    overview,
    places,
    drafts,
    datePicker,
    bulkMove,
    move,
    folderPrompt,
    organizationManager,
    organizationEditor,
    organizationPagePicker,
    knowledge,
    sourcePreview,
    knowledgeMemo
};

// Builds the dialog of a sheet for the current state; null when it has nothing to show.
using LibrarySheetBuilder = std::function<QDialog *(LibraryViewModel &, QWidget *parent)>;
// Gives the window the builder of one of its sheets.
using LibrarySheetInstaller = std::function<void(LibrarySheetKind, LibrarySheetBuilder)>;

} // namespace brivalen
