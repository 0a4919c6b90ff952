/*
 * Drives the detail screen of a single memo as a user would, through widgets looked up by object
 * name, and checks the result in the store and not only on screen. Typically a test stores a memo,
 * opens it after a model reload, sends keys or clicks, then reads the memo back once pending
 * writes have ended. The work of a sync run is imitated by updating the store or writing files
 * beside the memo, and the fixture's sync object collects a notice for the saves a test makes.
 * Transcription goes through a callable handed in with the services; it runs off the test's
 * thread, so tests wait for a signal and some hold the callable back with a future.
 */
#include "app/library/MemoDetailView.h"

#include "app/audio/PlaybackController.h"
#include "app/kit/BackupBadge.h"
#include "app/kit/TagChip.h"
#include "app/kit/TagEditor.h"
#include "app/kit/WarningRow.h"
#include "app/services/AppLanguageState.h"
#include "app/services/AppLockController.h"
#include "app/services/CaptureRequests.h"
#include "core/audio/JournalTranscription.h"
#include "tests/app/library/LibraryFixture.h"
#include "tests/app/shell/ShellFakes.h"
#include "tests/support/AudioTools.h"
#include "tests/support/PulseAudioServer.h"
#include "tests/support/TestWait.h"

#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSet>
#include <QSignalSpy>
#include <QSlider>
#include <QTest>

#include <future>

namespace brivalen {
namespace {

using test::utc;

// The base fixture supplies the store, the model, the settable clock and the sync object; the
// helpers here add opening the screen, reading a memo back and running a transcription.
class MemoDetailViewTest : public test::LibraryFixture {
protected:
    std::unique_ptr<MemoDetailView> open(const Memo &memo, MemoDetailView::Services services = {})
    {
        // The model is reloaded and its pass awaited before the view is built, so that changes a
        // test made straight in the store are what the screen shows, even when the memo passed in
        // is an older copy.
        model().reload();
        waitForPass();
        auto view = std::make_unique<MemoDetailView>(memo, model(), std::move(services));
        view->resize(640, 900);
        view->show();
        QCoreApplication::processEvents(); // the fields count as loaded on the next turn
        return view;
    }

    // The memo as stored once the memo writes asked for until now have ended.
    MemoMetadata stored(const MemoID &id)
    {
        // Memo writes end after the call that asked for them, so the wait must come before the
        // read; without it the old record could be returned. The wait also makes it possible to
        // prove that nothing was written.
        EXPECT_TRUE(brivalen::test::waitFor([&] { return !model().isWritingMemos(); }));
        for (const Memo &memo : m_environment->store().contents().memos) {
            if (memo.metadata.id == id)
                return memo.metadata;
        }
        // An ASSERT macro cannot be used in a function that returns a value, so the miss is
        // recorded and a default record returned; the caller's comparison then runs on that
        // record.
        ADD_FAILURE() << "memo not stored";
        return {};
    }

    // Hidden widgets are found too, so visibility has to be checked apart. A miss is recorded as a
    // failure but null is still returned: callers that dereference the result at once need the
    // name to exist. To check that a widget is absent, call findChild directly.
    template <typename T> T *find(QWidget &view, const QString &name)
    {
        T *widget = view.findChild<T *>(name);
        EXPECT_TRUE(widget) << name.toStdString();
        return widget;
    }

    void transcribeAndWait(MemoDetailView &view)
    {
        // The spy is connected before the start, so a run that ends quickly cannot emit its signal
        // unseen. The ASSERT below leaves only this helper, not the calling test.
        QSignalSpy finished(view.transcription(), &TranscriptReviewPanel::finished);
        view.transcription()->start();
        ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    }

