/*
 * Each test writes memos, entries or an account to a vault in a temporary folder, starts the sync
 * controller, opens the overview and reads its labels by object name. The view is built over the
 * running controller, so startController() has to come before open(). The figures arrive through a
 * signal, which open() waits for when they are not there yet; a test that changes the vault later
 * waits for that signal itself. Checks compare displayed text, in French except where a test sets
 * the language, and sometimes the raw figures behind it.
 */
#include "app/sync/VaultOverviewView.h"
#include "tests/support/TestWait.h"

#include "app/kit/FormattedByteCount.h"
#include "app/services/AppLanguageState.h"
#include "core/journal/JournalEntryStore.h"
#include "tests/app/sync/SyncViewFixture.h"
#include "tests/core/vault/VaultFixtures.h"
#include "tests/support/ChildTest.h"
#include "tests/support/TestFiles.h"

#include <QDesktopServices>
#include <QDirIterator>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>

namespace brivalen {
namespace {

// Stands in for the desktop's file manager.
class FolderOpener : public QObject {
    Q_OBJECT
public:
    QList<QUrl> opened;
public Q_SLOTS:
    // Has to stay a slot: QDesktopServices finds it at run time through the name given to
    // setUrlHandler, not through a function pointer.
    void open(const QUrl &url) { opened.append(url); }
};

class VaultOverviewViewTest : public test::SyncViewFixture {
protected:
    // Writes one entry through the real store. Without a kind the entry carries no document at
    // all, which the overview counts as a journal entry. A trashed entry is created live first,
    // then moved to the trash with a date one day after its creation, and the file returned is the
    // one the trashing gives back.
    JournalEntryFile addEntry(std::optional<JournalDocument::Kind> kind, const QString &text,
                              bool trashed = false, std::optional<double> audioSeconds = {})
    {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC);
        fields.text = text;
        if (kind)
            fields.document = JournalDocument{*kind, {}, std::nullopt};
        // The sound is 12 bytes of header and 88 of filler, 100 in all, a number the byte count of
        // the journal figures relies on. The explicit length keeps the leading zero bytes, where a
        // plain C string would end at once. The literal is split because the "f" that follows
        // would otherwise be read as part of the hexadecimal escape.
        if (audioSeconds)
            fields.audio = JournalAudio{QByteArray("\0\0\0\x14"
                                                   "ftypM4A ",
                                                   12) +
                                            QByteArray(88, 'a'),
                                        *audioSeconds};
        const JournalEntryStore store = m_environment->journalStore();
        const JournalEntryFile file = store.createEntry(fields);
        return trashed ? store.trashEntry(file, fields.createdAt.addDays(1)) : file;
    }

    // Needs startController() first, since it dereferences m_sync. A second call builds the new
    // view before the former one is destroyed. Failures are reported with EXPECT because ASSERT
    // cannot be used in a function that returns a value.
    VaultOverviewView &open()
    {
        m_view = std::make_unique<VaultOverviewView>(*m_environment, *m_sync);
        m_view->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(m_view.get()));
        // Waiting for the window runs the event loop, so the figures may have come already;
        // waiting then for a signal that has passed would run into the time limit.
        if (!m_view->figures()) {
            QSignalSpy ready(m_view.get(), &VaultOverviewView::figuresChanged);
            EXPECT_TRUE(ready.wait(brivalen::test::waitLimitMs));
        }
        return *m_view;
    }

    // Gives the text of the label with this object name, or "<absent>" when there is none, so that
    // a missing row can be compared like any other value. Deferred deletions are carried out
    // first, otherwise findChild could return a label of the form that was just replaced.
    QString value(const char *name)
    {
        // A redrawn form leaves its former one until the event loop deletes it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        auto *label = m_view->findChild<QLabel *>(QString::fromUtf8(name));
        return label ? label->text() : QStringLiteral("<absent>");
    }

    // The view goes before the controller it was built over, which the fixture's destructor resets
    // later.
    void TearDown() override { m_view.reset(); }

    std::unique_ptr<VaultOverviewView> m_view;
};

