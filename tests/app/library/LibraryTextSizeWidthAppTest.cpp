#include "app/compose/JournalComposeModel.h"
#include "app/compose/JournalComposeView.h"
#include "app/journal/JournalEntryList.h"
#include "app/kit/AppDisplay.h"
#include "app/library/LibraryTimelineDelegate.h"
#include "app/settings/SettingsView.h"
#include "core/caldav/CalendarSettings.h"
#include "tests/app/calendar/CalendarAppSeeding.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/support/MediaBytes.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

namespace brivalen::test {
namespace {

// The application at the system's text size and at the largest.
class LibraryTextSizeWidthAppTest : public LibraryAppAtTextSizeFixture {
protected:
    // The entry written, the journal read again with it (`entries` in all), the entry open in
    // the composer with its attachments panel shown.
    JournalComposeView *openWithItsPanel(const JournalEntry::Fields &fields, int entries)
    {
        const JournalEntryFile file = store().createEntry(fields);
        reloadJournal(entries);
        model().openPage(file);
        JournalComposeView *composer = nullptr;
        EXPECT_TRUE(brivalen::test::waitFor([&] {
            composer = qobject_cast<JournalComposeView *>(view().columns()->detailWidget());
            return composer && composer->isVisible() && composer->model().draftReady() &&
                   composer->model().currentRevision() &&
                   composer->model().currentRevision()->id == fields.id;
        }));
        if (composer)
            composer->model().setShowsAttachmentSidebar(true);
        return composer;
    }
    // The window at 1500 × 900 and at its smallest, the test's checks made at each.
    template <typename Check> void atBothSizes(Check check)
    {
        for (const QSize size : {QSize(1500, 900), QSize(1, 1)}) {
            m_window->resize(size);
            settleWindowLayouts();
            QCoreApplication::processEvents();
            SCOPED_TRACE(std::to_string(m_window->width()) + "×" +
                         std::to_string(m_window->height()));
            check();
        }
    }
};

// The sidebar's buttons as wide as their titles need.
void expectSidebarButtonsWhole(LibraryView &view)
{
    for (QToolButton *button : view.columns()->sidebar()->findChildren<QToolButton *>()) {
        if (button->isVisible() && !button->text().isEmpty())
            EXPECT_GE(button->width(), button->sizeHint().width()) << button->text().toStdString();
    }
}

// The window keeps the size it was given: the columns of each screen fit inside it.
TEST_P(LibraryTextSizeWidthAppTest, TheAgendaAndTheWeekFitTheWindowsFirstSize)
{
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().journalLoading; }));
    m_window->resize(1150, 780);
    settleWindowLayouts();
    ASSERT_EQ(m_window->width(), 1150);

    const auto expectFits = [&](const char *where) {
        SCOPED_TRACE(where);
        settleWindowLayouts();
        QCoreApplication::processEvents();
        EXPECT_EQ(m_window->width(), 1150);
        EXPECT_LE(m_window->minimumWidth(), 1150);
        expectSidebarButtonsWhole(view());
    };
    clickSidebar(SidebarItem::agenda());
    expectFits("the agenda");
    clickSidebar(SidebarItem::calendar());
    auto *week =
        m_window->findChild<QAbstractButton *>(QStringLiteral("calendar.overview.period.week"));
    ASSERT_TRUE(week);
    week->click();
    expectFits("the calendar's week");
    clickSidebar(SidebarItem::agenda());
    expectFits("the agenda again");
}

// The account card of Réglages › Calendriers is as large as its texts, an address that cannot
// wrap included: at the text size it opens with, and at the other one chosen while it is shown.
TEST_P(LibraryTextSizeWidthAppTest, TheCalendarAccountCardShowsItsTextsWhole)
{
    seedAppCalendars(*m_app, {}, QStringLiteral("Atelier"));
    AppEnvironment &environment = m_app->environment();
    CalendarSettingsStore store(environment.layout(), environment.fileSystem());
    CalendarSettings stored = store.load();
    stored.accounts[0].server = QStringLiteral("https://nuage.atelier-lune.fr/remote.php/dav");
    store.save(stored);
    QFuture<void> reload = m_app->calendars().reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return reload.isFinished(); }));
    QCoreApplication::processEvents();
    ASSERT_EQ(m_app->calendars().accounts().size(), 1);

    SettingsWindow *window = m_app->openSettings();
    ASSERT_TRUE(window);
    window->resize(SettingsView::minimumFrameWidth, SettingsView::minimumFrameHeight);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    auto *settings = window->findChild<SettingsView *>();
    ASSERT_TRUE(settings);
    settings->selectCategory(MacSettingsCategory::calendars);
    QCoreApplication::processEvents();

    const QString other =
        QLatin1String(GetParam()) == QLatin1String("system") ? "accessible" : "system";
    for (const QString &size : {QString::fromLatin1(GetParam()), other}) {
        SCOPED_TRACE(size.toStdString());
        // Chosen on the appearance page, as the user does, then back to the calendars.
        settings->selectCategory(MacSettingsCategory::appearance);
        QCoreApplication::processEvents();
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), size);
        QCoreApplication::processEvents();
        settings->selectCategory(MacSettingsCategory::calendars);
        QCoreApplication::processEvents();
        settleWindowLayouts();
        auto *card = settings->page()->findChild<QPushButton *>(
            QStringLiteral("settings.calendars.account"));
        ASSERT_TRUE(card);
        const QList<QLabel *> labels = card->findChildren<QLabel *>();
        ASSERT_EQ(labels.size(), 3);
        for (QLabel *label : labels) {
            SCOPED_TRACE(label->text().toStdString());
            EXPECT_TRUE(card->rect().contains(label->geometry()))
                << label->geometry().right() << "," << label->geometry().bottom() << " in a card "
                << card->width() << "×" << card->height();
            EXPECT_GE(label->width(), label->minimumSizeHint().width());
            EXPECT_GE(label->height(), label->heightForWidth(label->width()));
        }
    }
}