    // The text is captured by value because the callable is kept in the services and called after
    // this function has returned.
    static MemoDetailView::Services answering(const QString &text)
    {
        MemoDetailView::Services services;
        services.transcribe = [text](const QString &, const QString &, const std::atomic_bool *) {
            return text;
        };
        return services;
    }
};

TEST_F(MemoDetailViewTest, OpeningAndLeavingWithoutTouchingWritesNothing)
{
    // The spaces around the title and the note are deliberate: a screen that trimmed them on
    // loading or on leaving would alter the record, and the comparison of the whole metadata below
    // would fail.
    const Memo memo = addMemo(utc(2025, 1, 1), 1, QStringLiteral("Titre  "),
                              {QStringLiteral("Rome")}, QStringLiteral(" note "));
    auto view = open(memo);
    EXPECT_EQ(find<QLineEdit>(*view, QStringLiteral("memo.title"))->text(),
              QStringLiteral("Titre  "));
    // Hiding the view is how these tests leave the screen; it is the moment when edited fields are
    // saved.
    view->hide();
    EXPECT_EQ(stored(memo.metadata.id), memo.metadata);
    EXPECT_TRUE(m_sync.notices.isEmpty());
}

// The two fields differ in when they save and in what they keep: Return commits the title without
// its outer spaces, while the note waits for the screen to be left and keeps its own.
TEST_F(MemoDetailViewTest, TheTitleIsSavedTrimmedOnReturnAndTheNoteAsTypedOnLeaving)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1, QStringLiteral("Ancien"));
    auto view = open(memo);
    QLineEdit *title = find<QLineEdit>(*view, QStringLiteral("memo.title"));
    title->clear();
    QTest::keyClicks(title, QStringLiteral("  Nouveau titre  "));
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(stored(memo.metadata.id).title, QStringLiteral("Nouveau titre"));
    QPlainTextEdit *note = find<QPlainTextEdit>(*view, QStringLiteral("memo.note"));
    note->insertPlainText(QStringLiteral("  à garder  "));
    EXPECT_EQ(stored(memo.metadata.id).note, QString()) << "typing alone writes nothing";
    view->hide();
    EXPECT_EQ(stored(memo.metadata.id).note, QStringLiteral("  à garder  "));
    // One notice is for the title at Return and one for the note at hiding; leaving did not write
    // the title a second time.
    EXPECT_EQ(m_sync.notices.size(), 2);

    // The second screen opens on the model's current memo, since the local copy still carries the
    // first title. Three spaces are trimmed to nothing, and Return saves that: a blank title
    // clears the stored one instead of being refused.
    auto blank = open(model().memos().at(0));
    title = find<QLineEdit>(*blank, QStringLiteral("memo.title"));
    title->setText(QStringLiteral("   "));
    QTest::keyClick(title, Qt::Key_Return);
    EXPECT_EQ(stored(memo.metadata.id).title, QString());
}

TEST_F(MemoDetailViewTest, TheTitleIsSavedOnceWhenItsFieldLosesTheFocus)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1, QStringLiteral("Ancien"));
    auto view = open(memo);
    // Keyboard focus follows only in an active window; without this wait, Tab and the click might
    // move no focus and the saves under test would not happen.
    view->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(view.get()));
    QLineEdit *title = find<QLineEdit>(*view, QStringLiteral("memo.title"));
    QPlainTextEdit *note = find<QPlainTextEdit>(*view, QStringLiteral("memo.note"));

    // Tab to the next field.
    title->setFocus();
    // Selecting everything makes the typed text replace the old title instead of being added to
    // it.
    title->selectAll();
    QTest::keyClicks(title, QStringLiteral("Marche du samedi"));
    QTest::keyClick(title, Qt::Key_Tab);
    ASSERT_FALSE(title->hasFocus());
    EXPECT_EQ(stored(memo.metadata.id).title, QStringLiteral("Marche du samedi"));
    EXPECT_EQ(m_sync.notices.size(), 1);

    // A click elsewhere after Return: the title was written once.
    title->setFocus();
    // Moving to the end without selecting makes the typed word follow the title already saved.
    title->end(false);
    QTest::keyClicks(title, QStringLiteral(" matin"));
    QTest::keyClick(title, Qt::Key_Return);
    // The click goes to the viewport because that is the child widget of a scroll area that
    // receives the mouse.
    QTest::mouseClick(note->viewport(), Qt::LeftButton);
    ASSERT_FALSE(title->hasFocus());
    EXPECT_EQ(stored(memo.metadata.id).title, QStringLiteral("Marche du samedi matin"));
    // Tab gave the first notice and Return the second. The focus lost after Return finds the title
    // already saved and adds no third.
    EXPECT_EQ(m_sync.notices.size(), 2);
}

// Each field carries its own edit time, so saving one field must leave the others as the store has
// them and not as the screen loaded them.
TEST_F(MemoDetailViewTest, ATitleEditKeepsANoteThatSyncChangedMeanwhile)
{
    const Memo memo =
        addMemo(utc(2025, 1, 1), 1, QStringLiteral("Titre"), {}, QStringLiteral("Note d'ici"));
    auto view = open(memo);
    // This plays the part of a sync run: the store gets a newer note, dated 9 March, while the
    // open screen was loaded with the earlier one.
    MemoMetadata synced = memo.metadata;
    synced.note = QStringLiteral("Note de l'autre appareil");
    synced.updatedAt.note = utc(2025, 3, 9);
    m_environment->store().update(synced);
    model().reload();

    // The clock is set after the synced edit, to 10 March, so the two times tell which field the
    // screen wrote: the title takes the clock's, the note keeps 9 March.
    m_clock->set(utc(2025, 3, 10, 13));
    QLineEdit *title = find<QLineEdit>(*view, QStringLiteral("memo.title"));
    title->end(false);
    title->insert(QStringLiteral(" modifié"));
    QTest::keyClick(title, Qt::Key_Return);
    // Leaving is where the note is saved if it was edited here. It was not, so the text loaded
    // earlier must not go over the synced one.
    view->hide();
    const MemoMetadata saved = stored(memo.metadata.id);
    EXPECT_EQ(saved.title, QStringLiteral("Titre modifié"));
    EXPECT_EQ(saved.note, QStringLiteral("Note de l'autre appareil"));
    EXPECT_EQ(saved.updatedAt.note, utc(2025, 3, 9));
    EXPECT_EQ(saved.updatedAt.title, utc(2025, 3, 10, 13));
}