TEST_F(VaultOverviewViewTest, SavedViewsCountAsThePagesTheSidebarLists)
{
    addEntry(JournalDocument::Kind::page, QStringLiteral("page"));
    addEntry(JournalDocument::Kind::journal, QStringLiteral("entrée"));
    const JournalEntryStore store = m_environment->journalStore();
    // Two live views and a trashed one: with the plain page, the pages row shows 1 + 2 = 3, and
    // the trash row shows 1. They are created here directly because addEntry cannot set the
    // knowledge that makes a page a saved view.
    for (const bool trashed : {false, false, true}) {
        JournalEntry::Fields fields;
        fields.id = QUuid::createUuid();
        fields.createdAt = QDateTime(QDate(2025, 3, 2), QTime(8, 0), Qt::UTC);
        fields.text = QStringLiteral("Vue enregistrée");
        fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
        JournalKnowledge knowledge;
        knowledge.savedView = JournalSavedView{};
        fields.knowledge = knowledge;
        const JournalEntryFile file = store.createEntry(fields);
        if (trashed)
            store.trashEntry(file, fields.createdAt.addDays(1));
    }
    startController();
    open();
    EXPECT_EQ(value("vault.overview.entries"), QStringLiteral("1"));
    EXPECT_EQ(value("vault.overview.pages"), QStringLiteral("3"));
    EXPECT_EQ(value("vault.overview.trash"), QStringLiteral("1"));
}

TEST_F(VaultOverviewViewTest, AnEmptyVaultWithoutAccount)
{
    startController();
    open();
    // Counts of nothing read "0", while rows that would have nothing to tell are left out and the
    // trash says that it is empty in words.
    EXPECT_EQ(value("vault.overview.memos"), QStringLiteral("0"));
    EXPECT_EQ(value("vault.overview.entries"), QStringLiteral("0"));
    EXPECT_EQ(value("vault.overview.pages"), QStringLiteral("0"));
    EXPECT_EQ(value("vault.overview.firstMemo"), QStringLiteral("<absent>"));
    EXPECT_EQ(value("vault.overview.unreadable"), QStringLiteral("<absent>"));
    EXPECT_EQ(value("vault.overview.trash"), QStringLiteral("Vide"));
    EXPECT_EQ(value("vault.overview.pending"), QStringLiteral("<absent>"));
    EXPECT_EQ(value("vault.overview.noAccount"),
              QStringLiteral("Aucun Nextcloud n'est connecté : les souvenirs ne sont que sur cet "
                             "appareil."));
}

TEST_F(VaultOverviewViewTest, JournalFiguresCountLiveEntriesPagesAndTheTrash)
{
    // 1.9999 seconds become 1999 ms: the duration is cut down to the millisecond, not rounded up
    // to 2000.
    addEntry(JournalDocument::Kind::journal, QStringLiteral("abc"), false, 1.9999);
    addEntry(std::nullopt, QStringLiteral("été"));
    addEntry(JournalDocument::Kind::page, QStringLiteral("page"));
    addEntry(JournalDocument::Kind::page, QStringLiteral("jetée"), true);
    addEntry(JournalDocument::Kind::folder, QStringLiteral("Dossier"));
    addEntry(JournalDocument::Kind::folder, QStringLiteral("Vieux"), true);
    startController();
    open();
    const VaultOverviewFigures &figures = *m_view->figures();
    EXPECT_EQ(figures.journalCount, 2);
    EXPECT_EQ(figures.pageCount, 1);
    EXPECT_EQ(figures.journalTrashCount, 1);
    EXPECT_EQ(figures.journalAudioDuration, 1999);
    // Text in UTF-8 bytes plus the audio: "abc" 3 + 100, "été" 5, "page" 4.
    EXPECT_EQ(figures.journalBytes, 112);
    // The trashed page counts in the trash only; folders count nowhere.
    EXPECT_EQ(value("vault.overview.entries"), QStringLiteral("2"));
    EXPECT_EQ(value("vault.overview.pages"), QStringLiteral("1"));
    EXPECT_EQ(value("vault.overview.trash"), QStringLiteral("1"));
    // Compared with the view's own formatting, so this test depends on the number of milliseconds
    // and not on how a duration is worded.
    EXPECT_EQ(value("vault.overview.duration"), VaultOverviewView::durationText(1999));
    // No voice memo beside a dictated entry: the duration says it counts every recording.
    EXPECT_EQ(value("vault.overview.memos"), QStringLiteral("0"));
    // The row titles are looked for among the texts of all labels, since value() finds a label by
    // name only.
    QStringList titles;
    for (const QLabel *label : m_view->findChildren<QLabel *>())
        titles.append(label->text());
    EXPECT_TRUE(titles.contains(QStringLiteral("Durée des enregistrements")));
    EXPECT_FALSE(titles.contains(QStringLiteral("Durée totale")));
}

