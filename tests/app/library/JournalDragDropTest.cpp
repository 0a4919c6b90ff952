/*
 * Follows a page drag from start to drop. The context hands out a token for a page file, the drag
 * data carries that token as text, and a drop delegate passes the received texts to its perform
 * callback, where the token can be turned back into a file. A tree row splits its height into
 * regions, with a delegate for each. The delegate and row tests call these objects directly and
 * record the callbacks; the last test sends real Qt events to a widget.
 */
#include "app/library/JournalDragContext.h"
#include "app/library/JournalDropArea.h"

#include <QCoreApplication>
#include <QMimeData>
#include <QUrl>
#include <QWidget>
#include <QtGui/qevent.h>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// Builds a file whose name and path agree with its id and digest, in the form id.digest.entry. Two
// calls with the same id and different digests stand for two revisions of one page.
JournalEntryFile page(const QUuid &id, const QString &digest = QString(64, QLatin1Char('a')))
{
    const QString name =
        JournalEntryFile::uuidText(id) + QLatin1Char('.') + digest + QStringLiteral(".entry");
    return JournalEntryFile{id, digest, name,
                            QStringLiteral("pages/") + JournalEntryFile::uuidText(id)};
}

TEST(JournalDragContextTest, KeepsTheLast128TokensOfOnePage)
{
    JournalDragContext context;
    const JournalEntryFile file = page(QUuid::createUuid());
    QStringList tokens;
    for (int index = 0; index < 130; ++index)
        tokens.append(context.registerFile(file));
    // Registering the same file again gives a new token instead of the old one. After 130
    // registrations the two oldest tokens, at index 0 and 1, are gone, and the order list equals
    // the tokens from index 2 on.
    EXPECT_EQ(context.order().size(), 128);
    EXPECT_EQ(context.files().size(), 128);
    for (int index = 0; index < 130; ++index)
        EXPECT_EQ(context.file(tokens.at(index)).has_value(), index >= 2) << "token " << index;
    EXPECT_EQ(context.order(), tokens.mid(2));
    EXPECT_EQ(context.activeFile(), file);
}

TEST(JournalDragContextTest, TokensAreUpperCaseUuids)
{
    JournalDragContext context;
    const QString token = context.registerFile(page(QUuid::createUuid()));
    EXPECT_EQ(token.size(), 36);
    EXPECT_EQ(token, token.toUpper());
    EXPECT_FALSE(QUuid::fromString(token).isNull());
}

// The context holds tokens for one file at a time. Registering a file that differs in id, or just
// in digest, discards the tokens handed out before, so an old drag cannot resolve to a stale
// revision.
TEST(JournalDragContextTest, AnotherPageOrRevisionForgetsEveryEarlierToken)
{
    struct Row {
        const char *name;
        JournalEntryFile second;
    };
    const JournalEntryFile first = page(QUuid::createUuid());
    const QList<Row> rows{
        {"another page", page(QUuid::createUuid())},
        {"a newer revision of the same page", page(first.id, QString(64, QLatin1Char('b')))},
    };
    for (const Row &row : rows) {
        JournalDragContext context;
        const QString a1 = context.registerFile(first);
        const QString a2 = context.registerFile(first);
        const QString b = context.registerFile(row.second);
        EXPECT_FALSE(context.file(a1)) << row.name;
        EXPECT_FALSE(context.file(a2)) << row.name;
        EXPECT_EQ(context.file(b), row.second) << row.name;
        EXPECT_EQ(context.order(), QStringList{b}) << row.name;
    }
}

TEST(JournalDragContextTest, UnknownTextStandsForNoPage)
{
    JournalDragContext context;
    context.registerFile(page(QUuid::createUuid()));
    // The last sample has the exact shape of a token but was never registered, so the lookup must
    // depend on registration and not on format.
    for (const QString &text : {QString(), QStringLiteral("Bonjour"),
                                QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper()})
        EXPECT_FALSE(context.file(text)) << text.toStdString();
    context.clear();
    EXPECT_TRUE(context.files().isEmpty());
    EXPECT_TRUE(context.order().isEmpty());
    EXPECT_FALSE(context.activeFile());
}

TEST(JournalDragContextTest, DragDataCarriesOnlyTheTokenAsPlainText)
{
    std::unique_ptr<QMimeData> data(makeJournalDragData(QStringLiteral("TOKEN")));
    EXPECT_EQ(data->formats(), QStringList{QStringLiteral("text/plain")});
    EXPECT_EQ(data->text(), QStringLiteral("TOKEN"));
}

// Records what a place is told.
struct PlaceLog {
    bool accepts = true;
    QList<bool> targeted;
    QList<QStringList> performed;

