/*
 * Checks the list of journal entries, the cards it draws and the trash that embeds it. Most tests
 * write entries to the fixture's store, then build a section on a snapshot of the store's files
 * and wait until its load has ended. They read the result from the model or from the layout of a
 * row's card, whose pieces carry object names. So the store has to be filled before the section is
 * built, unless the section is given new files afterwards. The trash test goes the whole way, from
 * a trashed entry through its detail screen to its restoring.
 */
#include "app/journal/JournalEntriesSection.h"
#include "app/journal/JournalEntryDetailView.h"
#include "app/journal/JournalEntryList.h"
#include "app/journal/JournalTrashHalf.h"
#include "app/journal/TrashView.h"
#include "app/kit/AppDisplay.h"
#include "app/kit/BackupBadge.h"
#include "app/services/AppPreferences.h"
#include "app/services/AppSettings.h"

#include "tests/app/journal/JournalViewFixture.h"
#include "tests/support/TestWait.h"

#include <QLabel>
#include <QListView>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <algorithm>

namespace brivalen {
namespace {

using test::utc;

class JournalEntriesSectionTest : public test::JournalViewFixture {
protected:
    // Takes the store's files as they are at the call, so entries must be written first.
    std::unique_ptr<JournalEntriesSection> section(bool showDeleted, const QString &query = {})
    {
        auto view = std::make_unique<JournalEntriesSection>(context(), store().contents().files,
                                                            query, showDeleted, [] {});
        view->resize(480, 700);
        view->show();
        // The load may have ended before this point; waiting for a signal already sent would only
        // run into the time limit.
        if (view->isLoading())
            waitFor(view.get(), &JournalEntriesSection::loaded);
        return view;
    }

    // The texts of a row's card by the names of its pieces.
    QHash<QString, QString> pieces(const JournalEntriesSection &view, int row)
    {
        QHash<QString, QString> texts;
        // Lays the card out without painting it, with the fixture's clock, so what counts as
        // upcoming does not depend on the real date.
        const auto card = JournalEntryLinkDelegate::layout(view.model(), row, 440, m_clock->now());
        // Several pieces can share a name; their texts are joined in layout order, so pieces "a"
        // and "b" of one name read "a|b".
        for (const JournalEntryLinkDelegate::Piece &piece : card.pieces)
            texts.insert(piece.objectName, texts.contains(piece.objectName)
                                               ? texts.value(piece.objectName) + "|" + piece.text
                                               : piece.text);
        return texts;
    }