TEST_F(VaultOverviewViewTest, TheVolumeIsWhatTheVaultTakesWithItsAttachmentsAndRevisions)
{
    // A page with a 3.5 MB attachment, written twice, and a trashed entry.
    JournalEntry::Fields fields;
    fields.id = QUuid::createUuid();
    fields.createdAt = QDateTime(QDate(2025, 3, 1), QTime(8, 0), Qt::UTC);
    fields.text = QStringLiteral("# Travaux cuisine");
    fields.document = JournalDocument{JournalDocument::Kind::page, {}, std::nullopt};
    QByteArray plan = QByteArrayLiteral("%PDF-1.4\n");
    // Stops at the first size that reaches 3,500,000 bytes, so the attachment may be a few bytes
    // longer; later checks use plan.size() for that reason.
    for (int i = 0; plan.size() < 3'500'000; ++i)
        plan += QByteArray::number(i * 7919) + ' ';
    fields.attachments =
        QList<JournalAttachment>{{QUuid::createUuid(), QStringLiteral("plan.pdf"), plan}};
    const JournalEntryStore store = m_environment->journalStore();
    const JournalEntryFile first = store.createEntry(fields);
    // The copy keeps the attachment with its identifier, so the second revision changes the text
    // alone.
    JournalEntryContent edited = fields;
    edited.text = QStringLiteral("# Travaux cuisine et salon");
    store.updateEntry(first, edited, fields.createdAt.addDays(1));
    addEntry(JournalDocument::Kind::journal, QStringLiteral("jetée"), true);

    // Adds up the files under the vault's root independently of the view, hidden ones included and
    // links left out. It is done before the controller starts, so the equality below also requires
    // that the total has not changed by the time the view measures it.
    qint64 onDisk = 0;
    QDirIterator files(m_environment->layout().root(),
                       QDir::Files | QDir::Hidden | QDir::System | QDir::NoSymLinks,
                       QDirIterator::Subdirectories);
    while (files.hasNext()) {
        files.next();
        onDisk += files.fileInfo().size();
    }
    // Makes sure the walk really met the attachment; a total that missed it would make the
    // comparison below meaningless.
    ASSERT_GT(onDisk, plan.size());

    startController();
    open();
    EXPECT_EQ(m_view->figures()->vaultBytes, onDisk);
    EXPECT_EQ(value("vault.overview.volume"), formattedByteCount(onDisk));
    EXPECT_GE(m_view->figures()->journalBytes, plan.size());
}

TEST_F(VaultOverviewViewTest, AnUnreadableRevisionMakesTheJournalUnavailable)
{
    addEntry(JournalDocument::Kind::journal, QStringLiteral("lisible"));
    const JournalEntryFile damaged = addEntry(JournalDocument::Kind::page, QStringLiteral("abîmé"));
    const QString path = m_environment->journalStore().fileURL(damaged);
    // The file is made writable for its owner before it is overwritten, as a revision left
    // read-only would refuse the new content.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    test::writeFile(path, QByteArray("pas une révision"));
    startController();
    open();
    // One damaged file out of two removes the whole count: the view does not show 1 for the entry
    // that can still be read.
    EXPECT_FALSE(m_view->figures()->journalCount.has_value());
    EXPECT_EQ(value("vault.overview.entries"), QStringLiteral("Non disponible"));
    const QString dash(QChar(0x2014));
    EXPECT_EQ(value("vault.overview.pages"), dash);
    EXPECT_EQ(value("vault.overview.duration"), dash);
    EXPECT_EQ(value("vault.overview.volume"), dash);
    // Memos and trash keep their own values even though the journal's rows have none.
    EXPECT_EQ(value("vault.overview.memos"), QStringLiteral("0"));
    EXPECT_EQ(value("vault.overview.trash"), QStringLiteral("Vide"));
}