TEST_F(MemoDetailViewTest, RemovingTheLastTagSavesAtOnceButLoadingDoesNot)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1, QStringLiteral("T"), {QStringLiteral("Rome")});
    auto view = open(memo);
    // Filling the tag editor from the record changes its contents without any action by the user,
    // and must not be taken for an edit.
    EXPECT_TRUE(m_sync.notices.isEmpty());
    TagChip *chip = nullptr;
    // The memo has one tag, so the chip that is both selected and visible is the one standing for
    // it; a click on it takes the tag away.
    for (TagChip *candidate : view->findChildren<TagChip *>()) {
        if (candidate->isSelected() && candidate->isVisible())
            chip = candidate;
    }
    ASSERT_TRUE(chip);
    QTest::mouseClick(chip, Qt::LeftButton);
    EXPECT_TRUE(stored(memo.metadata.id).tags.isEmpty());
    EXPECT_EQ(m_sync.notices.size(), 1);
}

TEST_F(MemoDetailViewTest, QualityTextsFollowTheCodecBitrateAndChannels)
{
    struct Row {
        QString codec;
        qint64 channels;
        std::optional<qint64> bitrate;
        QString expected;
    };
    // The bitrate is cut down to whole thousands, not rounded: 64999 gives 64 kb/s. Without a
    // bitrate the number is left out, two channels add the stereo mention, and a codec such as
    // opus falls back to the AAC wording.
    const QList<Row> rows{
        {"pcm-s24le", 2, std::nullopt, "Archive · PCM 24 bits · stéréo"},
        {"aac-lc", 1, 96000, "Voix · AAC 96 kb/s"},
        {"aac-lc", 1, std::nullopt, "Voix · AAC"},
        {"aac-lc", 2, 64999, "Voix · AAC 64 kb/s · stéréo"},
        {"opus", 1, std::nullopt, "Voix · AAC"},
    };
    for (const Row &row : rows) {
        AudioDescriptor audio;
        audio.codec = row.codec;
        audio.channels = row.channels;
        audio.bitrateBps = row.bitrate;
        EXPECT_EQ(MemoDetailView::qualityDescription(audio), row.expected)
            << row.expected.toStdString();
    }
}

TEST_F(MemoDetailViewTest, ConflictOriginsNameTheDeviceAndTheDate)
{
    // Without a conflict part in the name there is neither a device nor a date to give, so the
    // general text is used.
    EXPECT_EQ(MemoDetailView::conflictOrigin(QStringLiteral("x.json")),
              QStringLiteral("Version conservée"));
    // The date here has seven digits instead of eight, so the stamp is too short to be recognised
    // and the name is treated as if it had no origin.
    EXPECT_EQ(MemoDetailView::conflictOrigin(QStringLiteral("x.conflict-mac-2025010T030405Z.json")),
              QStringLiteral("Version conservée"));
    // This stamp has the right length but a letter among its digits: the device can still be told
    // from the name, so it is named and only the date is dropped.
    EXPECT_EQ(
        MemoDetailView::conflictOrigin(QStringLiteral("x.conflict-mac-2025A102T030405Z.json")),
        QStringLiteral("Conservée depuis l'appareil mac"));
    // The device name itself holds a hyphen, so the stamp has to be taken from the end of the
    // name: mac-2 is the device and 20250102T030405Z the stamp, not mac and the rest.
    const QString dated =
        MemoDetailView::conflictOrigin(QStringLiteral("x.conflict-mac-2-20250102T030405Z.json"));
    EXPECT_TRUE(dated.startsWith(QStringLiteral("Conservée le ")));
    EXPECT_TRUE(dated.endsWith(QStringLiteral(" depuis l'appareil mac-2")));
    EXPECT_TRUE(dated.contains(QStringLiteral("2025")));
    // The month is written in the application's language, not the system's.
    EXPECT_TRUE(dated.contains(QStringLiteral("janv.")) || dated.contains(QStringLiteral("déc.")))
        << dated.toStdString();
    // A name with a stamp and no device is still read as a dated version; the sentence simply ends
    // where the device would be.
    EXPECT_TRUE(MemoDetailView::conflictOrigin(QStringLiteral("x.conflict-20250102T030405Z.json"))
                    .endsWith(QStringLiteral(" depuis l'appareil ")));
}

