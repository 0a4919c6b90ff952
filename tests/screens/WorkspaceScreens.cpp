#include "tests/screens/ScreenCatalog.h"

#include "app/services/AppEnvironment.h"
#include "app/shell/BrivalenApp.h"
#include "app/workspace/JournalBoardView.h"
#include "app/workspace/JournalKnowledgeEditor.h"
#include "app/workspace/JournalKnowledgeWorkspaceView.h"
#include "app/workspace/JournalNotePicker.h"
#include "app/workspace/JournalQuickCapture.h"
#include "app/workspace/JournalResearchView.h"
#include "app/workspace/JournalSavedViewEditor.h"
#include "app/workspace/JournalSourcePreview.h"
#include "core/journal/JournalEntryStore.h"
#include "core/knowledge/JournalKnowledgeIndex.h"
#include "platform/knowledge/UnavailableSentenceEmbedding.h"
#include "tests/support/TestDates.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPromise>
#include <QTest>
#include <QToolButton>

namespace brivalen::screens {

namespace {

using test::utc;
using Status = JournalKnowledge::Status;

QFuture<void> done()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

JournalSummary note(const QString &title, const QString &body, std::optional<Status> status,
                    int day, std::optional<QDateTime> due = std::nullopt)
{
    JournalSummary summary;
    summary.file.id = QUuid::createUuid();
    summary.file.digest = QString(64, QLatin1Char('b'));
    summary.file.filename =
        summary.file.id.toString(QUuid::WithoutBraces) + QStringLiteral(".entry");
    summary.text = title + QStringLiteral("\n\n") + body;
    summary.displayTitle = title;
    summary.createdAt = utc(2025, 3, day, 9);
    if (status || due) {
        JournalKnowledge knowledge;
        knowledge.status = status;
        knowledge.isProject = true;
        knowledge.dueAt = due;
        summary.knowledge = knowledge;
    }
    return summary;
}

// A handful of notes in every status, in the application's own index.
void fillIndex(ScreenContext &context)
{
    // After the vault's own index has been read, so that it does not replace this one.
    QTest::qWait(1500);
    context.app.environment().setKnowledgeIndex(JournalKnowledgeIndex(
        {},
        {note(QStringLiteral("Rénovation de la cuisine"),
              QStringLiteral("Devis du plombier, choix du carrelage et calendrier des travaux."),
              Status::active, 12, utc(2025, 4, 2, 9)),
         note(QStringLiteral("Voyage à Lisbonne"),
              QStringLiteral("Réserver l’hôtel près de l’Alfama, tram 28, musée des azulejos."),
              Status::inbox, 11),
         note(QStringLiteral("Lectures du printemps"),
              QStringLiteral("Notes sur « La Promesse de l’aube » et sur un essai d’écologie."),
              Status::done, 10),
         note(QStringLiteral("Potager"),
              QStringLiteral("Semis de tomates en mars, repiquage en mai, paillage en juin."),
              std::nullopt, 9),
         note(QStringLiteral("Bilan de l’année"), QStringLiteral("Ce qui a compté en 2024."),
              Status::archived, 8)},
        {}));
}

JournalKnowledgeWorkspaceView *workspace(ScreenContext &context)
{
    fillIndex(context);
    JournalKnowledgeWorkspaceModel::Actions actions;
    actions.onCapture = [](const QString &, const JournalKnowledge &) { return done(); };
    actions.onStatus = [](const JournalEntryFile &, Status) { return done(); };
    return new JournalKnowledgeWorkspaceView(
        context.app.environment(), std::make_shared<UnavailableSentenceEmbedding>(), actions,
        [] { return false; }, QStringLiteral("fr"), JournalSourcePreview::Services{});
}

void showLayout(JournalKnowledgeWorkspaceView *view, JournalKnowledgeWorkspace::Layout layout)
{
    auto *section =
        view->findChild<QComboBox *>(QStringLiteral("journal.knowledge.workspace.section"));
    const int projects = section->findData(int(JournalKnowledgeWorkspace::SectionKind::projects));
    section->setCurrentIndex(projects);
    Q_EMIT section->activated(projects);
    view->model().setLayout(layout);
}

QWidget *workspaceList(ScreenContext &context)
{
    JournalKnowledgeWorkspaceView *view = workspace(context);
    view->findChild<QLineEdit *>(QStringLiteral("journal.knowledge.workspace.search"))
        ->setText(QStringLiteral("tomates"));
    return view;
}

QWidget *workspaceTable(ScreenContext &context)
{
    JournalKnowledgeWorkspaceView *view = workspace(context);
    showLayout(view, JournalKnowledgeWorkspace::Layout::table);
    return view;
}

QWidget *workspaceKanban(ScreenContext &context)
{
    JournalKnowledgeWorkspaceView *view = workspace(context);
    showLayout(view, JournalKnowledgeWorkspace::Layout::kanban);
    return view;
}

QWidget *workspacePreview(ScreenContext &context)
{
    JournalKnowledgeWorkspaceView *view = workspace(context);
    const QList<JournalSummary> notes = view->model().visibleNotes();
    if (!notes.isEmpty())
        view->model().setPreview(notes.first().file);
    return view;
}

QWidget *research(ScreenContext &context)
{
    fillIndex(context);
    auto *view =
        new JournalResearchView(context.app.environment(), {}, JournalSourcePreview::Services{});
    const auto rows = view->model().noteRows();
    for (qsizetype index = 0; index < rows.size() && index < 3; ++index)
        view->model().toggle(JournalResearchModel::SourceID::note(rows[index].note.file));
    view->model().run();
    waitFor(&view->model(), &JournalResearchModel::outputChanged);
    return view;
}

QWidget *sourcePreview(ScreenContext &context)
{
    const QUuid attachment = QUuid::createUuid();
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = utc(2025, 3, 12, 9);
    fields.text = QStringLiteral("Compte rendu");
    fields.attachments = QList<JournalAttachment>{
        {attachment, QStringLiteral("compte-rendu.txt"),
         QByteArray("Réunion du comité : le budget est voté, la fête du quartier aura lieu en "
                    "juin et la bibliothèque ouvrira le samedi.")}};
    const JournalEntryFile file = context.app.environment().journalStore().createEntry(fields);
    auto *view = new JournalSourcePreview(
        context.app.environment(),
        JournalSourceLink{file, JournalSourceLink::Attachment{attachment, std::nullopt}},
        QStringLiteral("la bibliothèque ouvrira le samedi"),
        [](const QString &, const JournalKnowledge &) { return done(); },
        JournalSourcePreview::Services{});
    QTest::qWaitFor([view] { return view->isLoaded() || view->isUnavailable(); }, 20000);
    return view;
}

QWidget *board(ScreenContext &context)
{
    JournalBoard value;
    const QStringList texts = {QStringLiteral("Déménagement"), QStringLiteral("Cartons"),
                               QStringLiteral("Adresse à changer"), QStringLiteral("Fête")};
    const QList<QPointF> places = {{110, 85}, {330, 85}, {330, 215}, {550, 85}};
    for (qsizetype index = 0; index < texts.size(); ++index) {
        JournalBoard::Card card;
        card.id = QUuid::createUuid();
        card.text = texts[index];
        card.x = places[index].x();
        card.y = places[index].y();
        card.color = JournalBoard::allColors()[index % 5];
        value.cards.append(card);
    }
    value.cards[3].note = QUuid::createUuid();
    value.connect(value.cards[0].id, value.cards[1].id);
    value.connect(value.cards[0].id, value.cards[2].id);
    value.connect(value.cards[1].id, value.cards[3].id);
    auto *view = new JournalBoardView(value, true, {}, {}, context.app.environment(), nullptr);
    view->selectCard(value.cards[0]);
    return view;
}

QWidget *quickCapture(ScreenContext &)
{
    auto *view = new JournalQuickCapture([](const QString &, const JournalKnowledge &,
                                            const QList<JournalAttachment> &) { return done(); },
                                         {});
    view->model().setTemplateKind(JournalKnowledgeTemplate::meeting);
    view->model().setTitle(QStringLiteral("Point d’équipe"));
    view->model().setBodyText(QStringLiteral("Ordre du jour : planning d’avril."));
    return view;
}

QWidget *picker(ScreenContext &context)
{
    fillIndex(context);
    return new JournalNotePicker(
        context.app.environment(), std::nullopt, [](const JournalVoiceSummary &) {},
        [](const JournalSummary &) {});
}

QWidget *properties(ScreenContext &context)
{
    JournalKnowledge value;
    value.status = Status::active;
    value.isProject = true;
    value.source = QStringLiteral("https://exemple.fr/article");
    value.dueAt = utc(2025, 4, 2, 9);
    value.reviewedAt = utc(2025, 3, 1, 9);
    return new JournalKnowledgeEditor(
        value, [](const JournalKnowledge &) {}, context.app.environment().clock());
}

QWidget *savedView(ScreenContext &)
{
    JournalSavedView rule;
    rule.query = QStringLiteral("voyage");
    rule.status = Status::inbox;
    rule.period = JournalSavedView::Period::year;
    rule.projectsOnly = true;
    return new JournalSavedViewEditor(
        QStringLiteral("Voyages de l’année"), rule,
        [](const QString &, const JournalSavedView &) { return done(); },
        {QStringLiteral("Famille"), QStringLiteral("Travail")});
}

} // namespace

QList<Screen> workspaceScreens()
{
    return {
        {QStringLiteral("workspace-list"), QSize(900, 640), workspaceList},
        {QStringLiteral("workspace-table"), QSize(900, 640), workspaceTable},
        {QStringLiteral("workspace-kanban"), QSize(1000, 640), workspaceKanban},
        {QStringLiteral("workspace-preview"), QSize(1000, 640), workspacePreview},
        {QStringLiteral("workspace-research"), QSize(660, 620), research},
        {QStringLiteral("workspace-source-preview"), QSize(660, 620), sourcePreview},
        {QStringLiteral("workspace-board"), QSize(900, 640), board},
        {QStringLiteral("workspace-quick-capture"), QSize(660, 620), quickCapture},
        {QStringLiteral("workspace-picker"), QSize(660, 620), picker},
        {QStringLiteral("workspace-properties"), QSize(660, 620), properties},
        {QStringLiteral("workspace-saved-view"), QSize(660, 620), savedView},
    };
}

} // namespace brivalen::screens