TEST_F(VaultOverviewViewTest, WithAnAccountTheBackupRowsShow)
{
    storeAccount(sampleAccount());
    startController();
    open();
    // Zero is displayed here, whereas without an account the same row is absent. The sample
    // account has no date of success, hence "Jamais".
    EXPECT_EQ(value("vault.overview.pending"), QStringLiteral("0"));
    EXPECT_EQ(value("vault.overview.lastSync"), QStringLiteral("Jamais"));
    EXPECT_EQ(value("vault.overview.lastCheck"), QStringLiteral("Jamais"));
    EXPECT_EQ(value("vault.overview.noAccount"), QStringLiteral("<absent>"));
}

TEST_F(VaultOverviewViewTest, TheLastIntegrityCheckShowsWhatItFound)
{
    NextcloudAccount account = sampleAccount();
    account.lastSuccessAt = QDateTime::currentDateTimeUtc().addDays(-1);
    storeAccount(account);
    // The server gives no checksum: nothing can be verified.
    m_script->verifyIntegrity = [](bool) {
        SyncIntegrityReport report;
        // Two memos and five journal entries give the 7 of the expected text. The second
        // identifier is dated five seconds earlier so that the two differ.
        report.unverifiable = {MemoID(QDateTime::currentDateTimeUtc()),
                               MemoID(QDateTime::currentDateTimeUtc().addSecs(-5))};
        report.journalUnverifiable = 5;
        return report;
    };
    startController();
    open();
    // The account already has a successful run from the day before, and that does not count as a
    // check.
    EXPECT_EQ(value("vault.overview.lastCheck"), QStringLiteral("Jamais"));
    EXPECT_EQ(value("vault.overview.checkFinding"), QStringLiteral("<absent>"));
    bool done = false;
    m_sync->checkIntegrity(false, SyncJournalEntry::Trigger::integrityCheck, [&] { done = true; });
    ASSERT_TRUE(brivalen::test::waitFor([&] { return done; }));
    const QString found = QStringLiteral("Rien n'a pu être vérifié (7 invérifiables)");
    EXPECT_NE(value("vault.overview.lastCheck"), QStringLiteral("Jamais"));
    EXPECT_EQ(value("vault.overview.checkFinding"), found);
    // A check that verified nothing is not the stamp of a verified vault...
    EXPECT_FALSE(m_sync->account()->lastIntegrityCheckAt);

    // ...yet after a restart the history still tells what the last check found.
    m_view.reset();
    m_sync.reset();
    startController();
    open();
    EXPECT_NE(value("vault.overview.lastCheck"), QStringLiteral("Jamais"));
    EXPECT_EQ(value("vault.overview.checkFinding"), found);
}

