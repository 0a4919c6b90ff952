#include "app/audio/TranscriptReviewPanel.h"
#include "app/kit/FileChooser.h"
#include "app/library/LibraryViewModel.h"
#include "app/library/MemoDetailView.h"
#include "app/transfer/EraseEverythingView.h"
#include "core/foundation/FaultInjectingFileSystem.h"
#include "core/foundation/PosixFileSystem.h"
#include "tests/app/library/LibraryAppFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/KeyringSession.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QAbstractButton>
#include <QDirIterator>
#include <QFileDialog>
#include <QLocalServer>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QSettings>
#include <QThread>
#include <QTimer>
#include <QWaitCondition>

namespace brivalen {
namespace erase_everything_app_test {
namespace {

// Everything below a folder, relative to it and prefixed, folders included (hidden entries too).
QStringList treeBelow(const QString &folder, const QString &prefix)
{
    QStringList items;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext())
        items.append(prefix + QDir(folder).relativeFilePath(it.next()));
    items.sort();
    return items;
}

// "Tout supprimer" as the application composes it, on a vault in use; the erase removes the
// application's passwords from the desktop keyring.
class EraseEverythingAppTest : public test::LibraryAppFixture {
protected:
    void SetUp() override
    {
        if (!m_keyring.start()) {
            if (test::KeyringSession::isRequired())
                FAIL() << m_keyring.error().toStdString();
            GTEST_SKIP() << "keyring unavailable: " << m_keyring.error().toStdString();
        }
        LibraryAppFixture::SetUp();
    }

    QString data() const { return m_root.path() + QStringLiteral("/Brivalen"); }
    QString temporary() const { return m_root.path() + QStringLiteral("/tmp"); }
    // The data, temporary and disk temporary folders (the last inside the second).
    QStringList wholeTree() const
    {
        return treeBelow(data(), QStringLiteral("data/")) +
               treeBelow(temporary(), QStringLiteral("tmp/"));
    }

    // Opens the sheet and presses its erase button once it has counted, as the user does.
    void startErase(QPointer<QDialog> &sheet)
    {
        sheet = m_app->openEraseEverything(m_window);
        ASSERT_TRUE(sheet);
        auto *view = qobject_cast<EraseEverythingView *>(sheet.data());
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !view->isCounting(); }));
        auto *start = sheet->findChild<QPushButton *>(QStringLiteral("erase.start"));
        ASSERT_TRUE(start && start->isEnabled());
        QTest::mouseClick(start, Qt::LeftButton);
    }

    // Opens the sheet and confirms the erase in it, as the user does.
    void confirmErase(QPointer<QDialog> &sheet)
    {
        ASSERT_NO_FATAL_FAILURE(startErase(sheet));
        auto *confirm = sheet->findChild<QPushButton *>(QStringLiteral("erase.confirm"));
        ASSERT_TRUE(confirm);
        QTest::mouseClick(confirm, Qt::LeftButton);
    }

    // Confirms the erase from its sheet and waits until it is over.
    void eraseEverything()
    {
        QPointer<QDialog> sheet;
        confirmErase(sheet);
        if (HasFatalFailure())
            return;
        auto *view = qobject_cast<EraseEverythingView *>(sheet.data());
        ASSERT_TRUE(brivalen::test::waitFor([&] { return !sheet || !sheet->isVisible(); }))
            << int(view->phase().kind) << " " << view->phase().text.toStdString();
        EXPECT_EQ(m_app->environment().erasedGeneration(), 1);
    }

    test::KeyringSession m_keyring;
};