TEST_F(MemoDetailViewTest, KeptVersionsAreReadWithinLimitsInNameOrder)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1, QStringLiteral("Gardée"));
    MemoMetadata other = memo.metadata;
    other.title = QStringLiteral("Titre de l'autre");
    other.tags = {QStringLiteral("a"), QStringLiteral("b")};
    other.note = QStringLiteral("Sa note");
    // Dropping the five characters of ".json" leaves the stem that kept versions share with the
    // memo's own file.
    const QString stem = memo.metadataURL.chopped(5);
    test::writeFile(stem + QStringLiteral(".conflict-mac-20250102T030405Z.json"),
                    MemoMetadataCoder::encode(other));
    test::writeFile(stem + QStringLiteral(".conflict-mac-20250103T030405Z.json"), "{ broken");
    // The file is one byte over the store's limit, the smallest size that must be refused.
    test::writeFile(stem + QStringLiteral(".conflict-pc-20250104T030405Z.json"),
                    QByteArray(FileSystemMemoStore::maximumMetadataBytes + 1, ' '));
    // The copies have to be on disk before the screen opens, since they are read as it loads.
    auto view = open(memo);
    const auto &versions = view->conflictVersions();
    // All three are listed, in name order: mac of the 2nd, mac of the 3rd, then pc of the 4th. A
    // version that cannot be read keeps its place, without fields, so the user still learns that
    // it exists.
    ASSERT_EQ(versions.size(), 3);
    ASSERT_TRUE(versions[0].fields);
    EXPECT_EQ(versions[0].fields->title, QStringLiteral("Titre de l'autre"));
    EXPECT_EQ(versions[0].fields->tags, (QStringList{"a", "b"}));
    EXPECT_FALSE(versions[1].fields);
    EXPECT_FALSE(versions[2].fields) << "an oversized copy is not read";
    QStringList texts;
    for (QLabel *label : view->findChildren<QLabel *>())
        texts.append(label->text());
    EXPECT_TRUE(texts.contains(QStringLiteral("a, b")));
    // The damaged copy and the oversized one each show the same sentence.
    EXPECT_EQ(texts.count(QStringLiteral("Version illisible, conservée telle quelle.")), 2);
}

// The list of kept versions is not fixed at opening: a new revision from sync makes the open
// screen read the memo's folder again.
TEST_F(MemoDetailViewTest, KeptVersionsFollowTheSyncResultsWhileTheScreenIsOpen)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1, QStringLiteral("Gardée"));
    auto view = open(memo);
    EXPECT_TRUE(view->conflictVersions().isEmpty());
    EXPECT_TRUE(view->findChildren<QWidget *>(QStringLiteral("memo.version")).isEmpty());

    // A run keeps the server's version beside the memo and changes the vault.
    MemoMetadata other = memo.metadata;
    other.title = QStringLiteral("Titre du serveur");
    test::writeFile(memo.metadataURL.chopped(5) +
                        QStringLiteral(".conflict-pc-20250102T030405Z.json"),
                    MemoMetadataCoder::encode(other));
    // The file is written first and the revision raised after, so the copy is there when the
    // screen looks for it.
    m_sync.raiseRevision();
    ASSERT_TRUE(brivalen::test::waitFor([&] { return view->conflictVersions().size() == 1; }));
    ASSERT_TRUE(view->conflictVersions().constFirst().fields);
    EXPECT_EQ(view->conflictVersions().constFirst().fields->title,
              QStringLiteral("Titre du serveur"));
    // Shown without the screen being opened again.
    QList<QWidget *> rows;
    // The rows are collected afresh at each attempt, and only visible ones count, because the
    // widgets may be replaced while the screen refreshes.
    EXPECT_TRUE(brivalen::test::waitFor([&] {
        rows.clear();
        for (QWidget *row : view->findChildren<QWidget *>(QStringLiteral("memo.version")))
            if (row->isVisible())
                rows.append(row);
        return !rows.isEmpty();
    }));
    ASSERT_EQ(rows.size(), 1);
    EXPECT_TRUE(rows.constFirst()->accessibleName().contains(QStringLiteral("Titre du serveur")));
}

