#include "app/library/LibrarySheets.h"
#include "app/library/LibraryTimelineDelegate.h"
#include "app/library/LibraryTimelineView.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/journal/JournalFixtures.h"
#include "tests/support/TestWait.h"

#include <QBuffer>
#include <QImage>
#include <QListView>
#include <QListWidget>

namespace brivalen {
namespace {

using EntryCardLayout = JournalEntryLinkDelegate::Layout;

// The texts of a card's pieces of one name.
QStringList entryCardTexts(const EntryCardLayout &card, const QString &name)
{
    QStringList texts;
    for (const JournalEntryLinkDelegate::Piece &piece : card.pieces)
        if (piece.objectName == name)
            texts.append(piece.text);
    return texts;
}

QByteArray entryPhotoBytes()
{
    QImage image(120, 80, QImage::Format_RGB32);
    image.fill(QColor(40, 120, 200));
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "JPEG");
    return bytes;
}

// The written rows of the timeline and of the places sheet are the journal lists' entry cards,
// in the application's own window over real files.
class LibraryEntryCardsTest : public test::LibraryAppFixture {
protected:
    JournalEntryFile writeEntry(const QString &text, const std::optional<JournalPlace> &place,
                                const QStringList &tags, const QStringList &collections)
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = m_app->environment().clock()->now().addDays(-1);
        fields.text = text;
        fields.place = place;
        fields.document = JournalDocument{JournalDocument::Kind::journal, {}, std::nullopt};
        fields.organization = JournalOrganization::make(tags, collections);
        return store().createEntry(fields);
    }

    LibraryTimelineView *timeline() { return view().columns()->timeline(); }

    QModelIndex pageRow()
    {
        const LibraryTimelineModel &rows = timeline()->listModel();
        for (qsizetype i = 0; i < rows.rows().size(); ++i)
            if (rows.rows().at(i).kind == LibraryTimelineModel::RowKind::page)
                return rows.index(int(i));
        return {};
    }

    EntryCardLayout timelineCard()
    {
        const QModelIndex index = pageRow();
        EXPECT_TRUE(index.isValid());
        return timeline()->delegate()->pageCard(index, timeline()->list()->viewport()->width());
    }
};

// A page row shows the entry's place, text, tags, collections and date; a dictaphone clip added
// to the entry later gives its row the "Audio" badge.
TEST_F(LibraryEntryCardsTest, TimelineRowsAreEntryCardsThatFollowTheEntry)
{
    const JournalEntryFile file =
        writeEntry(QStringLiteral("Dîner au port\nDes sardines et du vin vert."),
                   JournalPlace{QStringLiteral("Lisbonne"), 38.7, -9.1}, {QStringLiteral("voyage")},
                   {QStringLiteral("Été")});
    reloadJournal(1);
    ASSERT_TRUE(pageRow().isValid());
    EntryCardLayout card = timelineCard();
    EXPECT_EQ(entryCardTexts(card, QStringLiteral("journal.row.place")),
              QStringList{QStringLiteral("Lisbonne")});
    EXPECT_EQ(entryCardTexts(card, QStringLiteral("journal.row.title")),
              QStringList{QStringLiteral("Dîner au port")});
    EXPECT_EQ(entryCardTexts(card, QStringLiteral("journal.row.body")),
              QStringList{QStringLiteral("Des sardines et du vin vert.")});
    EXPECT_EQ(entryCardTexts(card, QStringLiteral("journal.row.tags")),
              QStringList{QStringLiteral("voyage")});
    EXPECT_EQ(entryCardTexts(card, QStringLiteral("journal.row.collections")),
              QStringList{QStringLiteral("Été")});
    EXPECT_EQ(entryCardTexts(card, QStringLiteral("journal.row.date")).size(), 1);
    EXPECT_TRUE(entryCardTexts(card, QStringLiteral("journal.row.badge")).isEmpty());
    // The row is as tall as its card.
    EXPECT_EQ(timeline()->list()->visualRect(pageRow()).height(), card.height);

    JournalEntryContent content = store().load(file);
    content.audio = JournalAudio{test::m4a(), 4};
    store().updateEntry(file, content, m_app->environment().clock()->now());
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return !model().state().journalSummaries.isEmpty() &&
               model().state().journalSummaries.constFirst().hasAudio;
    }));
    card = timelineCard();
    EXPECT_EQ(entryCardTexts(card, QStringLiteral("journal.row.badge")),
              QStringList{QStringLiteral("Audio")});
    EXPECT_EQ(timeline()->list()->visualRect(pageRow()).height(), card.height);
}

