/*
 * Follows a composer model from opening to closing, with timers the test advances by hand and a
 * host that counts what it is told. An edit goes through two steps: 300 ms after it the draft is
 * written, and 700 ms after the last edit a revision enters the journal and the draft goes away.
 * Advancing the timers starts a write but does not finish it, so tests wait for a status and call
 * settle before they read the store. A draft outlives its model, which lets a later model for the
 * same entry resume it.
 */
#include "tests/app/compose/ComposeFixture.h"

#include "core/notes/JournalDraftChecks.h"

#include <QSignalSpy>

namespace brivalen::test {
namespace {

using Status = JournalDraftSession::Status;

class JournalComposeModelTest : public ComposeFixture {};

TEST_F(JournalComposeModelTest, NewEntryWritesItsDraftAfterAPauseAndItsRevisionLater)
{
    auto model = makeModel(JournalComposeModel::Request::newEntry());
    prepare(*model);
    ASSERT_TRUE(model->draftReady());

    model->setText(QStringLiteral("Premier jet"));
    // The status is already saving while the pause runs and nothing is on disk, so it cannot serve
    // as proof of a write.
    EXPECT_EQ(model->draftSession().status(), Status::saving);
    // 299 ms and then 1 ms pin the pause at exactly 300 ms: no file just before it, a write just
    // after.
    advance(299ms);
    EXPECT_FALSE(draftExists(*model));
    advance(1ms);
    ASSERT_TRUE(waitFor([&] { return model->draftSession().status() == Status::saved; }));
    ASSERT_TRUE(draftExists(*model));
    EXPECT_EQ(storedDraft(*model)->text, QStringLiteral("Premier jet"));
    EXPECT_TRUE(revisions().isEmpty());

    // 300 ms have passed since the edit, so 400 more reach the 700 ms at which the revision is
    // due.
    advance(400ms, model.get());
    // Not saving is also true before a save begins; savedRevision() shows that one has really
    // taken place.
    ASSERT_TRUE(waitFor([&] { return !model->saving() && model->savedRevision(); }));
    settle(*model);
    const QList<JournalEntryFile> files = revisions();
    ASSERT_EQ(files.size(), 1);
    EXPECT_EQ(files.first(), *model->savedRevision());
    EXPECT_EQ(store().load(files.first()).text, QStringLiteral("Premier jet"));
    EXPECT_EQ(store().load(files.first()).createdAt, m_clock->now());
    // The draft is gone once its content is in the journal.
    EXPECT_FALSE(draftExists(*model));
    EXPECT_EQ(model->draftSession().status(), Status::idle);
    EXPECT_EQ(m_sync.notices, 1);
    EXPECT_EQ(m_host.autosaved, 1);
    EXPECT_FALSE(model->hasChanges());
    // An autosave raises the autosaved count only. A revision is handed to the host through saved
    // when the composer closes.
    EXPECT_TRUE(m_host.saved.isEmpty());
}

TEST_F(JournalComposeModelTest, ABurstOfChangesWritesOneRevisionAfterTheLast)
{
    auto model = makeModel(JournalComposeModel::Request::newEntry());
    prepare(*model);
    QString text;
    // Edits come 500 ms apart, longer than the draft's 300 ms pause but shorter than the 700 ms of
    // the autosave. Each edit restarts the autosave, so ten of them over five seconds still leave
    // the journal empty.
    for (int index = 0; index < 10; ++index) {
        text += QLatin1Char('a' + index);
        model->setText(text);
        advance(500ms);
    }
    EXPECT_TRUE(revisions().isEmpty());
    // The last edit is already 500 ms old when the loop ends, so 200 more make the 700 ms.
    advance(200ms, model.get());
    ASSERT_TRUE(waitFor([&] { return model->savedRevision().has_value(); }));
    settle(*model);
    ASSERT_EQ(revisions().size(), 1);
    EXPECT_EQ(store().load(revisions().first()).text, QStringLiteral("abcdefghij"));
}

TEST_F(JournalComposeModelTest, TypingDuringASaveKeepsTheDraftAndWritesASecondRevision)
{
    auto model = makeModel(JournalComposeModel::Request::newEntry());
    prepare(*model);
    model->setText(QStringLiteral("Un"));
    // Starts the save without waiting for its end, so that the next setText falls in the middle of
    // it.
    advance(700ms);
    // Guards the scenario: if the save had already ended, the rest would test two ordinary saves.
    ASSERT_TRUE(model->saving());
    model->setText(QStringLiteral("Un, deux"));
    ASSERT_TRUE(waitFor([&] { return !model->saving(); }));
    // The newer text is not in the journal yet: its draft stays and a save is waiting.
    EXPECT_TRUE(model->hasChanges());
    EXPECT_TRUE(model->autosavePending());
    // The delays count from the second edit: its draft is due after 300 ms and its revision 400 ms
    // later.
    advance(300ms);
    ASSERT_TRUE(waitFor([&] { return model->draftSession().status() == Status::saved; }));
    EXPECT_EQ(storedDraft(*model)->text, QStringLiteral("Un, deux"));
    advance(400ms, model.get());
    settle(*model);
    const JournalEntryFile second = *model->savedRevision();
    EXPECT_EQ(store().load(second).text, QStringLiteral("Un, deux"));
    // Both revisions remain in the store, but the second supersedes the first and is the only
    // current one.
    EXPECT_EQ(store().currentRevisions(revisions()), QList<JournalEntryFile>{second});
    EXPECT_EQ(revisions().size(), 2);
    EXPECT_FALSE(draftExists(*model));
    EXPECT_EQ(m_host.autosaved, 2);
}

// The three hosts of a composer: the library window's detail column (an onClosed), the edit
// sheet of an entry (onSaved, then dismissed) and the sheet of a new entry.
TEST_F(JournalComposeModelTest, ClosingHandsBackOnlyARevisionTheComposerWrote)
{
    // stored chooses between editing an entry and starting a new one, and withClosed tells whether
    // the host supplies an onClosed. The last three fields are the host calls expected for that
    // combination.
    struct Row {
        const char *name;
        bool stored;
        bool withClosed;
        bool edit;
        int saved;
        int closed;
        int dismissed;
    };
    // A stored entry in the library column ends in one closed call, edited or not, and no saved
    // call. A stored entry in a sheet is dismissed, with a saved call as well if it was edited. A
    // new entry that was written gives a saved call alone, in a sheet or in the column, and an
    // empty one is simply dismissed.
    const Row rows[] = {
        {"library column, unchanged entry", true, true, false, 0, 1, 0},
        {"edit sheet, unchanged entry", true, false, false, 0, 0, 1},
        {"edit sheet, edited entry", true, false, true, 1, 0, 1},
        {"library column, edited entry", true, true, true, 0, 1, 0},
        {"new-entry sheet, written entry", false, false, true, 1, 0, 0},
        {"new-entry sheet, empty entry", false, false, false, 0, 0, 1},
        {"library column, written entry", false, true, true, 1, 0, 0},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        // The host belongs to the fixture, so its counts would add up from row to row without this
        // reset. The journal is not cleared, which is why the rows check host calls and not the
        // number of revisions.
        m_host = {};
        auto request =
            row.stored ? JournalComposeModel::Request::editing(createEntry(QStringLiteral("Là")))
                       : JournalComposeModel::Request::newEntry();
        auto model = makeModel(request, row.withClosed);
        prepare(*model);
        if (row.edit)
            model->setText(QStringLiteral("Changé"));
        // The argument asks the composer to close once the save is done; with false it stays open.
        model->save(true);
        // Closing has to wait for the write, so both flags must drop before the counts are final.
        ASSERT_TRUE(waitFor([&] { return !model->closingEditor() && !model->saving(); }));
        settle(*model);
        EXPECT_EQ(m_host.saved.size(), row.saved);
        EXPECT_EQ(m_host.closed, row.closed);
        EXPECT_EQ(m_host.dismissed, row.dismissed);
        // first() needs a non-empty list, so the revision is compared only in rows that expect
        // one.
        if (row.saved == 1) {
            EXPECT_EQ(m_host.saved.first(), *model->savedRevision());
        }
    }
}

TEST_F(JournalComposeModelTest, ClosingANewEntryWithOnlyAPlaceWritesNothing)
{
    auto model = makeModel(JournalComposeModel::Request::newEntry());
    prepare(*model);
    model->setPlace(JournalPlace{QStringLiteral("Lyon"), 45.76, 4.84});
    // A place counts as content but is not enough to save, so the closing save below dismisses the
    // composer and writes nothing.
    EXPECT_TRUE(model->hasContent());
    EXPECT_TRUE(model->saveDisabled());
    model->save(true);
    // Checked with no wait: as there is nothing to write, the host is called within save itself.
    EXPECT_EQ(m_host.dismissed, 1);
    EXPECT_TRUE(revisions().isEmpty());
}

TEST_F(JournalComposeModelTest, AFailedWriteKeepsTheComposerOpenWithItsDraft)
{
    auto model = makeModel(JournalComposeModel::Request::newEntry());
    prepare(*model);
    model->setText(QStringLiteral("À garder"));
    // The fault hits the creation of files whose path matches entries. Draft writes are not
    // affected, which is why the draft can still reach saved further down.
    m_fileSystem->failOn(FileOperation::createFile, QStringLiteral("entries"));
    model->save(true);
    ASSERT_TRUE(waitFor([&] { return !model->saving(); }));
    EXPECT_EQ(model->errorMessage(),
              QStringLiteral("Le souvenir n’a pas pu être enregistré. Son contenu reste ici ; "
                             "réessayez."));
    // The failure withdraws the request to close made by save(true), so the text stays on screen.
    EXPECT_FALSE(model->closingEditor());
    EXPECT_EQ(m_host.dismissed, 0);
    ASSERT_TRUE(waitFor([&] { return model->draftSession().status() == Status::saved; }));
    EXPECT_EQ(storedDraft(*model)->text, QStringLiteral("À garder"));

    // Once the disk takes it again, the retry writes the revision.
    m_fileSystem->clearFaults();
    model->save(false);
    ASSERT_TRUE(waitFor([&] { return model->savedRevision().has_value(); }));
    settle(*model);
    // A save that succeeds also clears the message left by the failed one.
    EXPECT_FALSE(model->errorMessage());
    EXPECT_FALSE(draftExists(*model));
}

TEST_F(JournalComposeModelTest, UnreadableVaultSettingsStopEveryWrite)
{
    QFile settings(m_environment->layout().root() + QStringLiteral("/.brivalen/vault.json"));
    ASSERT_TRUE(settings.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settings.write("{illisible");
    settings.close();
    // The vault has to read its settings again to notice that the file is now broken.
    m_vault->load();
    ASSERT_FALSE(m_vault->configurationReadable());
    auto model = makeModel(JournalComposeModel::Request::newEntry());
    prepare(*model);
    model->setText(QStringLiteral("Rien"));
    EXPECT_TRUE(model->saveDisabled());
    // Longer than both pauses, 300 and 700 ms, so a draft or an autosave would have shown up by
    // now.
    advance(1000ms);
    EXPECT_FALSE(draftExists(*model));
    model->save(true);
    // Even an explicit request to save and close is refused, and the composer stays open with its
    // text.
    EXPECT_FALSE(model->closingEditor());
    EXPECT_EQ(m_host.dismissed, 0);
    EXPECT_TRUE(revisions().isEmpty());
}

TEST_F(JournalComposeModelTest, LeavingTheScreenOrTheForegroundSavesAtOnce)
{
    auto model = makeModel(JournalComposeModel::Request::newEntry());
    prepare(*model);
    model->setText(QStringLiteral("Vite"));
    // No timer is advanced here, so the revision can only come from the change of phase.
    m_scene.set(ScenePhase::background);
    ASSERT_TRUE(waitFor([&] { return model->savedRevision().has_value(); }));
    settle(*model);
    // Back in the foreground before the second half, so that the next save is due to
    // editorDisappeared() and not to the phase.
    m_scene.set(ScenePhase::active);

    model->setText(QStringLiteral("Vite, encore"));
    model->editorDisappeared();
    // The save starts within the call, with no pause, so the flag is already up.
    ASSERT_TRUE(model->saving());
    settle(*model);
    EXPECT_EQ(store().load(*model->savedRevision()).text, QStringLiteral("Vite, encore"));
}

TEST_F(JournalComposeModelTest, AStoredEntryLoadsIntoItsFieldsUnchanged)
{
    JournalEntry::Fields stored = fields(QStringLiteral("# Titre\nCorps"));
    stored.createdAt = utc(2024, 5, 1, 8);
    // A name without coordinates is a complete place, and loading it must not look like a change.
    stored.place = JournalPlace{QStringLiteral("Gare"), std::nullopt, std::nullopt};
    stored.organization = JournalOrganization::make({QStringLiteral("été")}, {});
    const JournalEntryFile file = store().createEntry(stored);
    auto model = makeModel(JournalComposeModel::Request::editing(file));
    prepare(*model);
    EXPECT_TRUE(model->loadedEditing());
    EXPECT_EQ(model->text(), QStringLiteral("# Titre\nCorps"));
    EXPECT_EQ(model->entryDate(), utc(2024, 5, 1, 8));
    EXPECT_EQ(model->organization().tags, QStringList{QStringLiteral("été")});
    // Filling the fields from the store does not count as editing.
    EXPECT_FALSE(model->hasChanges());
    EXPECT_EQ(model->headerTitle(), QStringLiteral("Modifier le souvenir"));
    // The window title is the first line without its heading mark, while the header title tells
    // what the composer is doing.
    EXPECT_EQ(model->windowTitle(), QStringLiteral("Titre"));

    // One tag more makes a change; taking it back undoes it.
    model->setOrganization(
        JournalOrganization::make({QStringLiteral("été"), QStringLiteral("mer")}, {}));
    EXPECT_TRUE(model->hasChanges());
    // Changes are found by comparing with the loaded values and not by remembering that a setter
    // ran, so restoring the old tags leaves nothing to save.
    model->setOrganization(JournalOrganization::make({QStringLiteral("été")}, {}));
    EXPECT_FALSE(model->hasChanges());
}

TEST_F(JournalComposeModelTest, AnUpdateKeepsTheDocumentAndDatesItByTheClock)
{
    JournalEntry::Fields page = fields(QStringLiteral("Page"));
    page.createdAt = utc(2024, 5, 1, 8);
    page.document = JournalDocument{JournalDocument::Kind::page, {}, 3};
    const JournalEntryFile file = store().createEntry(page);
    auto model = makeModel(JournalComposeModel::Request::editing(file));
    prepare(*model);
    // Moved after the entry is loaded, so the update time can be told apart from the creation
    // time, which must stay in 2024.
    m_clock->set(utc(2025, 3, 11, 9));
    model->setText(QStringLiteral("Page modifiée"));
    advance(700ms, model.get());
    settle(*model);
    const JournalEntry entry = store().load(*model->savedRevision());
    EXPECT_EQ(entry.updatedAt, utc(2025, 3, 11, 9));
    EXPECT_EQ(entry.createdAt, utc(2024, 5, 1, 8));
    ASSERT_TRUE(entry.document);
    // The test changes only the text, so the document has to be carried over from the loaded
    // entry.
    EXPECT_EQ(entry.document->kind, JournalDocument::Kind::page);
    // The new revision names the file it replaces, which is how the older one stops being current.
    EXPECT_EQ(entry.supersedes, QStringList{file.filename});
    EXPECT_EQ(model->headerTitle(), QStringLiteral("Modifier la page"));
}

TEST_F(JournalComposeModelTest, ATrashedEntryIsNeitherShownNorWritten)
{
    const JournalEntryFile file = createEntry(QStringLiteral("Jeté"));
    // Trashing gives back another revision file, and the composer is opened on that one.
    const JournalEntryFile trashed = store().trashEntry(file, m_clock->now());
    auto model = makeModel(JournalComposeModel::Request::editing(trashed));
    model->prepare();
    ASSERT_TRUE(waitFor([&] { return !model->loadingEntry(); }));
    EXPECT_TRUE(model->text().isEmpty());
    EXPECT_FALSE(model->loadedEditing());
    EXPECT_FALSE(model->draftReady());
    // An entry in the trash is not a failure, so no message appears although nothing can be
    // edited.
    EXPECT_FALSE(model->errorMessage());
    EXPECT_TRUE(model->saveDisabled());
}

TEST_F(JournalComposeModelTest, AnUnreadableRevisionReportsTheLoadAndCanBeRetried)
{
    const JournalEntryFile file = createEntry(QStringLiteral("Lu plus tard"));
    // Tied to this file name, so reading this one revision fails.
    m_fileSystem->failOn(FileOperation::readFile, file.filename);
    auto model = makeModel(JournalComposeModel::Request::editing(file));
    prepare(*model);
    EXPECT_EQ(model->errorMessage(),
              QStringLiteral("Le souvenir n'a pas pu être chargé. Aucun changement n'a été "
                             "enregistré."));
    EXPECT_FALSE(model->draftReady());
    m_fileSystem->clearFaults();
    // The model does not start over by itself: the cause and the message are removed first, then
    // the same model prepares again.
    model->setErrorMessage(std::nullopt);
    model->retryPreparation();
    ASSERT_TRUE(waitFor([&] { return model->draftReady(); }));
    EXPECT_EQ(model->text(), QStringLiteral("Lu plus tard"));
}

TEST_F(JournalComposeModelTest, AStoredDraftIsResumed)
{
    const JournalEntryFile file = createEntry(QStringLiteral("Version enregistrée"));
    {
        // The inner scope destroys this model before the next one opens the entry, so its text can
        // only be passed on through the stored draft.
        auto first = makeModel(JournalComposeModel::Request::editing(file));
        prepare(*first);
        first->setText(QStringLiteral("Version du brouillon"));
        // Writes the draft now and spares the 300 ms pause.
        first->draftSession().flush();
        ASSERT_TRUE(waitFor([&] { return first->draftSession().status() == Status::saved; }));
    }
    auto model = makeModel(JournalComposeModel::Request::editing(file));
    prepare(*model);
    EXPECT_EQ(model->text(), QStringLiteral("Version du brouillon"));
    EXPECT_EQ(model->draftSession().status(), Status::restored);
    // The resumed text differs from the stored revision, so it still counts as unsaved.
    EXPECT_TRUE(model->hasChanges());
}

TEST_F(JournalComposeModelTest, AnObsoleteDraftIsRemovedAndTheComposerStaysUsable)
{
    const JournalEntryFile file = createEntry(QStringLiteral("Déjà enregistré"));
    JournalDraftStore drafts(m_environment->draftsDirectory());
    JournalDraft::Fields content;
    // The draft repeats the text of the revision it names as its source, so its text adds nothing
    // to the journal.
    content.id = file.id;
    content.sourceFilename = file.filename;
    content.createdAt = utc(2020, 1, 1);
    content.text = QStringLiteral("Déjà enregistré");
    const JournalDraft draft = JournalDraft::make(content);
    drafts.save(draft, file);

    auto model = makeModel(JournalComposeModel::Request::editing(file));
    prepare(*model);
    EXPECT_TRUE(model->draftReady());
    EXPECT_FALSE(model->errorMessage());
    // Dropping the draft must not close the composer, which goes on with the stored text.
    EXPECT_EQ(m_host.dismissed, 0);
    EXPECT_FALSE(draftExists(*model));
    EXPECT_EQ(model->text(), QStringLiteral("Déjà enregistré"));

    // Later edits are recorded again.
    model->setText(QStringLiteral("Nouvelle idée"));
    advance(300ms);
    ASSERT_TRUE(waitFor([&] { return model->draftSession().status() == Status::saved; }));
    EXPECT_EQ(storedDraft(*model)->text, QStringLiteral("Nouvelle idée"));
}

TEST_F(JournalComposeModelTest, ADraftThatCannotBeReadIsKeptAndReported)
{
    const JournalEntryFile file = createEntry(QStringLiteral("Texte"));
    // The path comes from the draft store, so the broken file lies exactly where the model will
    // look.
    const QString path = JournalDraftStore(m_environment->draftsDirectory()).fileURL(file);
    // No draft has been saved yet, so the directory may not exist and the file could not be opened
    // without it.
    QDir().mkpath(m_environment->draftsDirectory());
    QFile broken(path);
    ASSERT_TRUE(broken.open(QIODevice::WriteOnly));
    broken.write("{pas du json");
    broken.close();
    auto model = makeModel(JournalComposeModel::Request::editing(file));
    prepare(*model);
    EXPECT_EQ(model->errorMessage(),
              QStringLiteral("Le brouillon ne peut pas être repris. Ouvrez le coffre ou réessayez "
                             "; il reste conservé sur cet appareil."));
    // As long as this is false edits are not recorded, so typing does not replace the file that
    // could not be read.
    EXPECT_FALSE(model->draftReady());
    EXPECT_TRUE(QFile::exists(path));
}

TEST_F(JournalComposeModelTest, APromptSeedsANewEntry)
{
    auto model =
        makeModel(JournalComposeModel::Request::newEntry(QStringLiteral("Quoi de neuf ?")));
    prepare(*model);
    // A blank line follows the prompt, so the answer starts in a paragraph of its own.
    EXPECT_EQ(model->text(), QStringLiteral("Quoi de neuf ?\n\n"));
}

TEST_F(JournalComposeModelTest, ANewEntryResumesTheDraftOfItsDay)
{
    // Leaves one draft on disk for the given time; the model is gone when the lambda returns.
    const auto begin = [&](const QDateTime &when, const QString &text) {
        m_clock->set(when);
        auto model = makeModel(JournalComposeModel::Request::newEntry());
        prepare(*model);
        model->setText(text);
        model->draftSession().flush();
        EXPECT_TRUE(waitFor([&] { return model->draftSession().status() == Status::saved; }));
    };
    begin(utc(2025, 3, 9, 12), QStringLiteral("Hier"));
    begin(utc(2025, 3, 10, 12), QStringLiteral("Aujourd'hui"));
    {
        m_clock->set(utc(2025, 3, 10, 12));
        // A page draft from the same day, written last. It must not be taken for the draft of that
        // day's entry.
        auto page = makeModel(JournalComposeModel::Request::newPage());
        prepare(*page);
        page->setText(QStringLiteral("Une page"));
        page->draftSession().flush();
        ASSERT_TRUE(waitFor([&] { return page->draftSession().status() == Status::saved; }));
    }

    JournalComposeModel::Request request;
    // Leaves it to the model to find a draft to resume.
    request.draftScopeResolved = false;
    // Two hours later than the draft but on the same day, which is enough for a match.
    m_clock->set(utc(2025, 3, 10, 14));
    auto today = makeModel(request);
    prepare(*today);
    EXPECT_EQ(today->text(), QStringLiteral("Aujourd'hui"));

    // Going back a day finds that day's draft although newer ones exist, so the day decides and
    // not the latest write.
    m_clock->set(utc(2025, 3, 9, 18));
    auto yesterday = makeModel(request);
    prepare(*yesterday);
    EXPECT_EQ(yesterday->text(), QStringLiteral("Hier"));
}

TEST_F(JournalComposeModelTest, EditsBeforeTheDraftIsReadyAreNotRecorded)
{
    auto model = makeModel(JournalComposeModel::Request::newEntry());
    // prepare() has not been called, so the text reaches the model before there is a draft to hold
    // it.
    model->setText(QStringLiteral("Trop tôt"));
    advance(1000ms);
    EXPECT_FALSE(draftExists(*model));
    EXPECT_EQ(model->draftSession().status(), Status::idle);
}

TEST_F(JournalComposeModelTest, ArrivingMediaOpenTheSidebarAndRemovingThemLeavesIt)
{
    auto model = makeModel(JournalComposeModel::Request::newEntry());
    prepare(*model);
    model->setShowsAttachmentSidebar(false);
    // Clearing a place that was not set brings in no media, so the sidebar stays closed.
    model->setPlace(std::nullopt);
    EXPECT_FALSE(model->showsAttachmentSidebar());
    model->setPlace(JournalPlace{QStringLiteral("Ici"), std::nullopt, std::nullopt});
    EXPECT_TRUE(model->showsAttachmentSidebar());
    model->setShowsAttachmentSidebar(false);
    // Removal respects the choice to close the sidebar; only arriving media open it.
    model->setPlace(std::nullopt);
    EXPECT_FALSE(model->showsAttachmentSidebar());
}

TEST_F(JournalComposeModelTest, PhotosAreNamedAfterTheEntry)
{
    const QUuid id = QUuid::createUuid();
    const JournalEntryFile file = createEntry(QStringLiteral("Photos"), id);
    auto model = makeModel(JournalComposeModel::Request::editing(file));
    const QString base = JournalEntryFile::uuidText(id);
    // The first photo takes the bare name and later ones a number counted from 1, so index 1
    // becomes "-2".
    EXPECT_EQ(model->photoFileName(0), base + QStringLiteral(".jpg"));
    EXPECT_EQ(model->photoFileName(1), base + QStringLiteral("-2.jpg"));
    auto fresh = makeModel(JournalComposeModel::Request::newEntry());
    // A new entry has no stored id yet, so its media are named after the draft id.
    EXPECT_EQ(fresh->mediaBaseName(), JournalEntryFile::uuidText(fresh->draftID()));
}

TEST_F(JournalComposeModelTest, LinksAreEscapedAppendedAndWrittenAtOnce)
{
    auto model = makeModel(JournalComposeModel::Request::newEntry());
    prepare(*model);
    const QUuid note = QUuid::fromString(QStringLiteral("{6F9619FF-8B86-D011-B42D-00C04FC964FF}"));
    JournalSummary summary;
    summary.file.id = note;
    // Brackets and the backslash would break the link text, so each gets a backslash in front, and
    // the line break becomes a space. The id is written in lower case without braces.
    summary.displayTitle = QStringLiteral("Plan [v2]\\final\nbis");
    model->insertNoteLink(summary);
    EXPECT_EQ(model->text(), QStringLiteral("[Plan \\[v2\\]\\\\final bis](brivalen://note/"
                                            "6f9619ff-8b86-d011-b42d-00c04fc964ff)"));
    // Written without waiting for the pause.
    ASSERT_TRUE(waitFor([&] { return model->draftSession().status() == Status::saved; }));
    // A memo without a title is linked by its kind.
    JournalVoiceSummary memo;
    memo.memo.metadata.id = *MemoID::validated(QStringLiteral("01HZXABCDEFGHJKMNPQRSTVWXY"));
    model->insertMemoLink(memo);
    // A further link is set apart from the text before it by a blank line.
    EXPECT_TRUE(model->text().endsWith(
        QStringLiteral(")\n\n[Mémo vocal](brivalen://memo/01HZXABCDEFGHJKMNPQRSTVWXY)")));
}

} // namespace
} // namespace brivalen::test