TEST_F(MemoDetailViewTest, APlaceShowsItsCoordinatesAccuracyAndALink)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1);
    MemoMetadata placed = memo.metadata;
    // Coordinates are whole millionths of a degree: 48856600 is shown as 48.85660, with five
    // decimals, and goes into the link as 48.8566, without the trailing zero. The third value is
    // the accuracy in metres.
    placed.location = MemoLocation{48856600, 2352200, 12};
    m_environment->store().update(placed);
    auto view = open(memo);
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("memo.place.coordinates"))->text(),
              QStringLiteral("48.85660, 2.35220"));
    EXPECT_EQ(find<QLabel>(*view, QStringLiteral("memo.place.accuracy"))->text(),
              QStringLiteral("± 12 m"));
    EXPECT_EQ(find<QPushButton>(*view, QStringLiteral("memo.place.open"))->property("link").toUrl(),
              QUrl(QStringLiteral("geo:48.8566,2.3522")));
    EXPECT_EQ(find<QPushButton>(*view, QStringLiteral("memo.place.open"))->text(),
              QStringLiteral("Ouvrir dans l'application de cartes"));

    placed.location = MemoLocation{-1, 0, std::nullopt};
    m_environment->store().update(placed);
    auto second = open(memo);
    // The label must not exist at all when no accuracy is known. The find helper is avoided here
    // because it reports a missing widget as a failure.
    EXPECT_FALSE(second->findChild<QLabel *>(QStringLiteral("memo.place.accuracy")));
}

TEST_F(MemoDetailViewTest, TheBackupRowShowsOnlyWithAnAccount)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1);
    auto view = open(memo);
    // The label is created in every case and merely hidden while sync gives no status for the
    // memo.
    EXPECT_FALSE(find<QLabel>(*view, QStringLiteral("memo.backup"))->isVisible());
    // The status is set before the revision is raised, as the signal is what makes the row read
    // it. The checks below follow without a wait, so the row has to be updated during that call.
    m_sync.status = MemoBackupStatus::pending;
    m_sync.raiseRevision();
    QLabel *backup = find<QLabel>(*view, QStringLiteral("memo.backup"));
    EXPECT_TRUE(backup->isVisible());
    EXPECT_EQ(backup->text(), QStringLiteral("En attente d'envoi"));
    auto *badge = find<BackupBadge>(*view, QStringLiteral("memo.backup.badge"));
    EXPECT_EQ(badge->status(), MemoBackupStatus::pending);
    EXPECT_EQ(badge->accessibleName(), QStringLiteral("En attente d'envoi"));
}

TEST_F(MemoDetailViewTest, DeletingTrashesTheMemoAndClosesTheScreen)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1);
    auto view = open(memo);
    QSignalSpy dismissed(view.get(), &MemoDetailView::dismissRequested);
    QTest::mouseClick(find<QPushButton>(*view, QStringLiteral("memo.delete")), Qt::LeftButton);
    EXPECT_EQ(dismissed.count(), 1);
    // The memo leaves the list at once, before the move to the trash has ended. The same check
    // after the wait makes sure that the finished write does not bring it back.
    EXPECT_TRUE(model().memos().isEmpty());
    ASSERT_TRUE(brivalen::test::waitFor([&] { return !model().isWritingMemos(); }));
    EXPECT_TRUE(model().memos().isEmpty());
    EXPECT_EQ(m_environment->store().trashContents().memos.size(), 1);
}

TEST_F(MemoDetailViewTest, ATranscriptIsAddedToTheNoteOrReplacesIt)
{
    struct Row {
        QString note;
        QString transcript;
        bool replace;
        QString expected;
    };
    // Outer blanks of the transcript are removed when it is applied, and an added text follows the
    // note after an empty line: "abc" and " Bonjour\n" give "abc\n\nBonjour". A note of one space
    // is not treated as empty: it is kept and gets the separator too.
    const QList<Row> rows{
        {"abc", " Bonjour\n", false, "abc\n\nBonjour"},
        {"", "Bonjour", false, "Bonjour"},
        {" ", "Bonjour", false, " \n\nBonjour"},
        {"abc", "  Bonjour ", true, "Bonjour"},
    };
    int number = 0;
    for (const Row &row : rows) {
        // The counter gives each memo a date and a number of its own, since all of them stay in
        // the same store.
        ++number;
        const Memo memo = addMemo(utc(2025, 1, 1).addSecs(number), number, {}, {}, row.note);
        auto view = open(memo, answering(row.transcript));
        transcribeAndWait(*view);
        ASSERT_TRUE(view->transcription()->transcript());
        // The preview holds the text exactly as recognised; the trimming happens only when it is
        // applied.
        EXPECT_EQ(
            find<QPlainTextEdit>(*view, QStringLiteral("memo.transcript.preview"))->toPlainText(),
            row.transcript);
        view->transcription()->runAction(row.replace ? QStringLiteral("memo.transcript.replace")
                                                     : QStringLiteral("memo.transcript.append"));
        EXPECT_EQ(stored(memo.metadata.id).note, row.expected) << row.expected.toStdString();
        // Applying the transcript uses it up, so the same text cannot be added twice.
        EXPECT_FALSE(view->transcription()->transcript());
    }
}

