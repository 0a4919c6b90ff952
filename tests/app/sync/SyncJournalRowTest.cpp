/*
 * Checks the French texts, symbols and layout that a recorded sync run gets in the history list.
 * Most tests fill a SyncJournalEntry by hand and pass it, or one of its parts, to the JournalRow
 * functions, with no controller and no disk. The last one puts two entries through
 * SyncJournalModel and SyncJournalDelegate in a real list view, to see the same texts joined for
 * assistive tools and the rows drawn.
 */
#include "app/sync/SyncJournalRow.h"

#include "tests/app/shell/ShellTestEnvironment.h"

#include <QListView>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using Entry = SyncJournalEntry;
using Failure = SyncJournalEntry::Failure;

class SyncJournalRowTest : public ::testing::Test {
protected:
    void SetUp() override { test::resetShellState(); }
};

// A run of four seconds with no failure, no anomaly and no count set, which reads as a plain
// success. Tests change only the fields they are about.
Entry entry()
{
    Entry result;
    result.id = QUuid::createUuid();
    result.startedAt = QDateTime(QDate(2025, 3, 14), QTime(9, 26), Qt::UTC);
    result.finishedAt = result.startedAt.addSecs(4);
    return result;
}

// The status is the HTTP code attached to the anomaly. Left out, it stays empty and the text shows
// no number.
Entry::Anomaly anomaly(const char *kind, std::optional<qint64> status = std::nullopt)
{
    return {QString::fromUtf8(kind), std::nullopt, status};
}

TEST_F(SyncJournalRowTest, StatusFollowsFailureThenAnomalies)
{
    Entry plain = entry();
    EXPECT_EQ(JournalRow::statusText(plain), QStringLiteral("Réussie"));
    EXPECT_EQ(JournalRow::statusSymbol(plain), QStringLiteral("checkmark.circle"));

    Entry withAnomaly = entry();
    withAnomaly.anomalies = {anomaly("remoteLoss")};
    EXPECT_EQ(JournalRow::statusText(withAnomaly), QStringLiteral("Réussie, avec des anomalies"));
    EXPECT_EQ(JournalRow::statusSymbol(withAnomaly), QStringLiteral("exclamationmark.circle"));

    // A failed run with anomalies reads as a failure and still lists its anomalies.
    Entry failed = withAnomaly;
    // Only the failure is added to a copy that already has an anomaly, so the change of text and
    // symbol shows that the failure takes precedence.
    failed.failure = Failure(Failure::Case::offline);
    EXPECT_EQ(JournalRow::statusText(failed), QStringLiteral("Échec"));
    EXPECT_EQ(JournalRow::statusSymbol(failed), QStringLiteral("xmark.octagon"));
    EXPECT_EQ(JournalRow::anomalyLines(failed),
              QStringList{QStringLiteral("Fichier disparu du serveur, renvoyé")});
}

TEST_F(SyncJournalRowTest, EveryTriggerAndFailureHasItsShortText)
{
    using T = Entry::Trigger;
    const QList<QPair<T, QString>> triggers = {
        {T::manual, QStringLiteral("Demandée")},
        {T::appActive, QStringLiteral("Ouverture")},
        {T::localChange, QStringLiteral("Modification")},
        {T::pairing, QStringLiteral("Appairage")},
        {T::settingsChange, QStringLiteral("Réglage")},
        {T::background, QStringLiteral("Arrière-plan")},
        {T::integrityCheck, QStringLiteral("Contrôle")},
    };
    for (const auto &[trigger, text] : triggers)
        EXPECT_EQ(JournalRow::triggerText(trigger), text);

    using C = Failure::Case;
    // A server status carries its code and is made by its own function, so that 503 can appear in
    // the sentence. The other failures convert straight from their case.
    const QList<QPair<Failure, QString>> failures = {
        {Failure::serverStatus(503), QStringLiteral("Le serveur a répondu 503.")},
        {C::credentialsRevoked, QStringLiteral("Accès refusé : reconnexion nécessaire.")},
        {C::quotaExceeded, QStringLiteral("Espace du Nextcloud plein.")},
        {C::offline, QStringLiteral("Pas de connexion.")},
        {C::serverStoppedAnswering, QStringLiteral("Le serveur a cessé de répondre.")},
        {C::serverNotAnswering, QStringLiteral("Le serveur ne répond pas.")},
        {C::waitingForWiFi, QStringLiteral("En attente du Wi-Fi.")},
        {C::cellularCapReached,
         QStringLiteral("Plafond de données mobiles atteint : en attente du Wi-Fi.")},
        {C::untrustedCertificate, QStringLiteral("Certificat du serveur refusé.")},
        {C::unsupportedServer, QStringLiteral("Serveur non pris en charge.")},
        {C::interrupted, QStringLiteral("Interrompue ; elle reprendra.")},
        {C::other, QStringLiteral("Échec.")},
    };
    for (const auto &[failure, text] : failures)
        EXPECT_EQ(JournalRow::failureText(failure), text);
}

