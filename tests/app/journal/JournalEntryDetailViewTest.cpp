/*
 * Checks the screen that shows one stored revision of a journal entry and lets the user trash,
 * restore or edit it, or settle a conflict. The tests that open the screen write their revisions
 * first, since it reads the store when opened and compares its file with the current revisions. A
 * write ends only after the click has returned, so tests wait for operationFinished before they
 * look at the store. The change callback and the dismissRequested signal are counted, which tells
 * a write that went through from one that failed.
 */
#include "app/journal/JournalEntryDetailView.h"
#include "app/kit/BackupBadge.h"
#include "app/kit/JournalHandwritingPreview.h"
#include "core/drawing/Drawing.h"

#include "tests/app/journal/JournalViewFixture.h"

#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTest>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextList>
#include <QToolButton>

namespace brivalen {
namespace {

using test::utc;

class JournalEntryDetailViewTest : public test::JournalViewFixture {
protected:
    // The services are set on a local copy of the context, so they do not reach other views. With
    // the default, empty services the screen has no editor to open.
    std::unique_ptr<JournalEntryDetailView> open(const JournalEntryFile &file,
                                                 JournalViewServices services = {})
    {
        JournalViewContext value = context();
        value.services = std::move(services);
        auto view = std::make_unique<JournalEntryDetailView>(value, file, [this] { ++changes; });
        view->resize(800, 700);
        view->show();
        if (view->isLoading())
            waitFor(view.get(), &JournalEntryDetailView::loaded);
        return view;
    }

    // Gives an empty string both when no widget has the name and when it holds no text, so a test
    // that expects a text fails instead of crashing on null. Labels without text are passed over,
    // so a label that shows no words does not hide the one that does.
    QString labelText(QWidget &view, const QString &name)
    {
        auto *row = view.findChild<QWidget *>(name);
        if (!row)
            return {};
        if (auto *label = qobject_cast<QLabel *>(row))
            return label->text();
        for (QLabel *label : row->findChildren<QLabel *>())
            if (!label->text().isEmpty())
                return label->text();
        return {};
    }

    int changes = 0;
};

TEST_F(JournalEntryDetailViewTest, TitlesComeFromTheFirstNonEmptyLine)
{
    struct Row {
        QString text;
        QString title;
    };
    // The first row skips its empty line and drops the markup, leaving "Titre". In the second the
    // first line holds blanks, which makes it non-empty: it is taken as the title line, no words
    // are left in it, and the fallback "Souvenir" is used rather than "Suite".
    const QList<Row> rows{
        {"\n# **Titre**\nsuite", "Titre"}, {"   \nSuite", "Souvenir"}, {"", "Souvenir"}};
    for (const Row &row : rows) {
        JournalEntry entry;
        entry.text = row.text;
        EXPECT_EQ(JournalEntryDetailView::titleOf(entry), row.title) << row.text.toStdString();
    }
    EXPECT_EQ(JournalEntryDetailView::titleOf(std::nullopt), QStringLiteral("Souvenir"));
}

TEST_F(JournalEntryDetailViewTest, ShowsTheRevisionAndItsPhotosAndChips)
{
    const JournalEntryFile file =
        write(QStringLiteral("# Au marché\nDes <b>fraises</b>."), utc(2025, 3, 1, 9),
              [](JournalEntry::Fields &fields) {
                  fields.photo = photo(80, 60);
                  fields.extraPhotos = QList<QByteArray>{photo(60, 80), photo(40, 40)};
                  fields.place = JournalPlace{QStringLiteral("<i>Lyon</i>"), {}, {}};
                  fields.organization = JournalOrganization::make({"marché"}, {"été"});
              });
    auto view = open(file);
    ASSERT_TRUE(view->entry());
    EXPECT_EQ(view->title(), QStringLiteral("Au marché"));
    EXPECT_TRUE(view->canChange());
    auto *gallery = view->findChild<QTabWidget *>(QStringLiteral("journal.detail.photos"));
    ASSERT_TRUE(gallery);
    // One main photo and two extra ones make three tabs, numbered from 1 in their titles: tab
    // index 1 is "Photo 2 sur 3".
    EXPECT_EQ(gallery->count(), 3);
    EXPECT_EQ(gallery->tabText(1), QStringLiteral("Photo 2 sur 3"));
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("journal.detail.organization")));
    auto *place = view->findChild<QWidget *>(QStringLiteral("journal.detail.place"));
    ASSERT_TRUE(place);
    // The place is named "<i>Lyon</i>", which Qt's automatic text format could take for rich text;
    // with PlainText the tags show as typed.
    EXPECT_EQ(place->findChildren<QLabel *>().first()->textFormat(), Qt::PlainText);
    // The revision is the first one and has no rival, so there is neither a later edit nor a
    // conflict to tell of.
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("journal.detail.modified")));
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("journal.conflict.banner")));
    // Without an editor or a way to share, their controls are not offered.
    EXPECT_FALSE(view->findChild<QPushButton *>(QStringLiteral("journal.edit"))->isVisible());
}

