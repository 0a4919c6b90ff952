/*
 * Builds the pictures of the dialogs that move journal pages, and of the statistics sheet. The
 * dialogs take their content from one made-up journal, from which they pick pages and folders by
 * position, so the order of that list matters. Each builder returns a new widget that the caller
 * shows, grabs and deletes. pageActionScreens() pairs the builders with names and sizes for the
 * catalog.
 */
#include "tests/screens/ScreenCatalog.h"

#include "app/library/JournalBulkMoveDialog.h"
#include "app/library/JournalMoveDialog.h"
#include "app/library/JournalStatisticsSheet.h"

namespace brivalen::screens {

namespace {

using Kind = JournalDocument::Kind;

// Each call draws a new random id, so two summaries with the same text stay distinct and ids
// differ from one run to the next. `folders` is the path of enclosing folder ids, outermost first.
JournalSummary summary(Kind kind, const QString &text, const QList<QUuid> &folders = {},
                       std::optional<qint64> position = std::nullopt)
{
    JournalSummary made;
    const QUuid id = QUuid::createUuid();
    const QString digest(64, QLatin1Char('d'));
    // The file name is built from the same id and digest as the fields before it, as
    // "<id>.<digest>.entry"; change them together.
    made.file = JournalEntryFile{id, digest,
                                 JournalEntryFile::uuidText(id) + QLatin1Char('.') + digest +
                                     QStringLiteral(".entry"),
                                 JournalEntryFile::directoryPath(kind, folders, id)};
    made.text = text;
    made.document = JournalDocument{kind, folders, position};
    return made;
}

// A journal of a few folders and pages, as a person would keep it.
QList<JournalSummary> sampleJournal()
{
    const JournalSummary travel = summary(Kind::folder, QStringLiteral("Voyages"));
    // Parents are made before their children, because a child's path needs the parent's generated
    // id.
    const JournalSummary italy =
        summary(Kind::folder, QStringLiteral("Italie 2024"), {travel.file.id});
    const JournalSummary home = summary(Kind::folder, QStringLiteral("Maison"));
    const JournalSummary garden = summary(Kind::folder, QStringLiteral("Jardin"), {home.file.id});
    return {
        travel,
        italy,
        home,
        garden,
        summary(Kind::page, QStringLiteral("Liste des bagages"), {travel.file.id}, 1),
        summary(Kind::page, QStringLiteral("Rome, deuxième jour"), {travel.file.id, italy.file.id}),
        summary(Kind::page, QStringLiteral("Florence sous la pluie"),
                {travel.file.id, italy.file.id}),
        summary(Kind::page, QStringLiteral("Semis de tomates"), {home.file.id, garden.file.id}),
        summary(Kind::page, QStringLiteral("Idées de cadeaux")),
        summary(Kind::page, QStringLiteral("Recettes de grand-mère")),
        summary(Kind::page, QStringLiteral("Lectures de l’été"))};
}

QWidget *moveDialog(ScreenContext &, bool isMoving)
{
    const QList<JournalSummary> journal = sampleJournal();
    const JournalPageTree tree(journal);
    auto *dialog = new JournalMoveDialog;
    // Counting from 0, position 8 is "Idées de cadeaux", a page outside any folder. Inserting an
    // entry before it in sampleJournal() would silently change the page shown.
    const JournalSummary &page = journal.at(8);
    dialog->setContent({tree, page.file, false, {journal.at(0).file.id}, std::nullopt, isMoving});
    dialog->setWindowModality(Qt::NonModal);
    return dialog;
}

QWidget *bulkMoveDialog(ScreenContext &)
{
    const QList<JournalSummary> journal = sampleJournal();
    auto *dialog = new JournalBulkMoveDialog;
    // Positions 8 and 10 are two pages at the top level, "Idées de cadeaux" and "Lectures de
    // l’été"; position 1 is the folder "Italie 2024".
    dialog->setContent({JournalPageTree(journal),
                        {journal.at(8).file, journal.at(10).file},
                        journal.at(1).file.id,
                        false,
                        true});
    dialog->setWindowModality(Qt::NonModal);
    return dialog;
}

QWidget *statisticsSheet(ScreenContext &)
{
    auto *sheet = new JournalStatisticsSheet;
    sheet->setContent({true, 1284, 312, 48210, 57, JournalRhythm{12, 40, true}});
    sheet->setWindowModality(Qt::NonModal);
    return sheet;
}

} // namespace

QList<Screen> pageActionScreens()
{
    return {
        {QStringLiteral("move-dialog"), QSize(660, 620),
         [](ScreenContext &context) { return moveDialog(context, false); }},
        {QStringLiteral("move-dialog-moving"), QSize(660, 620),
         [](ScreenContext &context) { return moveDialog(context, true); }},
        {QStringLiteral("bulk-move"), QSize(660, 620), bulkMoveDialog},
        {QStringLiteral("statistics"), QSize(660, 620), statisticsSheet},
    };
}

} // namespace brivalen::screens