TEST_F(SyncJournalRowTest, CountsNameOnlyWhatMoved)
{
    Entry idle = entry();
    // Removals on the server and the number of requests are not transfers. With 4 and 12 of them
    // and nothing else, the row still says there was nothing to transfer.
    idle.removedFromServer = 4;
    idle.requests = 12;
    EXPECT_EQ(JournalRow::countsText(idle), QStringLiteral("Rien à transférer"));

    Entry some = entry();
    some.uploaded = 3;
    some.pending = 1;
    EXPECT_EQ(JournalRow::countsText(some), QStringLiteral("3 envoyés · 1 en attente"));

    // Audio files sent without their records are said apart, never as memos sent.
    Entry cut = entry();
    cut.uploadedAudioFiles = 5;
    cut.pending = 12;
    EXPECT_EQ(JournalRow::countsText(cut),
              QStringLiteral("5 fichiers audio envoyés · 12 en attente"));
    // One of each checks the singular forms, and that memos sent come before audio files sent when
    // both are present.
    cut.uploaded = 1;
    cut.uploadedAudioFiles = 1;
    EXPECT_EQ(JournalRow::countsText(cut),
              QStringLiteral("1 envoyé · 1 fichier audio envoyé · 12 en attente"));

    Entry all = entry();
    all.uploaded = 1;
    all.downloaded = 2;
    all.merged = 3;
    all.movedToTrash = 4;
    all.pending = 5;
    // Replaces the 1 set above. A count below one is left out altogether, so the text starts with
    // the two received memos instead of showing "-1" or a zero.
    all.uploaded = -1; // never shown below one
    EXPECT_EQ(JournalRow::countsText(all),
              QStringLiteral("2 reçus · 3 fusionnés · 4 mis à la corbeille · 5 en attente"));
}

TEST_F(SyncJournalRowTest, IntegrityAlwaysNamesTheIntactCount)
{
    // All counts are zero. The intact count is still written, in the singular as French does for
    // zero, while the altered, missing and unverifiable counts are left out.
    Entry::Integrity clean;
    EXPECT_EQ(JournalRow::integrityText(clean), QStringLiteral("Intégrité : 0 intact."));
    EXPECT_FALSE(JournalRow::integrityNeedsAttention(clean));

    // In order: 7 intact, two altered names, one missing name, 2 unverifiable. The lists are
    // counted, not quoted, and the single missing file keeps its singular.
    Entry::Integrity damaged{
        7, {QStringLiteral("A"), QStringLiteral("b")}, {QStringLiteral("C")}, 2};
    EXPECT_EQ(JournalRow::integrityText(damaged),
              QStringLiteral("Intégrité : 7 intacts, 2 altérés, 1 manquant, 2 invérifiables."));
    EXPECT_TRUE(JournalRow::integrityNeedsAttention(damaged));
}

TEST_F(SyncJournalRowTest, ACheckThatVerifiedNothingIsNoSuccess)
{
    Entry check = entry();
    check.trigger = Entry::Trigger::integrityCheck;
    // Nothing is damaged or missing, but none of the 7 files could be verified. The run did not
    // fail, yet it must not read as a success, so it gets a status of its own and the warning
    // symbol.
    check.integrity = Entry::Integrity{0, {}, {}, 7};
    EXPECT_EQ(JournalRow::status(check), JournalRow::Status::nothingVerified);
    EXPECT_EQ(JournalRow::statusText(check), QStringLiteral("Rien n'a pu être vérifié"));
    EXPECT_EQ(JournalRow::statusSymbol(check), QStringLiteral("exclamationmark.circle"));
    EXPECT_TRUE(JournalRow::integrityNeedsAttention(*check.integrity));

    // One file verified is a success that names the others.
    check.integrity->intact = 1;
    // With 1 intact and 7 unverifiable the check counts as a success: unverifiable files call for
    // attention only when nothing at all was verified.
    EXPECT_EQ(JournalRow::status(check), JournalRow::Status::success);
    EXPECT_FALSE(JournalRow::integrityNeedsAttention(*check.integrity));
}

