#include "app/workspace/LibraryWorkspaceSheets.h"

#include "app/library/LibraryKnowledgeNavigation.h"
#include "app/library/LibraryPageActions.h"
#include "app/library/LibraryView.h"
#include "app/library/LibraryViewModel.h"
#include "app/services/AppEnvironment.h"
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "app/workspace/JournalNotePicker.h"
#include "app/workspace/JournalSavedViewEditor.h"
#include "core/journal/JournalEntryError.h"

#include <QPointer>
#include <QPromise>

namespace brivalen {

namespace {

using Write = std::function<void(LibraryPageActions &, std::function<void(std::exception_ptr)>)>;

// A write of the window's page actions as a future that fails when nothing was written.
QFuture<void> libraryPageWrite(const QPointer<LibraryViewModel> &model, const Write &write)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    QFuture<void> future = promise->future();
    const auto done = [promise](std::exception_ptr failure) {
        if (failure)
            promise->setException(failure);
        promise->finish();
    };
    if (!model)
        done(std::make_exception_ptr(JournalEntryError::invalidEntry()));
    else
        write(model->pageActions(), done);
    return future;
}

QFuture<void> libraryCreateNote(const QPointer<LibraryViewModel> &model, const QString &text,
                                const JournalKnowledge &knowledge,
                                const QList<JournalAttachment> &attachments = {})
{
    return libraryPageWrite(model, [=](LibraryPageActions &actions, auto done) {
        actions.createKnowledgeNote(text, knowledge, attachments, std::move(done));
    });
}

QDialog *buildWorkspace(LibraryViewModel &model, QWidget *parent,
                        const LibraryWorkspaceServices &services)
{
    QPointer<LibraryViewModel> window(&model);
    JournalKnowledgeWorkspaceModel::Actions actions;
    actions.onOpen = [window](const JournalSummary &note) {
        if (window)
            window->update([&](LibraryViewState &s) { s.knowledgeDestination = note.file; });
    };
    actions.onOpenMemo = [window](const JournalVoiceSummary &memo) {
        if (window)
            window->update([&](LibraryViewState &s) { s.pendingKnowledgeMemo = memo.id(); });
    };
    actions.onCapture = [window](const QString &title, const JournalKnowledge &knowledge) {
        return libraryCreateNote(window, title, knowledge);
    };
    actions.onSaveResearch = [window](const QString &text, const JournalKnowledge &knowledge,
                                      bool) { return libraryCreateNote(window, text, knowledge); };
    actions.onLink = [window](const JournalEntryFile &from, const JournalEntryFile &to,
                              const QString &label) {
        return libraryPageWrite(window, [=](LibraryPageActions &page, auto done) {
            page.linkNotes(from, to, label, std::move(done));
        });
    };
    actions.onStatus = [window](const JournalEntryFile &file, JournalKnowledge::Status status) {
        return libraryPageWrite(window, [=](LibraryPageActions &page, auto done) {
            page.setNoteStatus(file, status, std::move(done));
        });
    };
    actions.isOpenInEditor = [window](const JournalEntryFile &file) {
        return window && window->pageActions().isOpenInDetail(file);
    };
    auto *workspace = new JournalKnowledgeWorkspaceView(
        model.environment(), services.embedding, std::move(actions),
        services.calendarsHaveReadPaths, services.language ? services.language() : QString(),
        services.sources, parent);
    workspace->setServerTasks(services.serverTasks);
    return workspace;
}

QDialog *buildKnowledgeSheet(LibraryViewModel &model, QWidget *parent,
                             const LibraryWorkspaceServices &services)
{
    const std::optional<LibraryViewState::KnowledgeSheet> sheet = model.state().knowledgeSheet;
    if (!sheet || model.isLocked())
        return nullptr;
    QPointer<LibraryViewModel> window(&model);
    switch (*sheet) {
    case LibraryViewState::KnowledgeSheet::workspace:
        return buildWorkspace(model, parent, services);
    case LibraryViewState::KnowledgeSheet::capture:
        return new JournalQuickCapture(
            [window](const QString &text, const JournalKnowledge &knowledge,
                     const QList<JournalAttachment> &attachments) {
                return libraryCreateNote(window, text, knowledge, attachments);
            },
            services.capture, parent);
    case LibraryViewState::KnowledgeSheet::picker:
        return new JournalNotePicker(
            model.environment(), std::nullopt,
            [window](const JournalVoiceSummary &memo) {
                if (window)
                    window->update(
                        [&](LibraryViewState &s) { s.pendingKnowledgeMemo = memo.id(); });
            },
            [window](const JournalSummary &note) {
                if (window)
                    window->update(
                        [&](LibraryViewState &s) { s.knowledgeDestination = note.file; });
            },
            JournalNotePicker::Purpose::open, parent);
    case LibraryViewState::KnowledgeSheet::saveView:
        return new JournalSavedViewEditor(
            QString(), model.knowledgeNavigation().currentSavedViewRule(),
            [window](const QString &title, const JournalSavedView &rule) {
                JournalKnowledge knowledge;
                knowledge.savedView = rule;
                return libraryCreateNote(window, title, knowledge);
            },
            model.environment().knownCollections(), parent);
    }
    return nullptr;
}

QDialog *buildSourcePreview(LibraryViewModel &model, QWidget *parent,
                            const LibraryWorkspaceServices &services)
{
    const std::optional<JournalSourceLink> link = model.state().sourceLink;
    if (!link || model.isLocked())
        return nullptr;
    QPointer<LibraryViewModel> window(&model);
    return new JournalSourcePreview(
        model.environment(), *link, std::nullopt,
        [window](const QString &text, const JournalKnowledge &knowledge) {
            return libraryCreateNote(window, text, knowledge);
        },
        services.sources, parent);
}

} // namespace

void installLibraryWorkspaceSheets(LibraryView &view, LibraryWorkspaceServices services)
{
    auto shared = std::make_shared<LibraryWorkspaceServices>(std::move(services));
    view.setSheetBuilder(LibrarySheetKind::knowledge,
                         [shared](LibraryViewModel &model, QWidget *parent) {
                             return buildKnowledgeSheet(model, parent, *shared);
                         });
    view.setSheetBuilder(LibrarySheetKind::sourcePreview,
                         [shared](LibraryViewModel &model, QWidget *parent) {
                             return buildSourcePreview(model, parent, *shared);
                         });
}

} // namespace brivalen