// The stored handwriting shows as the same picture as in the composer; bytes that are no
// drawing say so.
TEST_F(JournalEntryDetailViewTest, TheHandwritingShowsAsItsPreview)
{
    Drawing drawing;
    DrawingStroke stroke;
    for (const QPointF &at : {QPointF(0, 0), QPointF(300, 100)}) {
        DrawingStrokePoint point;
        point.location = at;
        point.size = {3, 3};
        stroke.points.append(point);
    }
    drawing.strokes = {stroke};
    for (const QByteArray &bytes : {drawing.dataRepresentation(), QByteArray("pas un dessin")}) {
        const JournalEntryFile file =
            write(QStringLiteral("Croquis"), utc(2025, 3, 1, 9),
                  [&](JournalEntry::Fields &fields) { fields.handwriting = bytes; });
        auto view = open(file);
        auto *preview = view->findChild<JournalHandwritingPreview *>(
            QStringLiteral("journal.handwriting.preview"));
        ASSERT_TRUE(preview);
        // True for the drawing's own bytes, false for the other ones. The comparison needs
        // dataRepresentation() to give the same bytes at each call.
        EXPECT_EQ(preview->isReadable(), bytes == drawing.dataRepresentation());
    }
}

// Task items keep their box, ticked or not, and the text after it; a plain item keeps its bullet.
TEST_F(JournalEntryDetailViewTest, TaskItemsShowTheirTickedOrEmptyBox)
{
    const JournalEntryFile file =
        write(QStringLiteral("# Courses\n\n- [x] Pain\n- [ ] Lait\n- Pommes\n\n1. [X] Payer\n"),
              utc(2025, 3, 1, 9));
    auto view = open(file);
    auto *text = view->findChild<QTextBrowser *>(QStringLiteral("journal.detail.text"));
    ASSERT_TRUE(text);
    // Keyed by the item's text, so the comparison does not depend on order. The heading belongs to
    // no list and has to stay out.
    QHash<QString, QTextBlockFormat::MarkerType> markers;
    for (QTextBlock block = text->document()->begin(); block.isValid(); block = block.next())
        if (block.textList())
            markers.insert(block.text().trimmed(), block.blockFormat().marker());
    using Marker = QTextBlockFormat::MarkerType;
    // Neither the number before "Payer" nor its capital X makes a difference: it is a ticked task
    // like "Pain".
    EXPECT_EQ(markers, (QHash<QString, Marker>{{QStringLiteral("Pain"), Marker::Checked},
                                               {QStringLiteral("Lait"), Marker::Unchecked},
                                               {QStringLiteral("Pommes"), Marker::NoMarker},
                                               {QStringLiteral("Payer"), Marker::Checked}}));
}

TEST_F(JournalEntryDetailViewTest, ABackedUpRevisionShowsTheBackupBadgeWithItsText)
{
    const JournalEntryFile file = write(QStringLiteral("Sauvegardée"), utc(2025, 3, 1, 9));
    {
        // The inner scope closes this view before the status changes, so the badge seen later can
        // only come from the second one.
        auto unpaired = open(file);
        EXPECT_FALSE(unpaired->findChild<QWidget *>(QStringLiteral("journal.detail.backup")));
    }
    m_sync.journalStatus = MemoBackupStatus::saved;
    auto view = open(file);
    auto *badge = view->findChild<BackupBadge *>(QStringLiteral("journal.detail.backup.badge"));
    ASSERT_TRUE(badge);
    EXPECT_EQ(badge->status(), MemoBackupStatus::saved);
    EXPECT_TRUE(badge->isVisible());
    EXPECT_EQ(labelText(*view, QStringLiteral("journal.detail.backup")),
              QStringLiteral("Sauvegardé sur Nextcloud"));
}