TEST_F(VaultOverviewViewTest, ARunThatChangedTheVaultRefreshesTheFigures)
{
    storeAccount(sampleAccount());
    startController();
    open();
    EXPECT_EQ(value("vault.overview.entries"), QStringLiteral("0"));
    // What a run brought in shows once the run is applied.
    m_script->sync = [this](const auto &) {
        addEntry(JournalDocument::Kind::journal, QStringLiteral("reçue"));
        SyncOutcome outcome;
        outcome.downloadedJournalEntries = 1;
        return outcome;
    };
    // Set up before the run starts, so a refresh cannot pass unnoticed.
    QSignalSpy refreshed(m_view.get(), &VaultOverviewView::figuresChanged);
    m_sync->sync(SyncJournalEntry::Trigger::manual);
    ASSERT_TRUE(refreshed.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(value("vault.overview.entries"), QStringLiteral("1"));
    // The figures may be refreshed before the controller has finished, and the script captures
    // this test, so the run has to end before the test does.
    waitIdle();
}

TEST_F(VaultOverviewViewTest, TheFolderButtonOpensTheVaultRoot)
{
    startController();
    open();
    FolderOpener opener;
    QDesktopServices::setUrlHandler(QStringLiteral("file"), &opener, "open");
    QTest::mouseClick(m_view->findChild<QPushButton *>(QStringLiteral("vault.overview.openFolder")),
                      Qt::LeftButton);
    // The handler is registered for the whole process and points to a local object, so it is
    // removed before that object goes out of scope.
    QDesktopServices::unsetUrlHandler(QStringLiteral("file"));
    // Stops the test here if nothing was opened, since first() must not be called on an empty
    // list.
    ASSERT_EQ(opener.opened.size(), 1);
    EXPECT_EQ(opener.opened.first().toLocalFile(), m_environment->layout().root());
}

// The first memo's date, the duration's units and the volume's unit are written in the
// application's language, whatever the system's own: here, and again on a system whose own
// language is English, in a process of its own (the system's language is read once, when a
// process starts).
TEST_F(VaultOverviewViewTest, DatesAndUnitsAreInTheApplicationsLanguage)
{
    // The process without a role launches the child, then goes on to run the same checks under its
    // own system language. The role passed along keeps the child from launching another.
    if (test::childTestRole().isEmpty()) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        // LC_ALL takes precedence over the other LC_ variables, and those over LANG; setting them
        // all leaves no trace of the developer's own. LANGUAGE is removed below because it could
        // still name another preference.
        for (const char *name : {"LC_ALL", "LC_TIME", "LC_MESSAGES", "LANG"})
            environment.insert(QString::fromLatin1(name), QStringLiteral("en_US.UTF-8"));
        environment.remove(QStringLiteral("LANGUAGE"));
        test::runCurrentTestInChild(environment, QStringLiteral("en_US.UTF-8"));
    }
    const QDateTime created(QDate(2026, 12, 10), QTime(9, 0), Qt::UTC);
    const QString audio = m_root.filePath(QStringLiteral("memo.m4a"));
    test::writeFile(audio, QByteArray(1234, 'a'));
    // A memo of an hour and five minutes.
    MemoMetadata metadata = test::sampleMetadata(created);
    // 3,600,000 + 300,000 + 10,000 ms: the ten seconds on top are not expected in the display.
    metadata.durationMs = 3'910'000;
    m_environment->store().insert(audio, metadata);
    startController();
    struct Case {
        QString language;
        QLocale locale;
        QString hours;
        QStringList units;
    };
    // The vault's exact size is not fixed, so any unit of the language is accepted. The two lists
    // share no unit, so a volume written in the wrong language fails.
    const Case cases[] = {
        {QStringLiteral("fr"),
         QLocale(QLocale::French, QLocale::France),
         QStringLiteral("h"),
         {QStringLiteral("octets"), QStringLiteral("ko"), QStringLiteral("Mo")}},
        {QStringLiteral("en"),
         QLocale(QLocale::English, QLocale::UnitedStates),
         QStringLiteral("hr"),
         {QStringLiteral("bytes"), QStringLiteral("kB"), QStringLiteral("MB")}},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.language.toStdString());
        AppLanguageState::shared().setLanguage(test.language);
        open();
        // The expected date goes through local time as well: at UTC-10, 09:00 UTC on 10 December
        // is still 9 December.
        EXPECT_EQ(value("vault.overview.firstMemo"),
                  test.locale.toString(created.toLocalTime().date(), QLocale::LongFormat));
        const QString duration = value("vault.overview.duration");
        // Word boundaries keep "h" from matching inside "hr", which would let the English text
        // pass for French.
        EXPECT_TRUE(
            duration.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(test.hours))))
            << duration.toStdString();
        const QString volume = value("vault.overview.volume");
        // Takes the last run of letters, such as "ko" at the end of "1,2 ko". Without a match the
        // capture is empty and the check fails.
        const QString unit =
            QRegularExpression(QStringLiteral("(\\p{L}+)$")).match(volume).captured(1);
        EXPECT_TRUE(test.units.contains(unit)) << volume.toStdString();
    }
    // The language state is shared by the process and outlives this test, so it must not keep the
    // last language of the loop.
    AppLanguageState::shared().setLanguage(QString());
}

TEST_F(VaultOverviewViewTest, DurationsKeepTwoUnitsWithoutZeros)
{
    // One hour, five minutes and ten seconds: hours and minutes only.
    const QString longer = VaultOverviewView::durationText(3'910'000);
    EXPECT_TRUE(longer.contains(QLatin1Char('1')) && longer.contains(QLatin1Char('5')));
    EXPECT_FALSE(longer.contains(QStringLiteral("10")));
    // Zero minutes are left out between hours and seconds.
    EXPECT_EQ(VaultOverviewView::durationText(3'607'000).count(QLatin1Char('0')), 0);
    // Leaving out zeros must not go as far as an empty text for a duration of nothing.
    EXPECT_FALSE(VaultOverviewView::durationText(0).isEmpty());
    // Partial seconds are dropped: 1999 ms reads as one second, not two.
    EXPECT_EQ(VaultOverviewView::durationText(1999), VaultOverviewView::durationText(1000));
}

} // namespace
} // namespace brivalen

#include "VaultOverviewViewTest.moc"
