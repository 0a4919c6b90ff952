#include "core/journal/JournalEntryError.h"
#include "core/net/HTTPTransportError.h"
#include "tests/platform/sync/JournalSyncFixture.h"

#include <functional>

namespace brivalen::test {
namespace {

// Two devices, one emulated server: entries with media go from A to B, then A adds an entry,
// purges another and a memo, and B receives all of it. Each step is one run of one device.
class JournalScenario {
public:
    Device first{"device-A"};
    Device second{"device-B"};

    explicit JournalScenario(bool withMemos = true)
        : m_withMemos(withMemos)
    {
        QDir().mkpath(first.layout().root());
        QDir().mkpath(second.layout().root());
        if (withMemos) {
            m_memo = first.addMemo(1);
            first.addMemo(2);
        }
        JournalEntry::Fields photo = fields("Photo");
        photo.photo = jpeg(3000);
        photo.document = JournalDocument{JournalDocument::Kind::journal, {}, {}};
        store(first).createEntry(photo);
        m_purged = store(first).createEntry(fields("À purger"));
    }

    static JournalEntryStore store(const Device &device)
    {
        return JournalEntryStore(device.layout(), std::make_shared<Sha256ChecksumProvider>());
    }

    static constexpr int stepCount = 4;
    // The device of a step, and what changes on it before its run.
    const Device &prepare(int step)
    {
        if (step == 2 && !m_changed) {
            m_changed = true;
            JournalEntry::Fields other = fields("Nouvelle");
            other.photo = jpeg(2000, 'y');
            store(first).createEntry(other);
            const QDateTime now = QDateTime::currentDateTimeUtc();
            store(first).trashEntry(m_purged, now);
            QList<MemoID> memos;
            if (m_withMemos) {
                first.store().trash(m_memo, now);
                memos.append(m_memo.metadata.id);
            }
            store(first).purgeTrash(memos);
            first.store().purgeTrash(now.addDays(1));
        }
        return step % 2 == 0 ? first : second;
    }