// An entry with a photo shows it once the card on screen has loaded it, and the row grows to it.
TEST_F(LibraryEntryCardsTest, TimelineCardsLoadTheirPhoto)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = m_app->environment().clock()->now().addDays(-1);
    fields.text = QStringLiteral("Le phare");
    fields.photo = entryPhotoBytes();
    fields.document = JournalDocument{JournalDocument::Kind::journal, {}, std::nullopt};
    store().createEntry(fields);
    QSignalSpy loaded(timeline(), &LibraryTimelineView::photoLoaded);
    reloadJournal(1);
    ASSERT_TRUE(pageRow().isValid());
    timeline()->list()->viewport()->repaint();
    ASSERT_TRUE(loaded.count() > 0 || loaded.wait(brivalen::test::waitLimitMs));
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        return timeline()->list()->visualRect(pageRow()).height() == timelineCard().height;
    }));
    const EntryCardLayout card = timelineCard();
    EXPECT_FALSE(card.photo.isNull());
    EXPECT_GT(timeline()->list()->visualRect(pageRow()).height(), card.photo.height());
}

// The places sheet lists its entries as the same cards, memos after them.
TEST_F(LibraryEntryCardsTest, PlacesSheetRowsAreEntryCards)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = m_app->environment().clock()->now().addDays(-1);
    fields.text = QStringLiteral("Marché du samedi");
    fields.place = JournalPlace{QStringLiteral("Porto"), 41.1, -8.6};
    fields.audio = JournalAudio{test::m4a(), 3};
    fields.organization = JournalOrganization::make({QStringLiteral("famille")}, {});
    fields.document = JournalDocument{JournalDocument::Kind::journal, {}, std::nullopt};
    store().createEntry(fields);
    reloadJournal(1);
    trigger("menu.places");
    auto *sheet =
        qobject_cast<LibraryPlacesSheet *>(view().presentedSheet(LibraryView::Sheet::places));
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->list()->count(), 1);
    const std::optional<EntryCardLayout> card = sheet->entryCard(0);
    ASSERT_TRUE(card);
    EXPECT_EQ(entryCardTexts(*card, QStringLiteral("journal.row.place")),
              QStringList{QStringLiteral("Porto")});
    EXPECT_EQ(entryCardTexts(*card, QStringLiteral("journal.row.badge")),
              QStringList{QStringLiteral("Audio")});
    EXPECT_EQ(entryCardTexts(*card, QStringLiteral("journal.row.tags")),
              QStringList{QStringLiteral("famille")});
    EXPECT_EQ(sheet->list()->visualItemRect(sheet->list()->item(0)).height(), card->height);
    EXPECT_FALSE(sheet->entryCard(1));
}

// At the largest text size, "À venir" stays inside the card beside a date still to come: under
// the date where the card has no room for both on one line.
TEST_F(LibraryEntryCardsTest, AnUpcomingDateKeepsItsBadgeInsideTheCardAtTheLargestText)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   QStringLiteral("accessible"));
    QCoreApplication::processEvents();
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = m_app->environment().clock()->now().addDays(40);
    fields.text = QStringLiteral("Marché de Noël & vin chaud");
    fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    store().createEntry(fields);
    reloadJournal(1);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return pageRow().isValid(); }));
    for (const int width : {timeline()->list()->viewport()->width(), 320, 260}) {
        SCOPED_TRACE(width);
        const EntryCardLayout card = timeline()->delegate()->pageCard(pageRow(), width);
        std::optional<QRect> date, upcoming;
        for (const JournalEntryLinkDelegate::Piece &piece : card.pieces) {
            if (piece.objectName == QLatin1String("journal.row.date"))
                date = piece.rect;
            else if (piece.objectName == QLatin1String("journal.entry.upcoming"))
                upcoming = piece.rect;
        }
        ASSERT_TRUE(date && upcoming);
        // The card stands 12 px in from each side of its row; its text runs from the date's left
        // edge to as far from its right edge.
        EXPECT_LE(upcoming->right(), width - 2 * 12 - date->left()) << upcoming->right();
        EXPECT_FALSE(upcoming->intersects(*date));
        EXPECT_LT(upcoming->bottom(), card.height);
    }
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), QStringLiteral("system"));
}

} // namespace
} // namespace brivalen