TEST_F(MemoDetailViewTest, AnEditedTranscriptIsWhatIsAddedAndBlankOnesCannotBe)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1);
    auto view = open(memo, answering(QStringLiteral("brut")));
    transcribeAndWait(*view);
    QPlainTextEdit *preview =
        find<QPlainTextEdit>(*view, QStringLiteral("memo.transcript.preview"));
    QPushButton *append = find<QPushButton>(*view, QStringLiteral("memo.transcript.append"));
    // A text of blanks alone would be trimmed to nothing, so the button is off until something
    // else is typed. It follows each change of the preview, in both directions.
    preview->setPlainText(QStringLiteral(" \n "));
    EXPECT_FALSE(append->isEnabled());
    preview->setPlainText(QStringLiteral("corrigé"));
    EXPECT_TRUE(append->isEnabled());
    QTest::mouseClick(append, Qt::LeftButton);
    EXPECT_EQ(stored(memo.metadata.id).note, QStringLiteral("corrigé"));
}

TEST_F(MemoDetailViewTest, AnAbandonedRunNeitherShowsItsTextNorEndsTheNextOne)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1);
    // Both runs wait on this one promise, which keeps the first still working when it is cancelled
    // and when the second starts.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    std::atomic_int calls = 0;
    MemoDetailView::Services services;
    // The future is copied into the callable, but the counter is captured by reference and must
    // outlive both runs. It is atomic because the runs may be on different threads.
    services.transcribe = [released, &calls](const QString &, const QString &,
                                             const std::atomic_bool *) {
        if (++calls == 1) {
            released.wait();
            return QStringLiteral("première");
        }
        released.wait();
        return QStringLiteral("seconde");
    };
    auto view = open(memo, services);
    QSignalSpy finished(view->transcription(), &TranscriptReviewPanel::finished);
    view->transcription()->start();
    EXPECT_TRUE(view->transcription()->isTranscribing());
    QTest::mouseClick(find<QPushButton>(*view, QStringLiteral("memo.transcript.cancel")),
                      Qt::LeftButton);
    // Cancelling frees the panel at once, although the abandoned callable is still blocked; a new
    // run need not wait for it.
    EXPECT_FALSE(view->transcription()->isTranscribing());
    view->transcription()->start();
    EXPECT_TRUE(view->transcription()->isTranscribing());
    release.set_value();
    // Both runs have to be over before the checks, the abandoned one included; otherwise its late
    // answer could still arrive after them unnoticed.
    while (finished.count() < 2)
        ASSERT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(view->transcription()->transcriptText(), QStringLiteral("seconde"));
    EXPECT_FALSE(view->transcription()->isTranscribing());
}

TEST_F(MemoDetailViewTest, FailuresShowTheirOwnTextOrAGenericOne)
{
    const Memo memo = addMemo(utc(2025, 1, 1), 1);
    MemoDetailView::Services services;
    // The flag is captured by reference so that one screen can meet both kinds of failure, one run
    // after the other. It is changed only after the first run has signalled its end.
    bool described = true;
    // The return type is spelled out because the body only throws: it would otherwise be deduced
    // as void, which does not fit a callable that returns a string.
    services.transcribe = [&described](const QString &, const QString &,
                                       const std::atomic_bool *) -> QString {
        if (described)
            throw TranscriptionFailure(TranscriptionFailure::Case::unavailable);
        // An exception of another type has a text meant for developers; "decoder" must not reach
        // the user, who gets the general sentence instead.
        throw std::runtime_error("decoder");
    };
    auto view = open(memo, services);
    transcribeAndWait(*view);
    ASSERT_TRUE(view->transcription()->errorMessage());
    EXPECT_EQ(*view->transcription()->errorMessage(),
              TranscriptionFailure(TranscriptionFailure::Case::unavailable).description());
    EXPECT_TRUE(find<WarningRow>(*view, QStringLiteral("memo.transcript.warning"))->isVisible());
    described = false;
    transcribeAndWait(*view);
    EXPECT_EQ(
        *view->transcription()->errorMessage(),
        QStringLiteral("La transcription a échoué. L'enregistrement est intact ; réessayez."));
}