    // Every side holds the same journal and memos, and no record names a file the server
    // lacks or holds in another form.
    void expectSettled(const QString &remote, const QString &label) const
    {
        const auto entries = tree(first.layout().root() + "/entries");
        EXPECT_EQ(entries.size(), 5) << label.toStdString(); // 2 revisions, 2 payloads, 1 record
        EXPECT_EQ(tree(second.layout().root() + "/entries"), entries) << label.toStdString();
        EXPECT_EQ(tree(remote + "/entries"), entries) << label.toStdString();
        const auto memos = tree(first.layout().root() + "/memos");
        EXPECT_EQ(memos.size(), m_withMemos ? 2 : 0) << label.toStdString();
        EXPECT_EQ(tree(second.layout().root() + "/memos"), memos) << label.toStdString();
        EXPECT_EQ(tree(remote + "/memos"), memos) << label.toStdString();
        // A record names a copy that is on the server as it is here; the records of purged
        // revisions, gone from both sides, are the only others.
        for (const Device *device : {&first, &second}) {
            const VaultSyncState state = *device->stateStore().load();
            for (auto it = state.journalEntries.cbegin(); it != state.journalEntries.cend(); ++it) {
                const QString local = device->layout().root() + "/entries/" + it.key();
                const QString copy = remote + "/entries/" + it.key();
                if (QFileInfo::exists(local))
                    EXPECT_EQ(readFile(copy), readFile(local))
                        << label.toStdString() << " " << it.key().toStdString();
                else
                    EXPECT_FALSE(QFileInfo::exists(copy))
                        << label.toStdString() << " " << it.key().toStdString();
            }
        }
    }

private:
    bool m_withMemos;
    Memo m_memo;
    JournalEntryFile m_purged;
    bool m_changed = false;
};

class JournalSyncFaultsTest : public JournalSyncFixture {
protected:
    // Runs the scenario step by step; a step whose run throws is handed to the check and run
    // again. Answers whether any run threw.
    bool play(JournalScenario &scenario, const QString &root,
              const std::function<void(const std::exception &)> &check = {})
    {
        bool failed = false;
        for (int step = 0; step < JournalScenario::stepCount; ++step) {
            const Device &device = scenario.prepare(step);
            try {
                sync(device, root);
            } catch (const std::exception &error) {
                failed = true;
                if (check)
                    check(error);
                const SyncOutcome again = sync(device, root);
                EXPECT_TRUE(again.hasNoAnomalies())
                    << root.toStdString() << ": " << anomalyTexts(again).join(", ").toStdString();
            }
        }
        return failed;
    }
};

// Every request of the journal passes refused in turn, with the status rule's three cases: the
// run ends with the step's own error, and the next run completes the scenario.
TEST_P(JournalSyncFaultsTest, EachRefusedRequestEndsTheRunWithItsStep)
{
    const struct {
        const char *method;
        const char *path;
        int skip;
        const char *label;
    } rows[] = {
        {"PROPFIND", "/entries/.purged", 0, "consultation des suppressions du journal"},
        {"PROPFIND", "/entries", 1, "consultation du journal"},
        {"MKCOL", "/entries/.media", 0, "création du dossier des médias"},
        {"PUT", "/entries/.media", 0, "envoi du média du journal"},
        {"MKCOL", "/entries/journal", 0, "création du journal"},
        {"PUT", "/entries/journal", 0, "envoi du journal"},
        {"GET", "/entries/journal", 0, "vérification du journal"},
        {"GET", "/entries/journal", 1, "réception du journal"},
        {"GET", "/entries/.media", 1, "réception du média du journal"},
        {"MKCOL", "/entries/.purged", 0, "création du registre des suppressions"},
        {"PUT", "/entries/.purged", 0, "envoi des suppressions du journal"},
        {"GET", "/entries/.purged", 0, "vérification des suppressions du journal"},
        {"DELETE", "/entries", 0, "suppression définitive du journal"},
        {"PROPFIND", "/.trash", 0, "consultation des souvenirs supprimés"},
        {"DELETE", "/memos", 0, "suppression définitive du souvenir vocal"},
    };
    const qint64 statuses[] = {500, 403, 507};
    int number = 0;
    for (const auto &row : rows) {
        const qint64 status = statuses[number % 3];
        const QString root = remoteRoot() + QStringLiteral("-%1").arg(++number);
        const QString label = QString::fromUtf8(row.label);
        control("reset", {});
        fault({{"method", row.method},
               {"path", root + row.path},
               {"status", status},
               {"skip", row.skip}});
        JournalScenario scenario;
        const bool failed = play(scenario, root, [&](const std::exception &error) {
            const auto *sync = dynamic_cast<const SyncError *>(&error);
            ASSERT_NE(sync, nullptr) << label.toStdString() << ": " << error.what();
            EXPECT_EQ(*sync, SyncError::forStatus(status, label)) << label.toStdString();
        });
        EXPECT_TRUE(failed) << label.toStdString();
        scenario.expectSettled(emulatedFolder() + QStringLiteral("-%1").arg(number), label);
    }
}

// A connection lost in the middle of each upload and of each download of the journal passes
// in turn: the run of that step ends with the lost connection, the saved state stays true, and
// once the runs complete every side holds the same files, none lost and none twice.
TEST_P(JournalSyncFaultsTest, ConnectionLostMidTransferLosesNothing)
{
    // The journal's uploads and downloads of the whole scenario, run once without a fault.
    const QString clean = remoteRoot() + QStringLiteral("-clean");
    control("reset", {});
    {
        JournalScenario scenario(false);
        EXPECT_FALSE(play(scenario, clean));
        scenario.expectSettled(server().emulatorFolder() + clean, QStringLiteral("clean"));
    }
    const auto transfers = [&](const QString &method, const QString &root) {
        QList<QJsonObject> found;
        for (const QJsonObject &request : requestsOf(method)) {
            if (request["path"].toString().startsWith(root + QStringLiteral("/entries/")))
                found.append(request);
        }
        return found;
    };
    const qsizetype uploads = transfers("PUT", clean).size();
    const qsizetype downloads = transfers("GET", clean).size();
    EXPECT_GE(uploads, 6);
    EXPECT_GE(downloads, 3);

    for (const char *method : {"PUT", "GET"}) {
        const QString kind = QString(method) == "PUT" ? "resetAfter" : "cutBodyAfter";
        const qsizetype count = QString(method) == "PUT" ? uploads : downloads;
        for (int failing = 1; failing <= count; ++failing) {
            const QString root = remoteRoot() + QStringLiteral("-%1-%2").arg(method).arg(failing);
            const QString label = QStringLiteral("%1 %2").arg(method).arg(failing);
            control("reset", {});
            fault({{"method", method},
                   {"path", root + "/entries"},
                   {kind, 10},
                   {"skip", failing - 1}});
            JournalScenario scenario(false);
            QList<HTTPTransportError::Kind> losses;
            const bool failed = play(scenario, root, [&](const std::exception &error) {
                const auto *transport = dynamic_cast<const HTTPTransportError *>(&error);
                ASSERT_NE(transport, nullptr) << label.toStdString() << ": " << error.what();
                losses.append(transport->kind());
            });
            // The transfer that lost its connection is the one of the row. Either its run, only
            // that one, ended with the loss (an upload cut off mid-body cannot be rewound for a
            // retry: the transport reports that rather than the lost connection itself), or the
            // client sent the request again at once on a fresh connection, as curl does when a
            // reused connection dies before any reply, and the run went on.
            const QList<QJsonObject> sent = transfers(method, root);
            ASSERT_GE(sent.size(), failing) << label.toStdString();
            EXPECT_TRUE(sent[failing - 1]["fault"].toBool()) << label.toStdString();
            const QString lost = sent[failing - 1]["path"].toString();
            const bool resent = !failed && sent.size() > failing &&
                                sent[failing]["path"].toString() == lost &&
                                !sent[failing]["fault"].toBool();
            EXPECT_TRUE(failed || resent)
                << label.toStdString() << ": " << lost.toStdString()
                << " lost its connection, and the run neither said so nor sent it again";
            EXPECT_EQ(losses.size(), failed ? 1 : 0) << label.toStdString();
            for (const HTTPTransportError::Kind loss : losses)
                EXPECT_TRUE(loss == HTTPTransportError::Kind::networkConnectionLost ||
                            loss == HTTPTransportError::Kind::other)
                    << label.toStdString();
            scenario.expectSettled(server().emulatorFolder() + root, label);
        }
    }
}

// A write refused for its precondition is left for the next run, without an anomaly and
// without a record.
TEST_P(JournalSyncFaultsTest, RefusedPreconditionLeavesThePathForTheNextRun)
{
    control("reset", {});
    fault({{"method", "PUT"}, {"path", remoteRoot() + "/entries/journal"}, {"status", 412}});
    JournalScenario scenario;
    const SyncOutcome refused = sync(scenario.first);
    EXPECT_TRUE(refused.hasNoAnomalies());
    EXPECT_EQ(refused.uploadedJournalEntries, 1);
    EXPECT_EQ(scenario.first.stateStore().load()->journalEntries.size(), 2);
    const SyncOutcome next = sync(scenario.first);
    EXPECT_EQ(next.uploadedJournalEntries, 1);
    EXPECT_EQ(scenario.first.stateStore().load()->journalEntries.size(), 3);
}

// A server that gives no ETag at all: nothing can be found in step, so copies are fetched and
// confirmed again on every run, but nothing is sent twice and both devices meet.
TEST_P(JournalSyncFaultsTest, MissingETagsStillConverge)
{
    control("reset", {});
    control("etags", {{"mode", "missing"}});
    JournalScenario scenario;
    for (int step = 0; step < JournalScenario::stepCount; ++step) {
        const SyncOutcome outcome = sync(scenario.prepare(step));
        // Memo edits cannot be written without an ETag and say so; the journal has nothing to
        // say.
        for (const QString &text : anomalyTexts(outcome))
            EXPECT_TRUE(
                text.startsWith("écriture refusée par le serveur : " + remoteRoot() + "/memos/"))
                << text.toStdString();
    }
    const SyncOutcome again = sync(scenario.first);
    EXPECT_EQ(again.uploadedJournalEntries + again.downloadedJournalEntries, 0);
    EXPECT_EQ(scenario.first.stateStore().load()->journalEntries.value(
                  scenario.first.stateStore().load()->journalEntries.firstKey()),
              "");
    scenario.expectSettled(emulatedFolder(), "missing");
    control("reset", {});
}

INSTANTIATE_TEST_SUITE_P(Emulated, JournalSyncFaultsTest, ::testing::Values("emulated"));

} // namespace
} // namespace brivalen::test