TEST_F(EraseEverythingAppTest, NothingDerivedFromTheVaultIsLeftButAFreshEmptyVault)
{
    // What a first start leaves: the fresh vault that an erase must come back to.
    const QStringList fresh = wholeTree();

    write(JournalDocument::Kind::page, QStringLiteral("Facture du plombier"));
    reloadJournal(1);
    // The text read from a scanned invoice, and what a later version may keep beside it.
    test::writeFile(data() + QStringLiteral("/ExtractedText/v-1/8f3a"),
                    QByteArray("Facture n° 42, M. Martin, 12 rue des Lilas"));
    test::writeFile(data() + QStringLiteral("/Miniatures/8f3a.jpg"), QByteArray("jpeg"));
    test::writeFile(data() + QStringLiteral("/.index"), QByteArray("plombier"));
    test::writeFile(temporary() + QStringLiteral("/JournalAttachmentPreview/facture.pdf"),
                    QByteArray("%PDF"));
    test::writeFile(temporary() + QStringLiteral("/Apercus/facture.png"), QByteArray("png"));
    test::writeFile(temporary() + QStringLiteral("/disk/Import/dictee.m4a"), QByteArray("m4a"));
    test::writeFile(temporary() + QStringLiteral("/disk/Transcodage/dictee.wav"),
                    QByteArray("wav"));
    // What keeps this run the only one stays: its lock and the socket a later start speaks to.
    test::writeFile(data() + QStringLiteral("/Vault.lock"), QByteArray());
    QLocalServer instance;
    ASSERT_TRUE(instance.listen(temporary() + QStringLiteral("/instance-test")));

    eraseEverything();

    // Nothing is left that a first start does not make, but for what keeps this run the only one.
    const QSet<QString> allowed =
        QSet<QString>(fresh.cbegin(), fresh.cend()) +
        QSet<QString>{QStringLiteral("data/Vault.lock"), QStringLiteral("tmp/instance-test")};
    const QStringList after = wholeTree();
    QStringList left;
    for (const QString &item : after)
        if (!allowed.contains(item))
            left.append(item);
    EXPECT_EQ(left.join(QLatin1Char('\n')).toStdString(), "");
    // And the vault is there again, empty.
    for (const char *folder :
         {"data/Vault/memos", "data/Vault/.pending", "data/Vault/.trash", "tmp/instance-test"})
        EXPECT_TRUE(after.contains(QLatin1String(folder))) << folder;
}

// Return on the last question of the erase cancels it: nothing is erased by one key.
TEST_F(EraseEverythingAppTest, ReturnOnTheFinalQuestionErasesNothing)
{
    QPointer<QDialog> sheet;
    ASSERT_NO_FATAL_FAILURE(startErase(sheet));
    QPointer<QMessageBox> question =
        sheet->findChild<QMessageBox *>(QStringLiteral("erase.confirmation"));
    ASSERT_TRUE(question);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return question->isVisible(); }));
    ASSERT_TRUE(question->defaultButton());
    EXPECT_EQ(question->defaultButton()->objectName(), QStringLiteral("erase.confirmCancel"));
    QTest::keyClick(question, Qt::Key_Return);
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !question || !question->isVisible(); }));
    settle();
    EXPECT_EQ(m_app->environment().erasedGeneration(), 0);
    EXPECT_TRUE(sheet && sheet->isVisible());
}

TEST_F(EraseEverythingAppTest, ANewPageAfterTheEraseLandsInNoFolderOfTheOldVault)
{
    const JournalEntryFile folder =
        write(JournalDocument::Kind::folder, QStringLiteral("Projets maison"));
    reloadJournal(1);
    clickSidebar(SidebarItem::folder({folder.id}));
    ASSERT_EQ(model().state().selectedFolders, QList<QUuid>{folder.id});
    model().update([&](LibraryViewState &s) {
        s.expandedFolders.insert(folder.id);
        s.selectedCollection = QStringLiteral("Maison");
    });

    eraseEverything();

    const LibraryViewState &state = model().state();
    EXPECT_TRUE(state.selectedFolders.isEmpty());
    EXPECT_TRUE(state.expandedFolders.isEmpty());
    EXPECT_FALSE(state.selectedCollection.has_value());
    EXPECT_TRUE(state.journalPath.isEmpty());
    model().finishOnboarding();
    model().perform(AppCommands::Action::newPage);
    ASSERT_TRUE(model().state().composingDocument.has_value());
    EXPECT_EQ(model().state().composingDocument->kind, JournalDocument::Kind::page);
    EXPECT_TRUE(model().state().composingDocument->folders.isEmpty());
}

