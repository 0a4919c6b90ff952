/*
 * Builds the knowledge workspace, research, source preview, board, capture and editor screens,
 * filled with fixed French sample data. Most of them follow one path: put an index of sample notes
 * or a stored entry into the application's environment, create the view over it, choose a section,
 * layout or source, then wait until the view has something to show. The callbacks handed to the
 * views do nothing or return a finished future, so no action is left pending. An index must be set
 * after the vault's own has been read, and before the view that uses it is made. The list at the
 * end pairs names and sizes with the functions.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/calendar/CalendarControllerBinding.h"
#include "app/calendar/CalendarTaskListView.h"
#include "app/calendar/CalendarWorkspaceState.h"
#include "app/editor/JournalMarkdownView.h"
#include "app/media/JournalPDFMarkupView.h"
#include "app/services/AppEnvironment.h"
#include "app/shell/BrivalenApp.h"
#include "app/workspace/JournalBoardCardEditor.h"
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
#include "hashing/Sha256ChecksumProvider.h"
#include "platform/knowledge/UnavailableSentenceEmbedding.h"
#include "tests/support/AudioTools.h"
#include "tests/support/TestDates.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPromise>
#include <QTest>
#include <QToolButton>
#include <QWebEngineView>

namespace brivalen::screens {

namespace {

using test::utc;
using Status = JournalKnowledge::Status;

// Gives a future that is already finished, for callbacks that have nothing to do. The promise has
// to be finished before it goes out of scope, because a QPromise destroyed earlier cancels its
// future. The future itself stays valid without the promise.
QFuture<void> done()
{
    QPromise<void> promise;
    promise.start();
    promise.finish();
    return promise.future();
}

// Makes a summary in memory only: no entry is written to the store, so the file it names has no
// content behind it. The day is one of March 2025, at nine in UTC.
JournalSummary note(const QString &title, const QString &body, std::optional<Status> status,
                    int day, std::optional<QDateTime> due = std::nullopt)
{
    JournalSummary summary;
    summary.file.id = QUuid::createUuid();
    // The same filler for all notes made here, so the id and the filename built from it are what
    // tell two notes apart.
    summary.file.digest = QString(64, QLatin1Char('b'));
    summary.file.filename =
        summary.file.id.toString(QUuid::WithoutBraces) + QStringLiteral(".entry");
    summary.text = title + QStringLiteral("\n\n") + body;
    summary.displayTitle = title;
    summary.createdAt = utc(2025, 3, day, 9);
    // A note with neither status nor due date keeps its knowledge unset, as "Potager" does below.
    // With either of them it also becomes a project, which is what showLayout's projects section
    // relies on.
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
    // Four notes have a status and one has none, and only the kitchen has a due date, 2 April
    // 2025. The days run from 12 down to 8, so the notes stand from newest to oldest.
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

// Makes the workspace view over the sample notes. The capture and status actions ignore their
// arguments and finish at once, so using them changes nothing in the journal.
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

// Moves the view to its projects section, then sets the layout in the model. With the sample
// index, that section has the four notes with a status to draw on.
void showLayout(JournalKnowledgeWorkspaceView *view, JournalKnowledgeWorkspace::Layout layout)
{
    auto *section =
        view->findChild<QComboBox *>(QStringLiteral("journal.knowledge.workspace.section"));
    // Looked up by its data rather than by a fixed position, so the call does not depend on the
    // order of the sections in the box.
    const int projects = section->findData(int(JournalKnowledgeWorkspace::SectionKind::projects));
    section->setCurrentIndex(projects);
    // Qt emits activated only for a choice made by the user, not for setCurrentIndex. It is
    // emitted by hand so that whatever listens to a user's choice runs too.
    Q_EMIT section->activated(projects);
    view->model().setLayout(layout);
}

QWidget *workspaceList(ScreenContext &context)
{
    JournalKnowledgeWorkspaceView *view = workspace(context);
    // The word stands in a single sample note, in the body of "Potager" and not in its title, so
    // the result shows a match in the text.
    view->findChild<QLineEdit *>(QStringLiteral("journal.knowledge.workspace.search"))
        ->setText(QStringLiteral("tomates"));
    // The search runs on the pool: the picture shows its results.
    shownOrFail(test::waitForIdlePool(), "the pooled work ended");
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
    // Opens the first visible note in the preview pane and returns once its page has loaded and
    // had time to draw.
    JournalKnowledgeWorkspaceView *view = workspace(context);
    const QList<JournalSummary> notes = view->model().visibleNotes();
    // Sized and shown before the page loads, so that it is laid out at its final width. The size
    // repeats the one in the list at the end.
    view->resize(1000, 640);
    view->show();
    QEventLoop loop;
    // Connected before setPreview starts the load, or a quick loadFinished could pass unnoticed.
    if (auto *text = view->findChild<JournalMarkdownView *>())
        QObject::connect(text->webContent(), &QWebEngineView::loadFinished, &loop,
                         &QEventLoop::quit);
    // Ends the loop after 20 seconds when no page reports back, which is also the way out when
    // there is no note or no text view. The timer is bound to the loop, so it cannot fire after
    // this function has returned.
    QTimer::singleShot(20000, &loop, &QEventLoop::quit);
    if (!notes.isEmpty())
        view->model().setPreview(notes.first().file);
    // The page loads in the web engine's own process: wait for it, and for its first frame.
    loop.exec();
    QTest::qWait(700);
    return view;
}

QWidget *research(ScreenContext &context)
{
    fillIndex(context);
    auto *view =
        new JournalResearchView(context.app.environment(), {}, JournalSourcePreview::Services{});
    const auto rows = view->model().noteRows();
    // Picks at most three sources: of five rows those at 0, 1 and 2, and of two rows both. They
    // have to be chosen before run.
    for (qsizetype index = 0; index < rows.size() && index < 3; ++index)
        view->model().toggle(JournalResearchModel::SourceID::note(rows[index].note.file));
    view->model().run();
    waitFor(&view->model(), &JournalResearchModel::outputChanged);
    return view;
}

// Stores a real entry with a text attachment, unlike the notes of the index, because the preview
// has to read its source from the journal.
QWidget *sourcePreview(ScreenContext &context)
{
    // Made beforehand because the stored attachment and the link must carry the same id.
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
    // The excerpt repeats words of the attachment exactly, down to the accents, so that it can be
    // found in the text. The link names no page, since a text file has none.
    auto *view = new JournalSourcePreview(
        context.app.environment(),
        JournalSourceLink{file, JournalSourceLink::Attachment{attachment, std::nullopt}},
        QStringLiteral("la bibliothèque ouvrira le samedi"),
        [](const QString &, const JournalKnowledge &) { return done(); },
        JournalSourcePreview::Services{});
    // An unavailable source ends the wait as well, so that state can be pictured too. Only a view
    // that reaches neither state within 20 seconds fails.
    shownOrFail(
        QTest::qWaitFor([view] { return view->isLoaded() || view->isUnavailable(); }, 20000),
        "the view loaded");
    return view;
}

// The sheet over a link, once it has read its source.
JournalSourcePreview *openedSource(ScreenContext &context, const JournalSourceLink &link,
                                   std::optional<QString> excerpt)
{
    // The excerpt is taken by value and moved on into the view. The capture callback returns a
    // finished future, as in the other previews.
    auto *view = new JournalSourcePreview(
        context.app.environment(), link, std::move(excerpt),
        [](const QString &, const JournalKnowledge &) { return done(); },
        JournalSourcePreview::Services{});
    shownOrFail(
        QTest::qWaitFor([view] { return view->isLoaded() || view->isUnavailable(); }, 20000),
        "the view loaded");
    return view;
}

// A spoken memo of the journal, opened at a passage of its transcript.
QWidget *sourcePreviewAudio(ScreenContext &context)
{
    const QString path = context.temporaryFolder + QStringLiteral("/passage.m4a");
    // The length of 6 is given again to JournalAudio below, and the two must agree. The transcript
    // segments, at 0, 2.5 and 5, all lie within it.
    test::makeTone(path, 6, 48000, 1, {QStringLiteral("-c:a"), QStringLiteral("aac")});
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = utc(2025, 3, 14, 18);
    fields.text = QStringLiteral("Retour de la réunion");
    fields.audio = JournalAudio{test::readFile(path), 6};
    JournalKnowledge knowledge;
    knowledge.transcript = QList<JournalTranscriptSegment>{
        {0, QStringLiteral("Nous avons parlé du budget.")},
        {2.5, QStringLiteral("La fête du quartier aura lieu le 21 juin, place du marché.")},
        {5, QStringLiteral("Prochaine réunion en septembre.")}};
    fields.knowledge = knowledge;
    const JournalEntryFile file = context.app.environment().journalStore().createEntry(fields);
    // The 2.5 of the link equals the time of the second segment, so the memo opens at the sentence
    // about the fête.
    return openedSource(context, JournalSourceLink{file, JournalSourceLink::Audio{2.5}},
                        std::nullopt);
}

// A PDF attachment opened at its page, with the passage a note already annotates highlighted.
QWidget *sourcePreviewPDF(ScreenContext &context)
{
    const QUuid attachment = QUuid::createUuid();
    // Read once and used twice, as the attachment's content and for the checksum of the markup, so
    // the two cannot differ.
    const QByteArray pdf = test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/media/pages.pdf"));
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = utc(2025, 3, 10, 9);
    fields.text = QStringLiteral("Article à lire");
    fields.attachments = QList<JournalAttachment>{{attachment, QStringLiteral("pages.pdf"), pdf}};
    const JournalEntryFile file = context.app.environment().journalStore().createEntry(fields);
    const JournalSourceLink link{file, JournalSourceLink::Attachment{attachment, 1}};
    JournalSummary annotation =
        note(QStringLiteral("Annotation PDF"),
             QStringLiteral("Les deux premières lignes, à relire."), std::nullopt, 11);
    // The note was made without status or due date, so its knowledge is unset. It needs a value
    // before the next statement writes through it.
    annotation.knowledge = JournalKnowledge();
    // The markup is tied to its source by the url of the link and by the checksum of the same
    // bytes. The decimals matter in the rectangles: 697.0 / 800 gives 0.87125 and 13.0 / 800 gives
    // 0.01625, while whole numbers would divide to 0.
    annotation.knowledge->pdfMarkup = JournalPDFMarkup{
        link.url(),
        Sha256ChecksumProvider().checksumOfData(pdf),
        {{0.1, 697.0 / 800, 0.26, 13.0 / 800}, {0.1, 667.0 / 800, 0.26, 13.0 / 800}}};
    // The same pause as in fillIndex: an index set sooner could be replaced when the vault's own
    // arrives.
    QTest::qWait(1500);
    context.app.environment().setKnowledgeIndex(JournalKnowledgeIndex({}, {annotation}, {}));
    // Opened after the index is in place, so that the annotation can be found while the source
    // loads.
    JournalSourcePreview *view = openedSource(context, link, std::nullopt);
    view->resize(900, 700);
    view->show();
    if (auto *pane = view->findChild<JournalPDFMarkupView *>()) {
        // Waits for the digest as well as the load, because the highlight depends on a markup that
        // names its document by checksum.
        shownOrFail(QTest::qWaitFor([pane] { return pane->isLoaded() && pane->digest(); }, 20000),
                    "the pane loaded");
        // A page that has already been rendered will not announce itself again, so the signal is
        // awaited only while the count is still zero.
        if (JournalPDFDocument *document = pane->documentView();
            document && !document->renderedPages())
            waitFor(document, &JournalPDFDocument::pageRendered);
    }
    return view;
}

QWidget *cardEditor(ScreenContext &context)
{
    fillIndex(context);
    JournalBoard::Card card;
    card.id = QUuid::createUuid();
    card.text = QStringLiteral("Appeler le déménageur avant vendredi");
    // The second colour of the list, picked by position as the board does for its cards.
    card.color = JournalBoard::allColors()[1];
    return new JournalBoardCardEditor(
        card, [](const JournalBoard::Card &) {}, context.app.environment());
}

// The section of the tasks of the calendar servers, over the application's calendars.
QWidget *serverTasks(ScreenContext &context)
{
    fillIndex(context);
    JournalKnowledgeWorkspaceModel::Actions actions;
    actions.onCapture = [](const QString &, const JournalKnowledge &) { return done(); };
    actions.onStatus = [](const JournalEntryFile &, Status) { return done(); };
    // Like workspace, except that the fourth argument answers true here, as this screen shows the
    // calendar tasks section.
    auto *view = new JournalKnowledgeWorkspaceView(
        context.app.environment(), std::make_shared<UnavailableSentenceEmbedding>(), actions,
        [] { return true; }, QStringLiteral("fr"), JournalSourcePreview::Services{});
    // The function below may be called after this one has returned, so it captures the
    // application's address by value and not the local reference. The application has to outlive
    // the view.
    BrivalenApp *app = &context.app;
    // Given before the section is chosen, so that the list can be made when that section opens.
    // The parent passed in owns the new list.
    view->setServerTasks([app](QWidget *parent) -> QWidget * {
        auto *list = new CalendarTaskListView(nullptr, parent);
        CalendarControllerBinding::bind(*list, app->calendars(), app->calendarEditors());
        return list;
    });
    auto *section =
        view->findChild<QComboBox *>(QStringLiteral("journal.knowledge.workspace.section"));
    const int tasks = section->findData(int(JournalKnowledgeWorkspace::SectionKind::calendarTasks));
    section->setCurrentIndex(tasks);
    // Emitted by hand for the same reason as in showLayout.
    Q_EMIT section->activated(tasks);
    return view;
}

QWidget *board(ScreenContext &context)
{
    JournalBoard value;
    const QStringList texts = {QStringLiteral("Déménagement"), QStringLiteral("Cartons"),
                               QStringLiteral("Adresse à changer"), QStringLiteral("Fête")};
    // Parallel to the texts: each card needs a place at its own index. The columns are 220 apart,
    // at 110, 330 and 550, and the third card sits under the second, at 215 instead of 85.
    const QList<QPointF> places = {{110, 85}, {330, 85}, {330, 215}, {550, 85}};
    for (qsizetype index = 0; index < texts.size(); ++index) {
        JournalBoard::Card card;
        card.id = QUuid::createUuid();
        card.text = texts[index];
        card.x = places[index].x();
        card.y = places[index].y();
        // The remainder keeps the index between 0 and 4, so the list of colours must have at least
        // five entries. The four cards take the first four.
        card.color = JournalBoard::allColors()[index % 5];
        value.cards.append(card);
    }
    // Gives the last card, "Fête", a link to a note. The id is a fresh one that belongs to no
    // stored entry.
    value.cards[3].note = QUuid::createUuid();
    // Connections go by card id, so they can be made only after the loop has given the ids out.
    // The first card leads to the second and third, and the second to the fourth.
    value.connect(value.cards[0].id, value.cards[1].id);
    value.connect(value.cards[0].id, value.cards[2].id);
    value.connect(value.cards[1].id, value.cards[3].id);
    auto *view = new JournalBoardView(value, true, {}, {}, context.app.environment(), nullptr);
    view->selectCard(value.cards[0]);
    return view;
}

// A board without a post-it yet: its hint in the middle of the canvas.
QWidget *emptyBoard(ScreenContext &context)
{
    return new JournalBoardView({}, true, {}, {}, context.app.environment(), nullptr);
}

// Needs nothing from the application, hence the unnamed parameter.
QWidget *quickCapture(ScreenContext &)
{
    auto *view = new JournalQuickCapture([](const QString &, const JournalKnowledge &,
                                            const QList<JournalAttachment> &) { return done(); },
                                         {});
    // Set first, so that the title and text below have the last word whatever the template fills
    // in.
    view->model().setTemplateKind(JournalKnowledgeTemplate::meeting);
    view->model().setTitle(QStringLiteral("Point d’équipe"));
    view->model().setBodyText(QStringLiteral("Ordre du jour : planning d’avril."));
    return view;
}

// Shows the picker over the sample notes. Both choice callbacks are empty, so picking a note has
// no effect.
QWidget *picker(ScreenContext &context)
{
    fillIndex(context);
    return new JournalNotePicker(
        context.app.environment(), std::nullopt, [](const JournalVoiceSummary &) {},
        [](const JournalSummary &) {}, JournalNotePicker::Purpose::open);
}

// Fills every property the editor is given here, with a review on 1 March 2025 and a due date on 2
// April. Dates are judged against the environment's clock, which is passed along.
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

// Edits a rule that combines a query with a status, a period and the projects filter, so that no
// criterion set here is left at its default. The view's name is not among the names passed last.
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

// Functions are listed by pointer, so no view is made here. The preview and PDF functions resize
// their views themselves, and their sizes must be kept equal to the ones in these rows.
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
        {QStringLiteral("workspace-board-empty"), QSize(900, 640), emptyBoard},
        {QStringLiteral("workspace-quick-capture"), QSize(660, 620), quickCapture},
        {QStringLiteral("workspace-picker"), QSize(660, 620), picker},
        {QStringLiteral("workspace-properties"), QSize(660, 620), properties},
        {QStringLiteral("workspace-saved-view"), QSize(660, 620), savedView},
        {QStringLiteral("workspace-source-preview-audio"), QSize(660, 620), sourcePreviewAudio},
        {QStringLiteral("workspace-source-preview-pdf"), QSize(900, 700), sourcePreviewPDF},
        {QStringLiteral("workspace-card-editor"), QSize(580, 440), cardEditor},
        {QStringLiteral("workspace-server-tasks"), QSize(1000, 640), serverTasks},
    };
}

} // namespace brivalen::screens