    // The callbacks capture this log, so the log must outlive the delegate and must not be moved.
    // The accepts flag is read when the delegate asks, so a test can change it after building the
    // place.
    JournalNoteDropDelegate place(JournalDropOperation operation = JournalDropOperation::move)
    {
        JournalNoteDropDelegate delegate;
        delegate.operation = operation;
        delegate.accept = [this] { return accepts; };
        delegate.targeted = [this](bool value) { targeted.append(value); };
        delegate.perform = [this](const QStringList &texts) {
            performed.append(texts);
            return true;
        };
        return delegate;
    }
};

// Regions depend on the height of the pointer alone, so x is fixed at 5.
JournalDropInfo textAt(double y, const QString &text = QStringLiteral("T"))
{
    JournalDropInfo info;
    info.location = QPointF(5, y);
    info.texts = {text};
    info.hasItemsOfType = true;
    return info;
}

TEST(JournalDropDelegateTest, RefusedPlaceIsStillToldTheDragLeft)
{
    PlaceLog log;
    log.accepts = false;
    const JournalNoteDropDelegate place = log.place();
    EXPECT_FALSE(place.validateDrop(textAt(1)));
    EXPECT_EQ(place.dropUpdated(textAt(1)), JournalDropOperation::forbidden);
    EXPECT_FALSE(place.performDrop(textAt(1)));
    // The three calls together send a single false, though no true came before it. A place must
    // therefore cope with being told the drag left when it was never told it arrived.
    EXPECT_EQ(log.targeted, QList<bool>{false});
    EXPECT_TRUE(log.performed.isEmpty());
}

TEST(JournalDropDelegateTest, DragWithoutPlainTextIsRefused)
{
    PlaceLog log;
    const JournalNoteDropDelegate place = log.place(JournalDropOperation::copy);
    JournalDropInfo files;
    files.location = QPointF(1, 1);
    EXPECT_FALSE(place.validateDrop(files));
    place.dropEntered(files);
    // dropUpdated answers with the place's operation even without text; the refusal comes from
    // validateDrop and performDrop.
    EXPECT_EQ(place.dropUpdated(files), JournalDropOperation::copy);
    EXPECT_FALSE(place.performDrop(files));
    // Entering without text reports false instead of true, and the failed drop reports false
    // again.
    EXPECT_EQ(log.targeted, (QList<bool>{false, false}));
    EXPECT_TRUE(log.performed.isEmpty());
}

TEST(JournalTreeRowDropTest, RegionsOfPageAndFolderRows)
{
    struct Row {
        bool folder;
        double height;
        double y;
        JournalTreeRowDrop::Region region;
    };
    using Region = JournalTreeRowDrop::Region;
    // A page row is cut in half: at height 40, y = 19.9 is before and y = 20 is after. A folder
    // row gives its outer quarters to before and after: below 10 is before, 10 to 30 with both
    // ends is inside, above 30 is after. With no height set the results fit a row of 24, with cuts
    // at 12 for pages and at 6 and 18 for folders.
    const QList<Row> rows{
        {false, 40, 19, Region::before},   {false, 40, 20, Region::after},
        {false, 40, 39, Region::after},    {true, 40, 9, Region::before},
        {true, 40, 10, Region::inside},    {true, 40, 30, Region::inside},
        {true, 40, 31, Region::after},     {false, 0, 11.9, Region::before},
        {false, 0, 12, Region::after},     {true, 0, 5.9, Region::before},
        {true, 0, 18.1, Region::after},    {false, 40, 0, Region::before},
        {false, 40, 19.9, Region::before}, {true, 40, 9.9, Region::before},
        {true, 40, 30.1, Region::after},
    };
    PlaceLog log;
    for (const Row &row : rows) {
        // A place for the inside region is what makes the row behave as a folder; a page row
        // passes none.
        JournalTreeRowDrop drop(log.place(), row.folder ? std::optional(log.place()) : std::nullopt,
                                log.place());
        // Rows with height 0 in the table leave the height unset, to check the fallback.
        if (row.height > 0)
            drop.setHeight(row.height);
        EXPECT_EQ(drop.regionAt(row.y), row.region)
            << "folder " << row.folder << " height " << row.height << " y " << row.y;
    }
}