// Every field of the window's state by name: those of its navigation, timeline, home and
// detail, then the window's own. A field added to the state is added here.
// clang-format off
#define WINDOW_STATE_FIELDS(X)                                                                     \
    X(clock) X(calendar) X(workspaceSection) X(selectedFolders) X(expandedFolders)                 \
    X(offersKnowledge) X(searchFocusRequest) X(journalPath) X(openedMemo) X(preferredColumn)       \
    X(calendarDestination) X(calendarDate) X(calendarSelectedDay) X(calendarCreationRequest)       \
    X(scope) X(period) X(selectedNoteTag) X(selectedCollection) X(searching) X(journalLoading)     \
    X(selectedDay) X(showMonthCalendar) X(showAgendaPrompt) X(promptsEnabled) X(rhythm)            \
    X(anniversaries) X(prompt) X(overview) X(showOverview) X(showPlaces) X(showDrafts)             \
    X(selectedDraft) X(draftToDelete) X(journalSummaries) X(showJournalComposer) X(editingDraft)   \
    X(composingDocument) X(composingDate) X(composingDraftID) X(composingDateSpecificDraft)        \
    X(composingRecordAudio) X(composingPrompt) X(isMoving) X(movingPage)                          \
    X(changingOrganization) X(targetedFolder) X(folderPrompt) X(folderName) X(folderParents)      \
    X(renamingFolder)
#define VIEW_STATE_FIELDS(X)                                                                       \
    X(recording) X(showTrash) X(offersMarkdownImport) X(knowledgeSheet) X(knowledgeDestination)    \
    X(pendingKnowledgeMemo) X(openedKnowledgeMemo) X(missingKnowledgeNote) X(sourceLink)           \
    X(movingFolder) X(moveParents) X(moveBefore) X(showBulkMove) X(bulkFiles) X(bulkDestination)   \
    X(targetedInsertion) X(targetedOrganization) X(assigningOrganization)                         \
    X(managingOrganization) X(choosingOrganizationPage) X(organizationPageToOpen) X(organizing)    \
    X(noteTagList) X(noteCollectionList) X(noteTagDraft) X(noteCollectionDraft) X(folderError)     \
    X(deletingFolder) X(notice) X(showDatePicker) X(openPickedJournalDay) X(showMarkdownImport)    \
    X(settings) X(showOnboarding) X(importQueue) X(choosingImport) X(showImport)
// clang-format on

// The fields above laid out as the state lays out its own: of the same size only when they are
// all of its fields.
#define WINDOW_STATE_MEMBER(field) decltype(LibraryWindowState::field) field;
#define VIEW_STATE_MEMBER(field) decltype(LibraryViewState::field) field;
struct ListedWindowFields {
    WINDOW_STATE_FIELDS(WINDOW_STATE_MEMBER)
};
struct ListedViewFields : ListedWindowFields {
    VIEW_STATE_FIELDS(VIEW_STATE_MEMBER)
};

QStringList fieldNames()
{
    QStringList names;
#define NAME_FIELD(field) names.append(QStringLiteral(#field));
    WINDOW_STATE_FIELDS(NAME_FIELD)
    VIEW_STATE_FIELDS(NAME_FIELD)
#undef NAME_FIELD
    return names;
}