    QStringList titles(const JournalEntriesSection &view)
    {
        QStringList list;
        for (int row = 0; row < view.model().rowCount(); ++row)
            list.append(view.model().data(view.model().index(row), Qt::DisplayRole).toString());
        return list;
    }
};

TEST_F(JournalEntriesSectionTest, AnEmptyTrashSaysSoUnderItsHeading)
{
    auto view = section(true);
    EXPECT_EQ(view->findChild<QLabel *>(QStringLiteral("journal.section.heading"))->text(),
              QStringLiteral("Entrées du journal"));
    auto *empty = view->findChild<QLabel *>(QStringLiteral("journal.section.empty"));
    EXPECT_TRUE(empty->isVisible());
    EXPECT_EQ(empty->text(), QStringLiteral("Aucune entrée dans la corbeille du journal."));
}

TEST_F(JournalEntriesSectionTest, TheQueryFiltersOnTextPlaceTagsAndCollections)
{
    write(QStringLiteral("Pique-nique au parc"), utc(2025, 3, 3));
    write(QStringLiteral("Réunion"), utc(2025, 3, 2), [](JournalEntry::Fields &fields) {
        fields.organization = JournalOrganization::make({"Été"}, {});
    });
    write(QStringLiteral("Balade"), utc(2025, 3, 1), [](JournalEntry::Fields &fields) {
        fields.place = JournalPlace{QStringLiteral("Annecy"), {}, {}};
    });
    auto view = section(false);
    struct Row {
        QString query;
        QStringList titles;
    };
    // Blanks alone filter nothing and leave the three entries, newest first. Case and accents are
    // ignored: "ete" finds the tag "Été", "ANNECY" the place "Annecy".
    const QList<Row> rows{{"   ", {"Pique-nique au parc", "Réunion", "Balade"}},
                          {"ete", {"Réunion"}},
                          {"ANNECY", {"Balade"}},
                          {"parc", {"Pique-nique au parc"}},
                          {"rien du tout", {}}};
    for (const Row &row : rows) {
        // The titles are read right after this call, so the filter has to be applied before it
        // returns, without a new load to wait for.
        view->setQuery(row.query);
        EXPECT_EQ(titles(*view), row.titles) << row.query.toStdString();
    }
}

TEST_F(JournalEntriesSectionTest, RowsShowConflictsMediaLabelsAndUpcomingDates)
{
    // Gives one entry with two current versions, each with its own row; with the audio entry and
    // the one of tomorrow that makes four.
    conflicted(QStringLiteral("Double"));
    write(QString(), utc(2025, 3, 5), [](JournalEntry::Fields &fields) {
        fields.audio = JournalAudio{test::m4aBytes(), 4};
    });
    write(QStringLiteral("Demain"), m_clock->now().addDays(1));
    auto view = section(false);
    ASSERT_EQ(view->model().rowCount(), 4);
    const auto upcoming = pieces(*view, 0);
    EXPECT_EQ(upcoming.value("journal.row.title"), QStringLiteral("Demain"));
    EXPECT_EQ(upcoming.value("journal.entry.upcoming"), QStringLiteral("À venir"));
    const auto audio = pieces(*view, 1);
    EXPECT_EQ(audio.value("journal.row.label"), QStringLiteral("Entrée audio"));
    EXPECT_EQ(audio.value("journal.row.badge"), QStringLiteral("Audio"));
    QStringList versions;
    for (int row = 2; row < 4; ++row) {
        const auto conflict = pieces(*view, row);
        versions.append(conflict.value("journal.row.version"));
        EXPECT_TRUE(
            conflict.value("journal.row.modified").startsWith(QStringLiteral("Modifiée le ")));
        EXPECT_FALSE(conflict.contains("journal.entry.upcoming"));
    }
    // Which of the two versions comes first is left open, so they are compared sorted.
    versions.sort();
    EXPECT_EQ(versions, (QStringList{"Version 1 sur 2", "Version 2 sur 2"}));
    // No paired account: no backup line.
    EXPECT_FALSE(pieces(*view, 0).contains("journal.row.backup"));
}

TEST_F(JournalEntriesSectionTest, ACardMeasuredForItsHeightIsAsHighAsTheCardShown)
{
    const QDateTime now = m_clock->now();
    JournalSummary summary;
    summary.text = QStringLiteral("# Une page\n\nSon texte.");
    summary.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    // The lambda changes the date in the one shared summary, so the heights compared differ by
    // date, width and purpose alone.
    const auto height = [&](const QDateTime &created, int width,
                            JournalEntryLinkDelegate::Purpose purpose) {
        summary.createdAt = created;
        return JournalEntryLinkDelegate::layout(summary, QImage(), false, std::nullopt, width, now,
                                                purpose)
            .height;
    };
    using Purpose = JournalEntryLinkDelegate::Purpose;
    // In a narrow card, "À venir" goes under an upcoming date.
    EXPECT_GT(height(now.addDays(3), 120, Purpose::show),
              height(now.addDays(-3), 120, Purpose::show));
    // The check above shows that the date does change the height of a narrow card. Measuring has
    // to follow that change too, or a height taken by measuring would not fit the card shown.
    for (const QDateTime &created : {now.addDays(-3), now.addDays(3)}) {
        for (const int width : {120, 440})
            EXPECT_EQ(height(created, width, Purpose::measure),
                      height(created, width, Purpose::show))
                << created.toString(Qt::ISODate).toStdString() << " at " << width;
    }
}

// A card's title and text are as high as their whole texts wrapped at the card's width, cut at
// the lines they may take, whatever the text: long prose, lines of one word, a word longer than
// the card, spaces that hold words together, a text that just fills its lines or goes one word
// beyond them.
TEST_F(JournalEntriesSectionTest, ACardsTextsAreAsHighAsTheirWholeTextsCutAtTheirLines)
{
    // Fourteen steps make one line: "souvenir" at steps 0 and 7, "de la" at the others, a full
    // stop and a line break after step 13. The 400 steps give 28 such lines and a rest of 8 steps.
    QString prose;
    for (int word = 0; word < 400; ++word)
        prose += (word % 7 == 0 ? QStringLiteral("souvenir") : QStringLiteral("de la")) +
                 (word % 14 == 13 ? QStringLiteral(".\n") : QStringLiteral(" "));
    const QString lines = QStringLiteral("un\ndeux\ntrois\nquatre\ncinq\nsix\nsept\nhuit");
    const QString longWord = QString(300, QLatin1Char('m')) + QStringLiteral(" et la suite ") +
                             QString(300, QLatin1Char('n'));
    // The no-break space ties each mark to the word before it, so a line may end only at the
    // ordinary spaces.
    const QString heldTogether =
        QString(QStringLiteral("Bonjour\u00a0! Quoi\u00a0? ")).repeated(40);
    const QList<QString> texts{prose, lines, longWord, heldTogether};
    const QDateTime now = m_clock->now();
    int compared = 0;
    for (const AppTextSize size : {AppTextSize::system, AppTextSize::accessible}) {
        AppSettings::shared().setValue(QLatin1String(AppSettings::textSize), rawValue(size));
        for (const QString &body : texts) {
            // Each cut lies a ninth of the body plus one further on. For `lines`, 39 characters
            // long, the step is 39 / 9 + 1 = 5, so it is cut at 20, 25, 30 and 35. The plus one
            // keeps the step above zero, without which the loop could not end for a very short
            // body.
            for (const int width : {120, 300, 440, 900}) {
                // The body cut after each of a few words, around where its lines end.
                for (qsizetype end = 20; end < body.size(); end += body.size() / 9 + 1) {
                    // The cut text serves as both heading and body, so title and text are measured
                    // with the same words, each under its own line limit.
                    JournalSummary summary;
                    summary.text = QStringLiteral("# ") + body.left(end) + QStringLiteral("\n\n") +
                                   body.left(end);
                    summary.createdAt = now.addDays(-2);
                    const auto card = JournalEntryLinkDelegate::layout(
                        summary, QImage(), false, std::nullopt, width, now,
                        JournalEntryLinkDelegate::Purpose::measure);
                    for (const JournalEntryLinkDelegate::Piece &piece : card.pieces) {
                        if (piece.maximumLines == 0 || !piece.symbol.isEmpty())
                            continue;
                        const QFontMetrics metrics(piece.font);
                        const int whole = metrics
                                              .boundingRect(QRect(0, 0, piece.rect.width(), 100000),
                                                            Qt::TextWordWrap, piece.text)
                                              .height();
                        // With a line spacing of 20 and three lines allowed, a text 100 high is
                        // cut to 60 and one 40 high stays at 40. A text that measures less than
                        // one line still gets metrics.height().
                        EXPECT_EQ(
                            piece.rect.height(),
                            std::max(metrics.height(),
                                     std::min(whole, piece.maximumLines * metrics.lineSpacing())))
                            << piece.objectName.toStdString() << " at " << width << ": "
                            << piece.text.left(60).toStdString();
                        ++compared;
                    }
                }
            }
        }
    }
    // The setting is shared, so later tests in this process would run at the last size tried
    // without this. The loops use EXPECT, not ASSERT, so a failed comparison still reaches this
    // line.
    AppSettings::shared().setValue(QLatin1String(AppSettings::textSize),
                                   rawValue(AppTextSize::system));
    // If the pieces lost their line limits, the loop would skip them and pass without comparing
    // anything; the count rules that out.
    EXPECT_GT(compared, 200);
}

TEST_F(JournalEntriesSectionTest, RowsOfAPairedVaultShowTheBackupBadgeAndText)
{
    write(QStringLiteral("Sauvegardée"), utc(2025, 3, 1));
    struct Case {
        MemoBackupStatus status;
        QString text;
    };
    const QList<Case> cases{{MemoBackupStatus::pending, "En attente de sauvegarde"},
                            {MemoBackupStatus::saved, "Sauvegardé sur Nextcloud"},
                            {MemoBackupStatus::attention, "À vérifier"}};
    for (const Case &test : cases) {
        m_sync.journalStatus = test.status;
        auto view = section(false);
        ASSERT_EQ(view->model().rowCount(), 1);
        const auto card = JournalEntryLinkDelegate::layout(view->model(), 0, 440, m_clock->now());
        const auto backup = std::find_if(card.pieces.begin(), card.pieces.end(), [](auto &piece) {
            return piece.objectName == QStringLiteral("journal.row.backup");
        });
        ASSERT_NE(backup, card.pieces.end()) << test.text.toStdString();
        EXPECT_EQ(backup->text, test.text);
        EXPECT_EQ(card.backup, test.status);
        // backupPiece is the index of that piece in card.pieces, checked here against the position
        // found by name.
        EXPECT_EQ(card.backupPiece, int(backup - card.pieces.begin()));
        EXPECT_EQ(backup->symbol, BackupBadge::symbol(test.status));
        // The row paints with the badge.
        QImage image(440, 400, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::white);
        QPainter painter(&image);
        QStyleOptionViewItem option;
        option.rect = QRect(0, 0, 440, card.height);
        JournalEntryLinkDelegate().paint(&painter, option, view->model().index(0));
    }
}

TEST_F(JournalEntriesSectionTest, RowsLoadMissingThumbnailsOnceAndShareThem)
{
    write(QStringLiteral("Deux photos"), utc(2025, 3, 1), [](JournalEntry::Fields &fields) {
        fields.photo = photo(1600, 1200);
        fields.extraPhotos = QList<QByteArray>{photo(100, 100)};
    });
    auto view = section(false);
    ASSERT_EQ(view->model().rowCount(), 1);
    const QString name = view->model().summary(0).file.filename;
    // Showing the section may already have started or finished the thumbnail, so each state is
    // handled: ask only if no load is running, then wait. Until the image is there, the card shows
    // a "2 photos" badge.
    if (!view->model().summary(0).thumbnail) {
        EXPECT_EQ(pieces(*view, 0).value("journal.row.badge"), QStringLiteral("2 photos"));
        if (!view->model().isLoadingThumbnail(name))
            view->model().thumbnail(0);
        waitFor(&view->model(), &JournalEntryListModel::thumbnailLoaded);
    }
    // The cache answers on two levels: whether it has an answer for this file name, and whether
    // that answer holds anything.
    const JournalThumbnailCache::Answer cached = m_environment->thumbnails().get(name);
    ASSERT_TRUE(cached && *cached);
    const QImage image = view->model().thumbnailImage(0);
    // The 1600 × 1200 photo is scaled by 0.45, which keeps its 4:3 shape: 720 × 540.
    EXPECT_EQ(image.size(), QSize(720, 540));
    const auto card = pieces(*view, 0);
    EXPECT_EQ(card.value("journal.row.photoCount"), QStringLiteral("2"));
    EXPECT_FALSE(card.contains("journal.row.badge"));
}

TEST_F(JournalEntriesSectionTest, AChangedListDropsTheLoadStillRunning)
{
    write(QStringLiteral("Premier"), utc(2025, 3, 1));
    // Built by hand, since section() would wait for the very load that has to be still running
    // when the files change.
    auto view = std::make_unique<JournalEntriesSection>(context(), store().contents().files,
                                                        QString(), false, [] {});
    write(QStringLiteral("Second"), utc(2025, 3, 2));
    view->setFiles(store().contents().files);
    QSignalSpy loaded(view.get(), &JournalEntriesSection::loaded);
    ASSERT_TRUE(loaded.wait(brivalen::test::waitLimitMs));
    // Lets a late signal of the first load come through; it would raise the count to 2.
    QCoreApplication::processEvents();
    EXPECT_EQ(loaded.count(), 1);
    EXPECT_EQ(titles(*view), (QStringList{"Second", "Premier"}));
}

TEST_F(JournalEntriesSectionTest, TheTrashListsTrashedEntriesAndRestoresThemFromTheirDetail)
{
    const JournalEntryFile kept = write(QStringLiteral("Gardé"), utc(2025, 3, 1));
    Q_UNUSED(kept);
    // trashEntry() returns the revision it writes, and it is this file, not the one first written,
    // that the trash lists.
    const JournalEntryFile thrown =
        store().trashEntry(write(QStringLiteral("Jeté"), utc(2025, 3, 2)), utc(2025, 3, 3));
    TrashView trash(*m_environment, m_sync, journalTrashHalf(context()));
    QSignalSpy published(&trash, &TrashView::journalPublished);
    trash.show();
    ASSERT_TRUE(published.wait(brivalen::test::waitLimitMs));
    ASSERT_EQ(trash.journalFiles(), QList<JournalEntryFile>{thrown});
    auto *view = trash.findChild<JournalEntriesSection *>();
    ASSERT_TRUE(view);
    if (view->isLoading())
        waitFor(view, &JournalEntriesSection::loaded);
    ASSERT_EQ(titles(*view), QStringList{"Jeté"});

    // Emits the section's signal in place of a click on the row; the trash has to answer by
    // building the detail screen before the call returns.
    Q_EMIT view->openRequested(thrown);
    auto *detail = trash.findChild<JournalEntryDetailView *>();
    ASSERT_TRUE(detail);
    if (detail->isLoading())
        waitFor(detail, &JournalEntryDetailView::loaded);
    QTest::mouseClick(detail->findChild<QPushButton *>(QStringLiteral("journal.restore")),
                      Qt::LeftButton);
    waitFor(detail, &JournalEntryDetailView::operationFinished);
    // The list may empty only some time after the operation has ended, so it is polled rather than
    // read once.
    EXPECT_TRUE(brivalen::test::waitFor([&] { return trash.journalFiles().isEmpty(); }));
    EXPECT_EQ(m_sync.notices.size(), 1);
}

} // namespace
} // namespace brivalen
