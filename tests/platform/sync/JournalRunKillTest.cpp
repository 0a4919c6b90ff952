// Runs killed at random points: a child process runs device B's real sync and dies by SIGKILL at
// a chosen file-system step; the next run leaves no partial file behind anywhere in the vault and
// ends with both devices equal.
#include "core/foundation/FaultInjectingFileSystem.h"
#include "tests/platform/sync/JournalSyncFixture.h"

#include <QCoreApplication>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRegularExpression>

#include <csignal>
#include <unistd.h>

namespace brivalen::test {
namespace {

const char *const childVariable = "BRIVALEN_KILLED_RUN";

// The name an interrupted atomic write or download leaves: "." + name + "." + 8 hex + ".tmp",
// or a partial download beside a scratch file.
QStringList leftoversBelow(const QString &folder)
{
    static const QRegularExpression pattern(
        QStringLiteral("^\\..+\\.(?:[0-9a-f]{8}\\.tmp|download-[A-Za-z0-9]{6})$"));
    QStringList found;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (pattern.match(it.fileName()).hasMatch())
            found.append(path.mid(folder.size()));
    }
    return found;
}

class JournalRunKillTest : public SyncServerFixture {
protected:
    QString url() { return server().emulatorURL(); }

    SyncOutcome run(const JournalDevice &device,
                    const std::optional<SyncVaultConflict> &accepting = std::nullopt)
    {
        return device.journalEngine(url(), server(), remoteRoot())->sync(accepting);
    }