// A page's card on the timeline, at the window's first size and at its smallest: its date stands
// within the card, as wide as its text, and each word of its title within the title's width.
TEST_P(LibraryTextSizeWidthAppTest, APagesCardKeepsItsDateAndTitleWithinTheCard)
{
    // A page's date is written with its time, the longer of the two.
    write(JournalDocument::Kind::page, QStringLiteral("Liste pour le déménagement"));
    reloadJournal(1);
    clickSidebar(SidebarItem::allNotes());
    LibraryTimelineView *timeline = view().columns()->timeline();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return timeline->isVisible(); }));
    for (const bool smallest : {false, true}) {
        m_window->resize(smallest ? m_window->minimumSize()
                                  : QSize(MainWindow::defaultWidth, MainWindow::defaultHeight));
        settleWindowLayouts();
        QCoreApplication::processEvents();
        SCOPED_TRACE(std::to_string(m_window->width()) + "×" + std::to_string(m_window->height()));
        const LibraryTimelineModel &rows = timeline->listModel();
        int cards = 0;
        for (qsizetype row = 0; row < rows.rows().size(); ++row) {
            const std::optional<TimelineItem> &item = rows.rows().at(row).item;
            if (!item || !item->isWritten())
                continue;
            ++cards;
            const QModelIndex index = rows.index(int(row));
            const int width = timeline->list()->visualRect(index).width();
            ASSERT_GT(width, 0);
            const JournalEntryLinkDelegate::Layout card =
                timeline->delegate()->pageCard(index, width);
            std::optional<JournalEntryLinkDelegate::Piece> date;
            std::optional<JournalEntryLinkDelegate::Piece> title;
            for (const JournalEntryLinkDelegate::Piece &piece : card.pieces) {
                if (piece.objectName == u"journal.row.date")
                    date = piece;
                else if (piece.objectName == u"journal.row.title")
                    title = piece;
            }
            ASSERT_TRUE(date && title);
            ASSERT_FALSE(date->text.isEmpty());
            SCOPED_TRACE(date->text.toStdString());
            EXPECT_LE(QFontMetrics(date->font).horizontalAdvance(date->text), date->rect.width());
            EXPECT_LE(date->rect.right(), title->rect.right());
            EXPECT_GE(date->rect.height(), QFontMetrics(date->font).height());
            for (const QString &word : title->text.split(u' '))
                EXPECT_LE(QFontMetrics(title->font).horizontalAdvance(word), title->rect.width())
                    << word.toStdString();
        }
        EXPECT_EQ(cards, 1);
    }
}