TEST_F(MemoDetailViewTest, TheLanguagePickerStartsWithTheApplicationLanguage)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::language), QStringLiteral("fr"));
    AppLanguageState::shared().setLanguage(QStringLiteral("fr"));
    const Memo memo = addMemo(utc(2025, 1, 1), 1);
    auto view = open(memo);
    QComboBox *picker = find<QComboBox>(*view, QStringLiteral("memo.transcription.language"));
    // The application's language stands first under its own name, so it is not listed a second
    // time under its code: the search for "fr" below finds nothing, while another language such as
    // "de" is found.
    EXPECT_EQ(picker->itemText(0), QStringLiteral("Français"));
    EXPECT_EQ(picker->itemData(0).toString(), QString());
    EXPECT_EQ(picker->count(), 24);
    EXPECT_EQ(picker->findData(QStringLiteral("fr")), -1);
    EXPECT_NE(picker->findData(QStringLiteral("de")), -1);
    // Two variants of a language read apart.
    QStringList names;
    for (int i = 0; i < picker->count(); ++i)
        names.append(picker->itemText(i));
    // A set drops duplicates, so equal sizes mean that no two entries read the same.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), names.size())
        << names.join(QStringLiteral(", ")).toStdString();
    EXPECT_EQ(picker->itemText(picker->findData(QStringLiteral("pt-BR"))),
              QStringLiteral("Português (Brasil)"));
}

// The moment of the recording is written on the language's own clock: 12-hour in English, as
// every other English time, 24-hour in French.
TEST_F(MemoDetailViewTest, TheRecordingTimeIsWrittenOnTheLanguagesClock)
{
    // The moment is built in local time and stored in UTC. The screen turns it back into local
    // time, so the expected hour is 16:54:01 in whatever time zone the test runs.
    const QDateTime afternoon(QDate(2025, 1, 7), QTime(16, 54, 1), Qt::LocalTime);
    const Memo memo = addMemo(afternoon.toUTC(), 1);
    struct Case {
        const char *language;
        QStringList written;
        QString unwritten;
    };
    // Pieces of the text are compared, not the whole, so the words and spaces that join date and
    // time do not matter. The space before 4:54:01 keeps it from matching inside a longer hour
    // such as 14:54:01.
    const Case cases[] = {
        {"en",
         {QStringLiteral("January 7, 2025"), QStringLiteral(" 4:54:01"), QStringLiteral("PM")},
         QStringLiteral("16:54")},
        {"fr",
         {QStringLiteral("7 janvier 2025"), QStringLiteral(" 16:54:01")},
         QStringLiteral("PM")},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.language);
        AppSettings::shared().setValue(QLatin1String(AppSettings::language),
                                       QString::fromLatin1(test.language));
        // The language is set before the screen is opened, and each case opens a new one, so no
        // text from the previous language is looked at.
        AppLanguageState::shared().setLanguage(QString::fromLatin1(test.language));
        auto view = open(memo);
        QLabel *recorded = find<QLabel>(*view, QStringLiteral("memo.recorded"));
        ASSERT_TRUE(recorded);
        for (const QString &piece : test.written)
            EXPECT_TRUE(recorded->text().contains(piece)) << recorded->text().toStdString();
        EXPECT_FALSE(recorded->text().contains(test.unwritten)) << recorded->text().toStdString();
    }
}

TEST_F(MemoDetailViewTest, WhileLockedNothingIsTranscribedOrApplied)
{
    // The setting has to be on before the controller is built, as that is when it decides to start
    // locked.
    AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
    test::FakeSuspendAwareClock clock;
    test::FakeAuthenticator authenticator;
    test::FakeCovers covers;
    AppLockController lock(AppSettings::shared(), clock, authenticator, covers,
                           CaptureRequests::shared());
    ASSERT_TRUE(lock.isLocked());
    const Memo memo = addMemo(utc(2025, 1, 1), 1);
    MemoDetailView::Services services = answering(QStringLiteral("x"));
    // The services hold a plain pointer, so the controller must outlive the screen; being declared
    // earlier in the test, it is destroyed later.
    services.appLock = &lock;
    auto view = open(memo, services);
    EXPECT_FALSE(find<QPushButton>(*view, QStringLiteral("memo.transcribe"))->isEnabled());
    // The disabled button is not the only guard: a direct call to start must be refused as well.
    view->transcription()->start();
    EXPECT_FALSE(view->transcription()->isTranscribing());
}