TEST(JournalTreeRowDropTest, MovingAcrossRegionsTellsOnlyTheRegionsChanged)
{
    PlaceLog before;
    PlaceLog after;
    // Without an inside place the row is cut at 20, so moving from 5 to 10 stays in one region and
    // sends nothing new. Moving on to 30 tells the old region false and the new one true.
    JournalTreeRowDrop drop(before.place(), std::nullopt, after.place());
    drop.setHeight(40);
    drop.dropEntered(textAt(5));
    drop.dropUpdated(textAt(10));
    EXPECT_EQ(before.targeted, QList<bool>{true});
    EXPECT_TRUE(after.targeted.isEmpty());
    EXPECT_EQ(drop.dropUpdated(textAt(30)), JournalDropOperation::move);
    EXPECT_EQ(before.targeted, (QList<bool>{true, false}));
    EXPECT_EQ(after.targeted, QList<bool>{true});
    drop.dropExited(textAt(30));
    EXPECT_EQ(after.targeted, (QList<bool>{true, false}));
    EXPECT_FALSE(drop.region());
    // Leaving cleared the remembered region, so coming back to the same spot is announced again.
    drop.dropEntered(textAt(30));
    EXPECT_EQ(after.targeted, (QList<bool>{true, false, true}));
}

TEST(JournalTreeRowDropTest, DropGoesToTheRegionUnderThePointer)
{
    PlaceLog before;
    PlaceLog inside;
    PlaceLog after;
    JournalTreeRowDrop drop(before.place(), inside.place(), after.place());
    drop.setHeight(40);
    drop.dropEntered(textAt(20));
    EXPECT_TRUE(drop.performDrop(textAt(20, QStringLiteral("A"))));
    EXPECT_EQ(inside.performed, QList<QStringList>{{QStringLiteral("A")}});
    // A drop also ends the highlight: the region gets false without a separate exit call.
    EXPECT_EQ(inside.targeted, (QList<bool>{true, false}));
    EXPECT_TRUE(before.performed.isEmpty());
    EXPECT_FALSE(drop.region());
}

TEST(JournalDropAreaTest, ScriptedDropOfARegisteredTokenOnARealWidget)
{
    JournalDragContext context;
    const JournalEntryFile file = page(QUuid::createUuid());
    const QString token = context.registerFile(file);
    QList<JournalEntryFile> dropped;
    QList<bool> targeted;
    JournalNoteDropDelegate folder;
    // Acceptance looks at whether a page is being dragged, not at the dropped text. The text is
    // checked later, in perform.
    folder.accept = [&] { return context.activeFile().has_value(); };
    folder.targeted = [&](bool value) { targeted.append(value); };
    folder.perform = [&](const QStringList &texts) {
        if (const auto found = context.file(texts.value(0)))
            dropped.append(*found);
        // Ends the drag: the tokens are forgotten and accept answers false until a file is
        // registered again.
        context.clear();
        return true;
    };
    QWidget widget;
    widget.resize(200, 40);
    new JournalDropArea(&widget, folder);
    widget.show();
    EXPECT_TRUE(widget.acceptDrops());

    // The Qt drag events keep a plain pointer to this data, so it has to live until the last of
    // them has been sent.
    std::unique_ptr<QMimeData> data(makeJournalDragData(token));
    QDragEnterEvent enter(QPoint(10, 10), Qt::MoveAction, data.get(), Qt::LeftButton,
                          Qt::NoModifier);
    // sendEvent delivers at once, so the event's accepted state can be read on the next line.
    QCoreApplication::sendEvent(&widget, &enter);
    EXPECT_TRUE(enter.isAccepted());
    QDragMoveEvent move(QPoint(12, 12), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &move);
    EXPECT_TRUE(move.isAccepted());
    EXPECT_EQ(move.dropAction(), Qt::MoveAction);
    QDropEvent drop(QPointF(12, 12), Qt::MoveAction, data.get(), Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &drop);
    EXPECT_TRUE(drop.isAccepted());
    EXPECT_EQ(dropped, QList<JournalEntryFile>{file});
    // The enter event gives true, the move inside the same place adds nothing, and the drop gives
    // false.
    EXPECT_EQ(targeted, (QList<bool>{true, false}));

    // Text of another application: the place still takes the drop while a page is dragged,
    // but the text stands for no page.
    context.registerFile(file);
    QMimeData foreign;
    foreign.setText(QStringLiteral("Bonjour"));
    QDropEvent other(QPointF(12, 12), Qt::MoveAction, &foreign, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &other);
    EXPECT_EQ(dropped.size(), 1);

    // Files are never accepted.
    QMimeData urls;
    urls.setUrls({QUrl::fromLocalFile(QStringLiteral("/tmp/a.m4a"))});
    QDragEnterEvent files(QPoint(10, 10), Qt::CopyAction, &urls, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&widget, &files);
    EXPECT_FALSE(files.isAccepted());
}

} // namespace
} // namespace brivalen