// The fields of two states that differ, by name.
QStringList differingFields(const LibraryViewState &state, const LibraryViewState &expected)
{
    QStringList differing;
#define COMPARE_FIELD(field)                                                                       \
    if (!(state.field == expected.field))                                                          \
        differing.append(QStringLiteral(#field));
    WINDOW_STATE_FIELDS(COMPARE_FIELD)
    VIEW_STATE_FIELDS(COMPARE_FIELD)
#undef COMPARE_FIELD
    return differing;
}

TEST_F(EraseEverythingAppTest, TheWindowComesBackAsAFreshStartShowsIt)
{
    ASSERT_EQ(sizeof(ListedViewFields), sizeof(LibraryViewState))
        << "a field of the window's state is missing from the lists above";
    const LibraryViewState fresh = model().state();

    const JournalEntryFile folder =
        write(JournalDocument::Kind::folder, QStringLiteral("Projets maison"));
    const JournalEntryFile page = write(JournalDocument::Kind::page, QStringLiteral("Devis"),
                                        {folder.id}, {QStringLiteral("travaux")});
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    const QDateTime now = m_app->environment().clock()->now();
    MemoMetadata metadata = test::sampleMetadata(now.addDays(-1), 1);
    metadata.title = QStringLiteral("Appel du plombier");
    metadata.tags = QStringList{QStringLiteral("travaux")};
    const Memo memo = m_app->environment().store().insert(audio, metadata);
    reloadJournal(2);
    model().setPromptsEnabled(false);
    // Every field away from what a fresh window shows, as the user's navigation, filters,
    // choices and sheets leave them.
    const JournalSummary summary = model().state().journalSummaries.constFirst();
    // The search first: presenting it clears the filters set below.
    model().update([](LibraryViewState &s) { s.searching = true; });
    model().update([&](LibraryViewState &s) {
        s.workspaceSection = WorkspaceSection::journal;
        s.selectedFolders = {folder.id};
        s.expandedFolders = {folder.id};
        ++s.searchFocusRequest;
        s.journalPath = {page};
        s.openedMemo = memo;
        s.preferredColumn = SplitColumn::content;
        s.calendarDestination = CalendarDestination::reminders;
        s.calendarDate = now.addDays(-40);
        s.calendarSelectedDay = now.addDays(-41);
        ++s.calendarCreationRequest;
        s.scope = JournalScope::voice;
        s.period = JournalPeriod::week;
        s.selectedNoteTag = QStringLiteral("travaux");
        s.selectedCollection = QStringLiteral("Maison");
        s.selectedDay = now.addDays(-3);
        s.showMonthCalendar = true;
        s.showAgendaPrompt = true;
        s.rhythm = JournalRhythm{3, 5, true};
        s.anniversaries = {summary};
        s.prompt = QStringLiteral("Qu'avez-vous appris ?");
        s.overview = JournalOverview{{page.filename}, {now}, 12, false};
        s.showOverview = true;
        s.showPlaces = true;
        s.showDrafts = true;
        s.selectedDraft = JournalDraftReference{page, std::nullopt, now};
        s.draftToDelete = JournalDraftReference{std::nullopt, QUuid::createUuid(), now};
        s.showJournalComposer = true;
        s.editingDraft = page;
        s.composingDocument = JournalDocument{JournalDocument::Kind::page, {folder.id}, 3};
        s.composingDate = now.addDays(-2);
        s.composingDraftID = QUuid::createUuid();
        s.composingDateSpecificDraft = true;
        s.composingRecordAudio = true;
        s.composingPrompt = QStringLiteral("Une question");
        s.isMoving = true;
        s.movingPage = page;
        s.changingOrganization = true;
        s.targetedFolder = QList<QUuid>{folder.id};
        s.folderPrompt = true;
        s.folderName = QStringLiteral("Nouveau dossier");
        s.folderParents = {folder.id};
        s.renamingFolder = folder;
        s.recording = RecordingRequest::make(AudioProfile::archive, now);
        s.showTrash = true;
        s.knowledgeSheet = LibraryViewState::KnowledgeSheet::capture;
        s.knowledgeDestination = page;
        s.pendingKnowledgeMemo = memo.metadata.id;
        s.openedKnowledgeMemo = memo;
        s.missingKnowledgeNote = true;
        s.sourceLink = JournalSourceLink{page, JournalSourceLink::Audio{4.5}};
        s.movingFolder = true;
        s.moveParents = {folder.id};
        s.moveBefore = page.id;
        s.showBulkMove = true;
        s.bulkFiles = {page};
        s.bulkDestination = folder.id;
        s.targetedInsertion = LibraryViewState::InsertionTarget{{folder.id}, page.id};
        s.targetedOrganization = LibraryViewState::OrganizationDropTarget{
            JournalOrganization::Group::collection, QStringLiteral("Maison")};
        s.assigningOrganization = s.targetedOrganization;
        s.managingOrganization = true;
        s.choosingOrganizationPage = true;
        s.organizationPageToOpen = page;
        s.organizing = page;
        s.noteTagList = {QStringLiteral("travaux")};
        s.noteCollectionList = {QStringLiteral("Maison")};
        s.noteTagDraft = QStringLiteral("trav");
        s.noteCollectionDraft = QStringLiteral("Mai");
        s.folderError = QStringLiteral("Nom déjà pris");
        s.deletingFolder = summary;
        s.notice = LibraryViewState::Notice{QUuid::createUuid(), QStringLiteral("Déplacé"), {}};
        s.showDatePicker = true;
        s.openPickedJournalDay = true;
        s.showMarkdownImport = true;
        s.settings = SettingsRequest{QUuid::createUuid(), SettingsPage::vault};
        s.showOnboarding = true;
        s.importQueue = {QUrl::fromLocalFile(audio)};
        s.choosingImport = true;
        s.showImport = true;
    });
    model().model()->setSelectedTag(QStringLiteral("travaux"));
    model().model()->setSearchText(QStringLiteral("plombier"));
    const LibraryViewState before = model().state();
    // Every field is away from its default but for the clock and the calendar of the window.
    const QStringList changed =
        differingFields(before, LibraryViewState(before.clock, before.calendar));
    QStringList unchanged;
    for (const QString &field : fieldNames())
        if (!changed.contains(field))
            unchanged.append(field);
    EXPECT_EQ(unchanged.join(QLatin1Char(' ')).toStdString(), "clock calendar");

    const QDateTime erasing = m_app->environment().clock()->now();
    eraseEverything();

    // Once the empty vault is read again and the welcome shows.
    ASSERT_TRUE(brivalen::test::waitFor(
        [&] { return !model().state().journalLoading && model().state().showOnboarding; }));
    const LibraryViewState &state = model().state();
    // A fresh start on an erased vault: the settings are gone, so the welcome shows again, on
    // the day of the erase.
    LibraryViewState expected = fresh;
    expected.showOnboarding = true;
    EXPECT_GE(state.selectedDay, erasing);
    EXPECT_EQ(state.composingDate, state.selectedDay);
    expected.selectedDay = state.selectedDay;
    expected.composingDate = state.composingDate;
    // What belongs to the window, not to the vault, stays: the requests it took are not
    // asked again by a lower count.
    expected.searchFocusRequest = before.searchFocusRequest;
    expected.calendarCreationRequest = before.calendarCreationRequest;
    EXPECT_EQ(differingFields(state, expected).join(QLatin1Char(' ')).toStdString(), "");
    EXPECT_TRUE(state == expected);
    // Nor do the memo filters of the library outlive it.
    EXPECT_FALSE(model().model()->selectedTag().has_value());
    EXPECT_TRUE(model().model()->searchText().isEmpty());
}

// The recognised text of a memo goes with the vault: once the vault is gone nothing asks about
// it, and the window leaves the memo as it leaves everything else of the vault.
TEST_F(EraseEverythingAppTest, AMemoWhoseTranscriptWaitsIsLeftWithoutAQuestion)
{
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    const Memo memo = m_app->environment().store().insert(
        audio, test::sampleMetadata(m_app->environment().clock()->now().addDays(-1), 1));
    model().model()->reload();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return model().model()->memos().size() == 1; }));
    model().openMemo(memo);
    MemoDetailView *detail = nullptr;
    ASSERT_TRUE(brivalen::test::waitFor([&] {
        detail = qobject_cast<MemoDetailView *>(view().columns()->detailWidget());
        return detail && detail->isVisible();
    }));
    detail->transcription()->review(QStringLiteral("hello world"));
    ASSERT_TRUE(detail->hasUnusedTranscript());
    // A question that shows is answered as a user keeping the text answers it.
    QStringList asked;
    QTimer answering;
    answering.setInterval(10);
    QObject::connect(&answering, &QTimer::timeout, [&] {
        for (QMessageBox *question : m_window->findChildren<QMessageBox *>(
                 QStringLiteral("memo.transcript.confirmLeaving"))) {
            if (!question->isVisible())
                continue;
            asked.append(question->text());
            for (QAbstractButton *button : question->buttons())
                if (button->text() == QStringLiteral("Annuler"))
                    button->click();
        }
    });
    answering.start();

    eraseEverything();

    answering.stop();
    EXPECT_TRUE(asked.isEmpty()) << asked.join(QLatin1Char('\n')).toStdString();
    EXPECT_FALSE(model().state().openedMemo.has_value());
}