TEST_F(MemoDetailViewTest, ALockDuringATranscriptionDropsItsText)
{
    AppSettings::shared().setValue(QLatin1String(AppSettings::appLock), true);
    AppSettings::shared().setValue(QLatin1String(AppSettings::lockDelay), 0);
    test::FakeSuspendAwareClock clock;
    test::FakeAuthenticator authenticator;
    test::FakeCovers covers;
    AppLockController lock(AppSettings::shared(), clock, authenticator, covers,
                           CaptureRequests::shared());
    // Unlocking only asks for authentication; the lock opens when the fake authenticator is given
    // its answer, so both calls are needed.
    lock.unlock();
    authenticator.answer(OwnerAuthenticationResult::Outcome::success);
    ASSERT_FALSE(lock.isLocked());

    const Memo memo = addMemo(utc(2025, 1, 1), 1, {}, {}, QStringLiteral("note"));
    // The recognition runs until the test lets it end, after the lock.
    std::promise<void> release;
    std::shared_future<void> released = release.get_future().share();
    MemoDetailView::Services services;
    services.transcribe = [released](const QString &, const QString &, const std::atomic_bool *) {
        released.wait();
        return QStringLiteral("secret");
    };
    services.appLock = &lock;
    auto view = open(memo, services);
    QSignalSpy finished(view->transcription(), &TranscriptReviewPanel::finished);
    view->transcription()->start();
    ASSERT_TRUE(view->transcription()->isTranscribing());

    // The application goes to the background, the clock moves past the delay of 0 and the
    // application returns: it is locked by then, with the recognition still blocked.
    lock.scenePhaseChanged(ScenePhase::background);
    clock.now += 1000;
    lock.scenePhaseChanged(ScenePhase::active);
    ASSERT_TRUE(lock.isLocked());
    release.set_value();
    // The signal may already have come when the lock dropped the run, and waiting for another
    // would then time out, so the wait is made only if none was recorded.
    if (finished.isEmpty())
        EXPECT_TRUE(finished.wait(brivalen::test::waitLimitMs));
    // The worker itself must have ended too: only then has the recognised text had its chance to
    // arrive late.
    ASSERT_TRUE(brivalen::test::waitForIdlePool());

    EXPECT_FALSE(view->transcription()->isTranscribing());
    EXPECT_FALSE(view->transcription()->transcript());
    // With no transcript held, the action has to do nothing; the stored note shows that it did not
    // write.
    view->transcription()->runAction(QStringLiteral("memo.transcript.append"));
    EXPECT_EQ(stored(memo.metadata.id).note, QStringLiteral("note"));
    EXPECT_NE(find<QPlainTextEdit>(*view, QStringLiteral("memo.transcript.preview"))->toPlainText(),
              QStringLiteral("secret"));

    // Unlocked again: nothing of the dropped run comes back.
    lock.unlock();
    authenticator.answer(OwnerAuthenticationResult::Outcome::success);
    ASSERT_FALSE(lock.isLocked());
    EXPECT_FALSE(view->transcription()->transcript());
    EXPECT_EQ(stored(memo.metadata.id).note, QStringLiteral("note"));
}

// A click on the playback bar moves the paused memo to where the pointer is, not one step
// towards it.
TEST_F(MemoDetailViewTest, AClickOnThePlaybackBarSeeksThere)
{
    test::PulseAudioServer server;
    if (!server.start())
        GTEST_SKIP() << "no audio server can run here: " << server.error().toStdString();
    const QString audio = m_root.filePath(QStringLiteral("long.m4a"));
    test::makeTone(audio, 33, 48000, 1, {QStringLiteral("-c:a"), QStringLiteral("aac")});
    MemoMetadata metadata = test::sampleMetadata(utc(2025, 1, 1), 1);
    // The stored length matches the generated tone, 33 seconds, so a place on the bar and a place
    // in the audio agree.
    metadata.durationMs = 33000;
    const Memo memo = m_environment->store().insert(audio, metadata);
    PlaybackController playback(std::make_shared<AudioSessionController>());
    MemoDetailView::Services services;
    services.playback = &playback;
    auto view = open(memo, services);
    // Playing and then pausing loads the memo into the controller and leaves it still, so that any
    // later change of position comes from the click.
    playback.toggle(view->currentMemo());
    ASSERT_TRUE(playback.isPlaying());
    playback.toggle(view->currentMemo());
    ASSERT_FALSE(playback.isPlaying());
    QCoreApplication::processEvents();

    auto *bar = find<QSlider>(*view, QStringLiteral("memo.position"));
    ASSERT_TRUE(bar->isEnabled());
    // The click lands at three quarters of the width, and 0.75 × 33 s is the 24.75 s expected
    // below.
    QTest::mouseClick(bar, Qt::LeftButton, {}, QPoint(bar->width() * 3 / 4, bar->height() / 2));
    // Three quarters of the track, give or take the handle's half width.
    EXPECT_NEAR(playback.position(), 24.75, 1.5);
    // The bar counts in milliseconds and the controller in seconds, hence the division; both must
    // have moved to the same place, not the bar alone.
    EXPECT_NEAR(bar->value() / 1000.0, playback.position(), 0.01);
    playback.stop();
}

} // namespace
} // namespace brivalen