TEST_F(JournalEntryDetailViewTest, TrashingAsksThenWritesAndClosesTheScreen)
{
    const JournalEntryFile file = write(QStringLiteral("À jeter"), utc(2025, 3, 1, 9));
    auto view = open(file);
    QSignalSpy dismissed(view.get(), &JournalEntryDetailView::dismissRequested);
    auto *more = view->findChild<QToolButton *>(QStringLiteral("journal.detail.more"));
    ASSERT_TRUE(more && more->isVisible());
    // The action is triggered directly, without opening the menu; it must still ask first, through
    // a box that does not block.
    view->findChild<QAction *>(QStringLiteral("journal.delete"))->trigger();
    auto *box = view->findChild<QMessageBox *>(QStringLiteral("journal.delete.confirm"));
    ASSERT_TRUE(box);
    EXPECT_EQ(box->text(), QStringLiteral("Mettre ce souvenir à la corbeille ?"));
    QTest::mouseClick(box->findChild<QPushButton *>(QStringLiteral("journal.delete.confirm.trash")),
                      Qt::LeftButton);
    // These are read before the event loop runs again, so the click itself must mark the screen as
    // busy. That state is what turns away the second perform().
    EXPECT_TRUE(view->isWorking());
    EXPECT_FALSE(view->canChange());
    view->perform(JournalEntryDetailView::Action::trash); // ignored while the first runs
    waitFor(view.get(), &JournalEntryDetailView::operationFinished);
    EXPECT_EQ(dismissed.count(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(m_sync.notices.size(), 1);

    // Reads the store anew. The trashed state is a new revision that replaces the first, so one
    // head remains.
    const QList<JournalEntryFile> heads = store().currentRevisions(store().contents().files);
    ASSERT_EQ(heads.size(), 1);
    EXPECT_TRUE(store().load(heads.first()).isTrashed());
}

TEST_F(JournalEntryDetailViewTest, ATrashedRevisionOffersRestoreAndNoToolbar)
{
    const JournalEntryFile live = write(QStringLiteral("Revenir"), utc(2025, 3, 1, 9));
    // Trashing writes a second revision; the screen has to be opened on this one, since it
    // supersedes `live`.
    const JournalEntryFile trashed = store().trashEntry(live, utc(2025, 3, 2));
    auto view = open(trashed);
    EXPECT_FALSE(view->findChild<QWidget *>(QStringLiteral("journal.detail.toolbar"))->isVisible());
    auto *restore = view->findChild<QPushButton *>(QStringLiteral("journal.restore"));
    ASSERT_TRUE(restore);
    EXPECT_TRUE(restore->isEnabled());
    QTest::mouseClick(restore, Qt::LeftButton);
    waitFor(view.get(), &JournalEntryDetailView::operationFinished);
    EXPECT_EQ(changes, 1);
    const QList<JournalEntryFile> heads = store().currentRevisions(store().contents().files);
    ASSERT_EQ(heads.size(), 1);
    EXPECT_FALSE(store().load(heads.first()).isTrashed());
}

TEST_F(JournalEntryDetailViewTest, AFailedWriteKeepsTheScreenOpenWithTheFailureText)
{
    const JournalEntryFile live = write(QStringLiteral("Déjà jeté"), utc(2025, 3, 1, 9));
    const JournalEntryFile trashed = store().trashEntry(live, utc(2025, 3, 2));
    auto view = open(trashed);
    QSignalSpy dismissed(view.get(), &JournalEntryDetailView::dismissRequested);
    // The request is taken up here and fails, which is known only once the operation has ended,
    // hence the wait.
    view->perform(JournalEntryDetailView::Action::trash); // already in the trash
    waitFor(view.get(), &JournalEntryDetailView::operationFinished);
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(view->errorMessage(),
              QStringLiteral("Le changement n'a pas pu être enregistré. Le souvenir et ses "
                             "versions sont conservés ; réessayez."));
    EXPECT_FALSE(view->isWorking());
    // The two files are the live revision and the trashed one; the failed attempt added none.
    EXPECT_EQ(store().contents().files.size(), 2);
}

TEST_F(JournalEntryDetailViewTest, ASupersededRevisionSaysSoAndChangesNothing)
{
    const JournalEntryFile first = write(QStringLiteral("Ancien"), utc(2025, 3, 1, 9));
    store().updateEntry(first, {QStringLiteral("Nouveau")}, utc(2025, 3, 2));
    auto view = open(first);
    EXPECT_TRUE(view->findChild<QLabel *>(QStringLiteral("journal.detail.newer")));
    EXPECT_FALSE(view->canChange());
    EXPECT_FALSE(view->findChild<QAction *>(QStringLiteral("journal.delete"))->isEnabled());
    // Unlike the failed write in the test before, nothing is started here: the screen turns the
    // request down at once, as isWorking() shows without a wait.
    view->perform(JournalEntryDetailView::Action::trash);
    EXPECT_FALSE(view->isWorking());
}

TEST_F(JournalEntryDetailViewTest, ConcurrentVersionsShowTheBannerAndKeepingOneResolvesThem)
{
    const auto [a, b] = conflicted(QStringLiteral("Texte"));
    auto view = open(a);
    ASSERT_EQ(view->heads().size(), 2);
    ASSERT_EQ(view->versions().size(), 2);
    // Oldest edit first.
    EXPECT_EQ(view->versions().first().file, a);
    // The two heads are rivals and neither replaces the other, so the notice of a newer revision
    // would be wrong.
    EXPECT_FALSE(view->findChild<QLabel *>(QStringLiteral("journal.detail.newer")));
    auto *banner = view->findChild<QWidget *>(QStringLiteral("journal.conflict.banner"));
    ASSERT_TRUE(banner);
    EXPECT_EQ(labelText(*banner, QStringLiteral("journal.conflict.title")),
              QStringLiteral("2 versions modifiées séparément"));
    EXPECT_TRUE(
        view->findChild<QPushButton *>(QStringLiteral("journal.conflict.compare"))->isEnabled());
    QTest::mouseClick(
        view->findChild<QPushButton *>(QStringLiteral("journal.conflict.keep.current")),
        Qt::LeftButton);
    waitFor(view.get(), &JournalEntryDetailView::operationFinished);
    EXPECT_EQ(changes, 1);
    // Keeping one version leaves a single current revision, so the conflict is gone from the store
    // and not just from the screen.
    const QList<JournalEntryFile> heads = store().currentRevisions(store().contents().files);
    ASSERT_EQ(heads.size(), 1);
    EXPECT_EQ(store().load(heads.first()).text, QStringLiteral("Texte (portable)"));
}

TEST_F(JournalEntryDetailViewTest, AnUnreadableRevisionShowsTheReadFailureAndASyncReadsAgain)
{
    const JournalEntryFile file = write(QStringLiteral("Fragile"), utc(2025, 3, 1, 9));
    m_fileSystem->failOn(FileOperation::readFile, file.filename, EIO);
    auto view = open(file);
    EXPECT_FALSE(view->entry());
    EXPECT_EQ(view->title(), QStringLiteral("Souvenir"));
    EXPECT_EQ(labelText(*view, QStringLiteral("journal.detail.error")),
              QStringLiteral("Ce souvenir n'a pas pu être lu. Le fichier est conservé ; "
                             "vérifiez le coffre et la synchronisation."));
    // The fault must be lifted first: raising the revision starts a new read at once, which would
    // fail again.
    m_fileSystem->clearFaults();
    m_sync.raiseRevision();
    EXPECT_TRUE(view->isLoading());
    EXPECT_TRUE(view->findChild<QWidget *>(QStringLiteral("journal.detail.progress")));
    waitFor(view.get(), &JournalEntryDetailView::loaded);
    ASSERT_TRUE(view->entry());
    EXPECT_EQ(view->title(), QStringLiteral("Fragile"));
}

TEST_F(JournalEntryDetailViewTest, TheEditorSeamClosesTheScreenOnlyAfterASave)
{
    const JournalEntryFile file = write(QStringLiteral("À modifier"), utc(2025, 3, 1, 9));
    // The editor function stores its callbacks here at each opening, so the second click replaces
    // those of the first sheet. It is declared before the view, since that function refers to it.
    JournalEditCallbacks given;
    JournalViewServices services;
    services.editor = [&](const JournalEntryFile &edited, JournalEditCallbacks callbacks,
                          QWidget *parent) {
        EXPECT_EQ(edited, file);
        given = callbacks;
        return new QDialog(parent);
    };
    auto view = open(file, services);
    QSignalSpy dismissed(view.get(), &JournalEntryDetailView::dismissRequested);
    auto *edit = view->findChild<QPushButton *>(QStringLiteral("journal.edit"));
    ASSERT_TRUE(edit->isVisible());
    QTest::mouseClick(edit, Qt::LeftButton);
    auto *sheet = view->findChild<QDialog *>();
    ASSERT_TRUE(sheet);
    sheet->reject();
    EXPECT_EQ(dismissed.count(), 0);
    EXPECT_EQ(changes, 0);

    QTest::mouseClick(edit, Qt::LeftButton);
    QCoreApplication::processEvents();
    sheet = nullptr;
    // The rejected dialog may still be a child of the view, so the sheet just opened is told from
    // it by being visible.
    for (QDialog *dialog : view->findChildren<QDialog *>())
        if (dialog->isVisible())
            sheet = dialog;
    ASSERT_TRUE(sheet);
    // An autosave reports a change but leaves the screen open. Accepting the sheet reports another
    // and closes the screen: 1 change, then 2 and one dismissal.
    given.onAutosaved();
    EXPECT_EQ(changes, 1);
    sheet->accept();
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(dismissed.count(), 1);
}

} // namespace
} // namespace brivalen
