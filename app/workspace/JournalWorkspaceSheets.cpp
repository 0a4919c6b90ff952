#include "app/workspace/JournalWorkspaceSheets.h"

#include "app/compose/JournalComposeModel.h"
#include "app/compose/JournalComposeSheets.h"
#include "app/compose/JournalComposeTools.h"
#include "app/kit/SheetPlacement.h"
#include "app/services/AppEnvironment.h"
#include "app/services/AppLockController.h"
#include "app/workspace/JournalBoardView.h"
#include "app/workspace/JournalKnowledgeEditor.h"
#include "app/workspace/JournalNotePicker.h"
#include "app/workspace/JournalNoteRelationsView.h"
#include "app/workspace/JournalSavedViewEditor.h"
#include "core/notes/JournalSummary.h"

#include <QPointer>
#include <QPromise>

namespace brivalen {

namespace JournalWorkspaceSheets {

namespace {

QFuture<void> finishedSave()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

void present(QDialog *dialog)
{
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    placeSheet(dialog);
    dialog->open();
}

} // namespace

void installComposeSheets(JournalComposeSheets &sheets, AppEnvironment &environment,
                          AppLockController *appLock)
{
    QPointer<AppEnvironment> env(&environment);
    QPointer<AppLockController> lock(appLock);
    sheets.board = [env, lock](JournalComposeModel &model, QWidget *parent) {
        if (!env)
            return;
        QPointer<JournalComposeModel> composer(&model);
        auto *board = new JournalBoardView(
            model.tools().board(), true,
            [composer](const JournalBoard &changed) {
                if (composer)
                    composer->tools().setBoard(changed);
            },
            {}, *env, lock.data(), parent);
        QPointer<JournalBoardView> sheet(board);
        // A linked item chosen on the board is followed once the board has closed.
        board->setOpenAction([composer, sheet](const JournalLinkedContent &destination) {
            if (composer)
                composer->tools().chooseBoardDestination(destination);
            if (sheet)
                sheet->accept();
        });
        QObject::connect(board, &QDialog::finished, &model, [composer] {
            if (composer)
                composer->tools().followBoardDestination();
        });
        present(board);
    };
    sheets.notePicker = [env](JournalComposeModel &model, QWidget *parent) {
        if (!env)
            return;
        QPointer<JournalComposeModel> composer(&model);
        const std::optional<JournalEntryFile> revision = model.currentRevision();
        present(new JournalNotePicker(
            *env, revision ? std::optional(revision->id) : std::nullopt,
            [composer](const JournalVoiceSummary &memo) {
                if (composer)
                    composer->insertMemoLink(memo);
            },
            [composer](const JournalSummary &note) {
                if (composer)
                    composer->insertNoteLink(note);
            },
            JournalNotePicker::Purpose::link, parent));
    };
    sheets.knowledgeProperties = [env](JournalComposeModel &model, QWidget *parent) {
        if (!env)
            return;
        QPointer<JournalComposeModel> composer(&model);
        present(new JournalKnowledgeEditor(
            model.knowledge(),
            [composer](const JournalKnowledge &knowledge) {
                if (composer)
                    composer->setKnowledge(knowledge);
            },
            env->clock(), parent));
    };
    sheets.savedViewEditor = [env](JournalComposeModel &model, QWidget *parent) {
        if (!env)
            return;
        QPointer<JournalComposeModel> composer(&model);
        const JournalKnowledge &knowledge = model.knowledge();
        // The view's title is the note's title; the note's other lines are not the editor's.
        present(new JournalSavedViewEditor(
            JournalSummary::summaryTitle(model.text()).value_or(QString()),
            knowledge.savedView.value_or(JournalSavedView{}),
            [composer](const QString &title, const JournalSavedView &rule) {
                if (composer)
                    composer->tools().saveSavedView(title, rule);
                return finishedSave();
            },
            env->knownCollections(), parent));
    };
    sheets.relations = relations(environment);
}

void uninstallComposeSheets(JournalComposeSheets &sheets)
{
    sheets.board = {};
    sheets.notePicker = {};
    sheets.knowledgeProperties = {};
    sheets.savedViewEditor = {};
    sheets.relations = {};
}

QDialog *readOnlyBoard(const JournalKnowledge &knowledge,
                       std::function<void(const JournalLinkedContent &)> onOpen,
                       AppEnvironment &environment, AppLockController *appLock, QWidget *parent)
{
    if (!knowledge.board)
        return nullptr;
    auto *board =
        new JournalBoardView(*knowledge.board, false, {}, {}, environment, appLock, parent);
    QPointer<JournalBoardView> sheet(board);
    board->setOpenAction([onOpen, sheet](const JournalLinkedContent &destination) {
        if (onOpen)
            onOpen(destination);
        if (sheet)
            sheet->accept();
    });
    return board;
}

JournalKnowledgeTools::MakeRelations relations(AppEnvironment &environment)
{
    QPointer<AppEnvironment> env(&environment);
    return [env](const QUuid &entry, JournalKnowledgeTools::OpenNote onOpen,
                 JournalKnowledgeTools::OpenMemo onOpenMemo) -> QWidget * {
        if (!env)
            return nullptr;
        return new JournalNoteRelationsView(entry, std::move(onOpen), std::move(onOpenMemo), *env);
    };
}

} // namespace JournalWorkspaceSheets

} // namespace brivalen