// The audio chooser of the library, as "Importer des fichiers audio" opens it.
QFileDialog *audioChooser(LibraryView &view, LibraryViewModel &model)
{
    model.update([](LibraryViewState &s) { s.choosingImport = true; });
    QFileDialog *chooser = nullptr;
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        chooser =
            qobject_cast<QFileDialog *>(view.presentedSheet(LibraryView::Sheet::audioChooser));
        return chooser && chooser->isVisible();
    }));
    return chooser;
}

// A chooser opens where the last one was left, until the erase: the next one then opens in the
// home folder and reaches nothing from before it, neither by its "back" button nor by its
// folder list (which Qt's chooser keeps in memory), while its places pane still offers the
// computer and the home folder.
TEST_F(EraseEverythingAppTest, TheNextFileChooserOpensInNoFolderVisitedBeforeTheErase)
{
    const QString visited = m_root.path() + QStringLiteral("/Dictées");
    ASSERT_TRUE(QDir().mkpath(visited));
    QFileDialog *chooser = audioChooser(view(), model());
    ASSERT_TRUE(chooser);
    chooser->setDirectory(visited);
    chooser->reject();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().choosingImport; }));
    chooser = audioChooser(view(), model());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->directory().absolutePath(), visited);
    chooser->reject();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().state().choosingImport; }));

    eraseEverything();
    model().finishOnboarding();

    chooser = audioChooser(view(), model());
    ASSERT_TRUE(chooser);
    EXPECT_EQ(chooser->directory().absolutePath(), QDir::homePath());
    EXPECT_FALSE(chooser->history().contains(visited))
        << chooser->history().join(QLatin1Char(' ')).toStdString();
    auto *back = chooser->findChild<QAbstractButton *>(QStringLiteral("backButton"));
    ASSERT_TRUE(back);
    EXPECT_FALSE(back->isEnabled());
    back->click();
    EXPECT_EQ(chooser->directory().absolutePath(), QDir::homePath());
    EXPECT_TRUE(chooser->sidebarUrls().contains(QUrl::fromLocalFile(QDir::homePath())));
    chooser->reject();
}