TEST_F(SyncJournalRowTest, AnomaliesAreMergedInFirstOrderWithTheirCount)
{
    Entry run = entry();
    // The kinds arrive as loss, refusal, loss, loss. The three losses share one line at the place
    // of the first, with (×3), and the refusal follows with its status and no count because it
    // occurs once.
    run.anomalies = {anomaly("remoteLoss"), anomaly("actionFailed", 412), anomaly("remoteLoss"),
                     anomaly("remoteLoss")};
    EXPECT_EQ(JournalRow::anomalyLines(run),
              (QStringList{QStringLiteral("Fichier disparu du serveur, renvoyé (×3)"),
                           QStringLiteral("Requête refusée (412)")}));

    // None of these carries a status, so "actionFailed" loses the number it had above. The last
    // kind is one the code does not know: it falls back to a general word, so an entry with an
    // unfamiliar kind can still be shown.
    const QList<QPair<const char *, QString>> kinds = {
        {"audioMismatch", QStringLiteral("Audio différent entre l'appareil et le serveur")},
        {"audioUnavailable", QStringLiteral("Audio introuvable, ici comme sur le serveur")},
        {"audioUnreadable", QStringLiteral("Audio illisible sur l'appareil")},
        {"conflictPreserved", QStringLiteral("Conflit : une version conservée à côté")},
        {"checksumMismatch", QStringLiteral("Fichier abîmé écarté")},
        {"actionFailed", QStringLiteral("Requête refusée")},
        {"passLimitReached", QStringLiteral("Synchronisation inachevée")},
        {"vaultKeyMismatch", QStringLiteral("Un autre coffre occupe ce dossier")},
        {"somethingNew", QStringLiteral("Anomalie")},
    };
    for (const auto &[kind, text] : kinds)
        EXPECT_EQ(JournalRow::anomalyText(anomaly(kind)), text) << kind;
}

TEST_F(SyncJournalRowTest, RowsArePaintedAndReadAsOneElement)
{
    Entry failed = entry();
    failed.failure = Failure::serverStatus(500);
    failed.anomalies = {anomaly("remoteLoss"), anomaly("remoteLoss")};
    Entry checked = entry();
    checked.trigger = Entry::Trigger::integrityCheck;
    checked.integrity = Entry::Integrity{3, {}, {}, 0};

    SyncJournalModel model;
    // Row 0 is the failed run and row 1 the integrity check. The checks below rely on that order.
    model.setEntries({failed, checked});
    QListView list;
    list.setModel(&model);
    // A view does not take ownership of its delegate. The list is given as parent so that the
    // delegate is deleted with it.
    list.setItemDelegate(new SyncJournalDelegate(&list));
    list.resize(500, 400);
    list.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&list));

    // The whole row is read out as one string: status first, then the failure and the merged
    // anomalies, so a screen reader needs no separate elements.
    const QString read = model.data(model.index(0), Qt::AccessibleTextRole).toString();
    EXPECT_TRUE(read.startsWith(QStringLiteral("Échec, ")));
    EXPECT_TRUE(read.contains(QStringLiteral("Le serveur a répondu 500.")));
    EXPECT_TRUE(read.contains(QStringLiteral("Fichier disparu du serveur, renvoyé (×2)")));
    EXPECT_TRUE(model.data(model.index(1), Qt::AccessibleTextRole)
                    .toString()
                    .contains(QStringLiteral("Intégrité : 3 intacts.")));
    // A failed row with its failure and an anomaly line is taller than a plain one.
    EXPECT_GT(list.visualRect(model.index(0)).height(), list.visualRect(model.index(1)).height());
    // Grabbing the list forces the delegate to paint both rows, which runs the drawing code even
    // where no window system repaints.
    EXPECT_FALSE(list.grab().isNull());
}

} // namespace
} // namespace brivalen