// An entry with attached files open beside the timeline with its attachments panel, the window
// at 1500 × 900 and at its smallest: the composer's buttons, its date and the panel's texts stand
// whole.
TEST_P(LibraryTextSizeWidthAppTest, AnEntrysDetailWithItsAttachmentsShowsItsTextsWhole)
{
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime(QDate(2026, 12, 29), QTime(3, 56), QTimeZone::utc());
    fields.text = QStringLiteral("# Marée basse au Ris\n\nLa mer s'est retirée très loin.");
    fields.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("Horaires des marées décembre.pdf"),
         QByteArray("%PDF-1.4\n") + QByteArray(4000, 'p')},
        {QUuid::createUuid(), QStringLiteral("Coquillages trouvés.txt"),
         QByteArray("Patelles, bigorneaux.\n")}};
    JournalComposeView *composer = openWithItsPanel(fields, 1);
    ASSERT_TRUE(composer);
    atBothSizes([&] {
        auto *sidebar =
            composer->findChild<QWidget *>(QStringLiteral("journal.attachments.sidebar"));
        ASSERT_TRUE(sidebar);
        EXPECT_TRUE(sidebar->isVisible());
        auto *header = composer->findChild<QWidget *>(QStringLiteral("journal.compose.header"));
        ASSERT_TRUE(header);
        expectShownWhole(header);
        expectShownWhole(sidebar);
        // Beside the panel, the writing column needs no sideways scrolling: its date and its
        // editing modes stand whole in sight.
        auto *editor = composer->findChild<QScrollArea *>(QStringLiteral("journal.compose.editor"));
        ASSERT_TRUE(editor);
        const QRect sidebarRect(sidebar->mapTo(composer, QPoint(0, 0)), sidebar->size());
        const QRect editorRect(editor->mapTo(composer, QPoint(0, 0)), editor->size());
        if (sidebarRect.intersects(editorRect))
            return; // the panel lies over the column where the two do not fit side by side
        EXPECT_LE(editor->widget()->width(), editor->viewport()->width());
        for (const char *name : {"journal.compose.date", "journal.markdown.mode"}) {
            auto *part = composer->findChild<QWidget *>(QLatin1String(name));
            ASSERT_TRUE(part) << name;
            EXPECT_TRUE(editor->viewport()->rect().contains(
                QRect(part->mapTo(editor->viewport(), QPoint(0, 0)), part->size())))
                << name;
            expectShownWhole(part);
        }
        // The date on one line where a type no smaller than the "Normale" size's allows it.
        auto *date = composer->findChild<QLabel *>(QStringLiteral("journal.compose.date"));
        const QFont normal =
            AppDisplay::shared().fontAtScale(AppTextStyle::caption, QFont::Medium, 1);
        EXPECT_GE(date->height(), date->heightForWidth(date->width()));
        if (QFontMetrics(normal).horizontalAdvance(date->text()) < date->width() - 2)
            EXPECT_LE(QFontMetrics(date->font()).horizontalAdvance(date->text()), date->width())
                << date->text().toStdString();
    });
}

// An entry open with its attachments panel, without media (the panel's prompt) and with every
// kind of it (photos, files, a recording, a place, a source), the window at 1500 × 900 and at its
// smallest: every text and button of the panel stands whole within the panel's width.
TEST_P(LibraryTextSizeWidthAppTest, AnEntrysAttachmentsPanelShowsItsTextsWhole)
{
    JournalEntry::Fields bare;
    bare.text = QStringLiteral("# Préparer le voyage à Lisbonne\n\nDépart le vendredi matin.");
    JournalEntry::Fields full;
    full.text = QStringLiteral("# Marée basse au Ris\n\nLa mer s'est retirée très loin.");
    full.photo = jpegPhoto(1200, 800, QColor(110, 160, 220));
    full.extraPhotos = QList<QByteArray>{jpegPhoto(800, 1200, QColor(240, 150, 110)),
                                         jpegPhoto(1600, 900, QColor(150, 200, 210))};
    full.attachments = QList<JournalAttachment>{
        {QUuid::createUuid(), QStringLiteral("Billets de train Quimper.pdf"),
         QByteArray("%PDF-1.4\n") + QByteArray(4000, 'p')},
        {QUuid::createUuid(), QStringLiteral("Liste des affaires à emporter.txt"),
         QByteArray("Bottes, ciré.\n")}};
    full.audio = JournalAudio{m4aBytes(), 4};
    full.place = JournalPlace{QStringLiteral("Plage du Ris, Douarnenez"), 48.09, -4.3};
    const struct {
        const char *name;
        JournalEntry::Fields fields;
        bool prompt;
    } cases[] = {{"without media", bare, true}, {"with every kind of media", full, false}};
    for (const auto &entry : cases) {
        SCOPED_TRACE(entry.name);
        JournalEntry::Fields fields = entry.fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = QDateTime(QDate(2025, 6, 12), QTime(8, 45), QTimeZone::utc());
        JournalComposeView *composer = openWithItsPanel(fields, entry.prompt ? 1 : 2);
        ASSERT_TRUE(composer);
        atBothSizes([&] {
            auto *sidebar =
                composer->findChild<QWidget *>(QStringLiteral("journal.attachments.sidebar"));
            ASSERT_TRUE(sidebar);
            ASSERT_TRUE(sidebar->isVisible());
            auto *prompt =
                composer->findChild<QWidget *>(QStringLiteral("journal.attachments.prompt"));
            ASSERT_TRUE(prompt);
            EXPECT_EQ(prompt->isVisibleTo(sidebar), entry.prompt);
            expectShownWhole(sidebar);
        });
    }
}

INSTANTIATE_TEST_SUITE_P(TextSizes, LibraryTextSizeWidthAppTest,
                         ::testing::Values("system", "large", "extraLarge", "accessible"));

} // namespace
} // namespace brivalen::test