// Qt's chooser keeps its settings for every Qt application of the user: the erase leaves them
// exactly as they were, places included, and clears only what Brivalen wrote.
TEST_F(EraseEverythingAppTest, TheEraseLeavesQtsOwnChooserSettingsAsTheyWere)
{
    const QString other = QUrl::fromLocalFile(m_root.path() + QStringLiteral("/Autre")).toString();
    QString path;
    {
        QSettings qt(QSettings::UserScope, QStringLiteral("QtProject"));
        qt.beginGroup(QStringLiteral("FileDialog"));
        qt.setValue(QStringLiteral("history"), QStringList{other});
        qt.setValue(QStringLiteral("lastVisited"), other);
        qt.setValue(
            QStringLiteral("shortcuts"),
            QStringList{QStringLiteral("file:"), QUrl::fromLocalFile(QDir::homePath()).toString()});
        qt.setValue(QStringLiteral("viewMode"), QStringLiteral("Detail"));
        qt.endGroup();
        qt.setValue(QStringLiteral("BrivalenTest/autre"), 1);
        qt.sync();
        path = qt.fileName();
    }
    const QByteArray before = test::readFile(path);
    AppSettings::shared().setValue(QLatin1String(FileChooser::lastFolderKey), m_root.path());

    eraseEverything();

    EXPECT_EQ(test::readFile(path).toStdString(), before.toStdString());
    EXPECT_FALSE(AppSettings::shared().contains(QLatin1String(FileChooser::lastFolderKey)));
    QSettings(QSettings::UserScope, QStringLiteral("QtProject"))
        .remove(QStringLiteral("BrivalenTest"));
}