    // B's run in a child process that kills itself at the given step: the number of the
    // file-system call, 0 for the first hidden temporary file written into "Médias", -2 for the
    // first written into the journal's own media folder, or -1 for none. The number of calls a
    // whole run made comes back when it is not killed.
    std::optional<int> killedRun(const JournalDevice &device, int killAt)
    {
        const QString config = device.syncFolder() + "/../kill.json";
        QJsonObject values{{"vault", device.layout().root()},
                           {"sync", device.syncFolder()},
                           {"url", url()},
                           {"user", server().user()},
                           {"password", server().password()},
                           {"ca", server().rootCertificate()},
                           {"root", remoteRoot()},
                           {"killAt", killAt}};
        writeFile(config, QJsonDocument(values).toJson());
        QProcess child;
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert(childVariable, config);
        child.setProcessEnvironment(environment);
        child.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        child.start(QCoreApplication::applicationFilePath(),
                    {"--gtest_filter=JournalRunKillChild.DISABLED_RunsUntilKilled",
                     "--gtest_also_run_disabled_tests"});
        EXPECT_TRUE(child.waitForFinished(180000));
        if (child.exitStatus() == QProcess::CrashExit) {
            EXPECT_NE(killAt, -1) << "the child died by itself";
            return std::nullopt;
        }
        EXPECT_EQ(child.exitCode(), 0) << child.readAllStandardOutput().toStdString();
        const QByteArray calls = readFile(config + ".calls");
        return calls.toInt();
    }
};

TEST_F(JournalRunKillTest, AKilledRunLeavesNoPartialFileBehind)
{
    JournalDevice first("device-A");
    JournalDevice second("device-B");
    first.write(fields("Avant"));
    ASSERT_TRUE(run(first).hasNoAnomalies());
    const SyncOutcome met = run(second);
    ASSERT_TRUE(met.vaultConflict);
    run(second, met.vaultConflict);

    // Each trial: A adds an entry with a large attachment, B's run takes it in and is killed.
    // The first trial is not killed and counts the steps of such a run; the second dies while
    // the attachment is written into the open journal, the third while the journal installs the
    // entry's media; the others at random steps.
    std::optional<int> steps;
    for (int trial = 0; trial < 6; ++trial) {
        JournalEntry::Fields entry = fields(QString("Pièce jointe %1").arg(trial));
        QByteArray payload(1024 * 1024, Qt::Uninitialized);
        for (char &byte : payload)
            byte = char(QRandomGenerator::global()->bounded(256));
        entry.attachments = QList<JournalAttachment>{
            {QUuid::createUuid(), QString("plan-%1.pdf").arg(trial), payload}};
        first.write(entry);
        ASSERT_TRUE(run(first).hasNoAnomalies());

        const int fixedKills[] = {-1, 0, -2};
        const int killAt =
            trial < 3 ? fixedKills[trial]
                      : 1 + int(QRandomGenerator::global()->bounded(quint32(steps.value_or(200))));
        const std::optional<int> counted = killedRun(second, killAt);
        if (trial == 0) {
            ASSERT_TRUE(counted);
            steps = *counted;
        }
        if (trial == 1)
            ASSERT_FALSE(counted) << "no attachment was written into the open journal";
        if (trial == 2)
            ASSERT_FALSE(counted) << "no media was installed into the journal";

        run(second);
        const SyncOutcome settled = run(second);
        EXPECT_TRUE(settled.hasNoAnomalies()) << "trial " << trial;
        const QString step = QString("trial %1, killed at %2").arg(trial).arg(killAt);
        EXPECT_EQ(leftoversBelow(second.layout().root()).join(", ").toStdString(), "")
            << step.toStdString();
        EXPECT_EQ(leftoversBelow(second.syncFolder()).join(", ").toStdString(), "")
            << step.toStdString();
        EXPECT_EQ(mirrorTree(second.layout().root()), mirrorTree(first.layout().root()))
            << step.toStdString();
    }
}

// The child side: B's run, killed at the step its configuration names.
TEST(JournalRunKillChild, DISABLED_RunsUntilKilled)
{
    const QString config = qEnvironmentVariable(childVariable);
    if (config.isEmpty())
        GTEST_SKIP() << "runs only as the child of JournalRunKillTest";
    const QJsonObject values = QJsonDocument::fromJson(readFile(config)).object();
    const int killAt = values["killAt"].toInt();

    auto fileSystem = std::make_shared<FaultInjectingFileSystem>(PosixFileSystem::shared());
    std::atomic<int> calls = 0;
    fileSystem->setObserver([&](const FaultInjectingFileSystem::Call &call) {
        const int number = ++calls;
        const bool partial = call.operation == FileOperation::createFile;
        const bool temporary = partial && call.path.endsWith(".tmp");
        const bool targeted =
            temporary && ((killAt == 0 && call.path.contains("/Médias/.")) ||
                          (killAt == -2 && call.path.contains("/entries/.media/.")));
        if (!targeted && number != killAt)
            return;
        // Dies in the middle of writing the file it was about to write.
        if (partial)
            writeFile(call.path, QByteArray(4096, 'p'));
        ::kill(::getpid(), SIGKILL);
    });

    CurlHTTPClient::Policy policy;
    policy.caBundle = values["ca"].toString();
    policy.timeout = 20;
    const NextcloudEndpoints endpoints(QUrl(values["url"].toString()), values["user"].toString());
    SyncEngine::Configuration configuration{values["root"].toString(), brivalenUserAgent(),
                                            QStringLiteral("device-B")};
    configuration.drawingPreview = drawingPreview();
    SyncEngine::Collaborators collaborators;
    collaborators.client = std::make_shared<CurlHTTPClient>(policy);
    collaborators.stateStore =
        std::make_shared<FileSyncStateStore>(values["sync"].toString() + "/state.json");
    collaborators.checksum = std::make_shared<Sha256ChecksumProvider>();
    collaborators.clock = std::make_shared<SystemWallClock>();
    collaborators.fileSystem = fileSystem;
    collaborators.makeJournalPasses = VaultJournalPasses::factory();
    SyncEngine engine(configuration, VaultLayout(values["vault"].toString()),
                      NextcloudCredentials{endpoints, values["password"].toString()},
                      values["sync"].toString() + "/scratch", collaborators);
    engine.sync();
    writeFile(config + ".calls", QByteArray::number(calls.load()));
}

} // namespace
} // namespace brivalen::test
