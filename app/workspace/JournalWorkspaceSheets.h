#pragma once

#include "app/compose/JournalKnowledgeTools.h"
#include "core/journal/JournalKnowledge.h"

#include <functional>

class QDialog;
class QWidget;

namespace brivalen {

class AppEnvironment;
class AppLockController;
struct JournalComposeSheets;

// The knowledge sheets other screens present: the composer's board, note picker, properties
// editor, saved-view editor and relations block, and the read-only board of an entry.
namespace JournalWorkspaceSheets {

// Fills the composer's knowledge entries; they do nothing once the environment is gone.
void installComposeSheets(JournalComposeSheets &sheets, AppEnvironment &environment,
                          AppLockController *appLock);
// Empties them again, when the application that filled them ends.
void uninstallComposeSheets(JournalComposeSheets &sheets);

// The read-only board of a note's knowledge record; a chosen note or memo goes to onOpen and
// the board closes. None when the record has no board.
QDialog *readOnlyBoard(const JournalKnowledge &knowledge,
                       std::function<void(const JournalLinkedContent &)> onOpen,
                       AppEnvironment &environment, AppLockController *appLock, QWidget *parent);

// The relations block of a stored note; its note and memo rows open through the actions the
// presenting view passes.
JournalKnowledgeTools::MakeRelations relations(AppEnvironment &environment);

} // namespace JournalWorkspaceSheets

} // namespace brivalen