// Holds every removal of a vault file made on another thread than the main one until it is
// opened (or the wait limit passes), and notes those made on the main thread.
class RemovalGate {
public:
    explicit RemovalGate(FaultInjectingFileSystem &fileSystem)
        : m_fileSystem(fileSystem)
    {
        QThread *const main = QCoreApplication::instance()->thread();
        fileSystem.setObserver([state = m_state, main](const FaultInjectingFileSystem::Call &call) {
            if (call.operation != FileOperation::removeFile ||
                !call.path.contains(QStringLiteral("/Brivalen/Vault/")))
                return;
            QMutexLocker lock(&state->mutex);
            if (QThread::currentThread() == main) {
                state->onMainThread.append(call.path);
                return;
            }
            ++state->held;
            if (!state->open)
                state->opened.wait(&state->mutex, QDeadlineTimer(brivalen::test::waitLimitMs));
        });
    }
    ~RemovalGate()
    {
        open();
        m_fileSystem.setObserver({});
    }

    void open()
    {
        QMutexLocker lock(&m_state->mutex);
        m_state->open = true;
        m_state->opened.wakeAll();
    }
    int held() const
    {
        QMutexLocker lock(&m_state->mutex);
        return m_state->held;
    }
    QStringList onMainThread() const
    {
        QMutexLocker lock(&m_state->mutex);
        return m_state->onMainThread;
    }

private:
    struct State {
        QMutex mutex;
        QWaitCondition opened;
        bool open = false;
        int held = 0;
        QStringList onMainThread;
    };
    FaultInjectingFileSystem &m_fileSystem;
    std::shared_ptr<State> m_state = std::make_shared<State>();
};

// The application on a file system whose removals a test can hold.
class EraseOffTheMainThreadTest : public EraseEverythingAppTest {
protected:
    void SetUp() override
    {
        m_files = std::make_shared<FaultInjectingFileSystem>(std::make_shared<PosixFileSystem>());
        m_platformFileSystem = m_files;
        EraseEverythingAppTest::SetUp();
    }

    std::shared_ptr<FaultInjectingFileSystem> m_files;
};

// A large vault takes seconds to remove: the files go on the pool, while the window answers and
// the sheet shows that it is erasing; once they are gone the sheet closes on an empty vault.
TEST_F(EraseOffTheMainThreadTest, TheFilesGoOnThePoolWhileTheSheetShowsTheErase)
{
    const JournalEntryFile page = write(JournalDocument::Kind::page, QStringLiteral("Recette"));
    reloadJournal(1);
    const QString stored = store().fileURL(page);
    ASSERT_TRUE(QFileInfo::exists(stored));
    RemovalGate gate(*m_files);

    QPointer<QDialog> sheet;
    confirmErase(sheet);
    ASSERT_FALSE(HasFatalFailure());
    auto *view = qobject_cast<EraseEverythingView *>(sheet.data());
    // The main thread runs this loop while a removal is held on the pool.
    ASSERT_TRUE(
        brivalen::test::waitFor([&] { return gate.held() > 0 || !sheet || !sheet->isVisible(); }));
    EXPECT_EQ(gate.onMainThread().join(QLatin1Char('\n')).toStdString(), "");
    ASSERT_GT(gate.held(), 0) << "no removal ran off the main thread";
    EXPECT_TRUE(sheet->isVisible());
    EXPECT_EQ(view->phase().kind, EraseEverythingView::Phase::Kind::erasingDevice);
    auto *progress = sheet->findChild<QWidget *>(QStringLiteral("erase.progress"));
    ASSERT_TRUE(progress);
    EXPECT_TRUE(progress->isVisible());
    auto *text = sheet->findChild<QLabel *>(QStringLiteral("erase.progressText"));
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text(), QStringLiteral("Suppression sur cet appareil…"));
    EXPECT_EQ(m_app->environment().erasedGeneration(), 0);

    gate.open();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !sheet || !sheet->isVisible(); }));
    EXPECT_EQ(m_app->environment().erasedGeneration(), 1);
    EXPECT_FALSE(QFileInfo::exists(stored));
    EXPECT_TRUE(QFileInfo(data() + QStringLiteral("/Vault/memos")).isDir());
    EXPECT_EQ(gate.onMainThread().join(QLatin1Char('\n')).toStdString(), "");
}

} // namespace
} // namespace erase_everything_app_test
} // namespace brivalen
