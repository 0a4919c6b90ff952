/*
 * Brings a local vault and its remote folder into agreement. sync loads the saved state, runs the
 * journal's first passes, then repeats survey, local inventory, plan and execution until a plan is
 * empty, repeats settled work or the pass limit is reached. Run carries the state and the outcome
 * through these passes. The sync token moves forward only when no reported change was missed, and
 * the checkpoints within a pass keep the old one, so an interrupted run is told of the same
 * changes again. The engine's own requests go through send, which checks for cancellation and
 * counts. deleteRemoteVault stands apart and removes the remote folder only after matching its
 * vault id.
 */
#include "core/sync/SyncEngine.h"

#include "core/foundation/ChunkedWork.h"
#include "core/foundation/PosixFileSystem.h"
#include "core/journal/JournalEntryStore.h"
#include "core/net/SyncError.h"
#include "core/notes/OpenJournalMirror.h"
#include "core/sync/MemoBackupStatus.h"
#include "core/sync/RemoteMemoFile.h"
#include "core/sync/RemoteSurvey.h"
#include "core/vault/VaultSettings.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace brivalen {

// Initializers that need a moved argument read the member instead, as m_store and m_requests do.
// The members must therefore be declared in an order that fills m_layout, m_credentials and
// m_configuration before their users.
SyncEngine::SyncEngine(Configuration configuration, VaultLayout layout,
                       NextcloudCredentials credentials, QString scratchDirectory,
                       Collaborators collaborators)
    : m_configuration(std::move(configuration))
    , m_layout(std::move(layout))
    , m_fileSystem(collaborators.fileSystem ? collaborators.fileSystem : PosixFileSystem::shared())
    , m_store(m_layout, m_fileSystem)
    , m_credentials(std::move(credentials))
    , m_scratchDirectory(std::move(scratchDirectory))
    , m_collaborators(std::move(collaborators))
    , m_requests{m_credentials.endpoints, m_credentials, m_configuration.userAgent}
    , m_planner(m_configuration.remoteRoot, m_configuration.chunkingThreshold)
{
    // The factory receives the engine itself, so it is called here, once the members are
    // initialized. Passes handed in directly take precedence over it.
    if (!m_collaborators.journalPasses && m_collaborators.makeJournalPasses)
        m_collaborators.journalPasses = m_collaborators.makeJournalPasses(*this);
}

SyncEngine::~SyncEngine() = default;

QString SyncEngine::davRootPath() const
{
    return QStringLiteral("/remote.php/dav/files/") + m_credentials.endpoints.loginName;
}

QString SyncEngine::vaultRelativePath(const QString &file) const
{
    // Only a file below the root folder itself is relative to it: "VaultBackups" beside a vault
    // named "Vault" is not inside it.
    const QString root = m_layout.root();
    // The result starts with a slash: with the root "/data/Vault", the file
    // "/data/Vault/memos/a.json" gives "/memos/a.json" and the root itself gives "/". A path
    // outside the root comes back unchanged, apart from a leading slash if it had none.
    QString rest = file;
    if (file == root)
        rest.clear();
    else if (file.startsWith(root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/')))
        rest = file.mid(root.endsWith(QLatin1Char('/')) ? root.size() - 1 : root.size());
    if (!rest.startsWith(QLatin1Char('/')))
        rest.prepend(QLatin1Char('/'));
    return rest;
}

QString SyncEngine::localFile(const QString &vaultRelative) const
{
    // The reverse of vaultRelativePath: the argument must begin with a slash, since its first
    // character is dropped unseen.
    return m_layout.root() + QLatin1Char('/') + vaultRelative.mid(1);
}

void SyncEngine::checkCancelled() const
{
    if (m_collaborators.cancelled && m_collaborators.cancelled())
        throw SyncError::cancelled();
}

HTTPResponse SyncEngine::send(const HTTPRequest &request, qint64 &requestCount)
{
    checkCancelled();
    // The client gets the cancellation check as well, for use during the transfer. A request that
    // throws is not counted.
    HTTPResponse response = m_collaborators.client->send(request, m_collaborators.cancelled);
    ++requestCount;
    return response;
}

HTTPResponse SyncEngine::send(const HTTPRequest &request, Outcome &outcome)
{
    return send(request, outcome.requestCount);
}

bool SyncEngine::isSafeETag(const QString &etag)
{
    // Accepts 0x21 to 0x7e without 0x22, the double quote: tags are sent between quotes, and one
    // inside would end the value early. An empty tag fails too.
    static const QRegularExpression safe(QStringLiteral("^[\\x21\\x23-\\x7e]+$"));
    return safe.match(etag).hasMatch();
}

std::optional<QString> SyncEngine::newETag(const HTTPResponse &response) const
{
    for (const char *name : {"OC-ETag", "ETag"}) {
        if (const auto value = response.headerValue(QString::fromLatin1(name))) {
            const QString etag = normalizeETag(*value);
            // The first header present decides. An OC-ETag that cannot be sent back gives nothing,
            // even when ETag would have been usable.
            return isSafeETag(etag) ? std::optional(etag) : std::nullopt;
        }
    }
    return std::nullopt;
}

std::optional<Memo> SyncEngine::findMemo(const QList<Memo> &memos, const MemoID &id) const
{
    for (const Memo &memo : memos) {
        if (memo.metadata.id.rawValue() == id.rawValue())
            return memo;
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// Local inventory

namespace {

QByteArray encodedMetadata(const MemoMetadata &metadata)
{
    return MemoMetadataCoder::encode(metadata);
}

// Memos per task when the inventory spreads its work over the thread pool.
constexpr qsizetype inventoryChunk = 256;

} // namespace

// Aligns the stored records with the memos on disk before planning. It drops records of vanished
// memos, flags metadata whose fingerprint changed, and notes audio files that were replaced.
void SyncEngine::refreshMemoStates(VaultSyncState &state, const QList<Memo> &live,
                                   const QList<Memo> &trashed, bool clean)
{
    // Records are dropped only when the caller could read all files. An unreadable memo is in
    // neither list, so it would look deleted and lose what is known about its upload.
    if (clean) {
        QSet<QString> known;
        for (const QList<Memo> *list : {&live, &trashed}) {
            for (const Memo &memo : *list)
                known.insert(memo.metadata.id.rawValue());
        }
        for (auto it = state.memos.begin(); it != state.memos.end();) {
            if (known.contains(it.key()))
                ++it;
            else
                it = state.memos.erase(it);
        }
    }
    // The fingerprints of the records that keep one, worked out over the thread pool: encoding
    // every memo's metadata is most of the inventory's time.
    const auto &records = std::as_const(state.memos);
    // One slot per live memo: the tasks write to different elements and need no lock. They read
    // the records through a const reference, so the shared Qt container does not detach under
    // them.
    std::vector<std::optional<QString>> fingerprints(size_t(live.size()));
    forEachInChunks(live.size(), inventoryChunk, [&](qsizetype i) {
        const Memo &memo = live.at(i);
        const auto found = records.constFind(memo.metadata.id.rawValue());
        // Without a stored fingerprint there is nothing to compare, so the encoding is saved.
        if (found == records.cend() || !found->metadataFingerprint)
            return;
        try {
            // A failed encoding leaves the slot empty, and the loop below then leaves the dirty
            // flag as it was.
            fingerprints[size_t(i)] = syncFingerprint(encodedMetadata(memo.metadata));
        } catch (const std::exception &) {
        }
    });
    for (qsizetype i = 0; i < live.size(); ++i) {
        const Memo &memo = live.at(i);
        const auto found = state.memos.find(memo.metadata.id.rawValue());
        if (found == state.memos.end())
            continue;
        // A copy is changed and put back at the end of the loop body, where insert replaces the
        // value under the existing key.
        MemoSyncState record = found.value();
        const std::optional<QString> &fingerprint = fingerprints[size_t(i)];
        // Both fingerprints must exist. The flag is only raised here: an equal fingerprint does
        // not clear one set earlier.
        if (record.metadataFingerprint && fingerprint &&
            *fingerprint != *record.metadataFingerprint)
            record.metadataDirty = true;
        const QString &current = memo.metadata.audio.file;
        // When the audio goes from a ".wav" to an ".m4a" name, the verified ".wav" joins the
        // obsolete files once, and the new file starts out unverified.
        if (record.verifiedAudioFile && *record.verifiedAudioFile != current) {
            if (!record.obsoleteAudioFiles.contains(*record.verifiedAudioFile))
                record.obsoleteAudioFiles.append(*record.verifiedAudioFile);
            record.audioVerified = false;
            record.verifiedAudioFile.reset();
        }
        // A memo that went back to an earlier file name must not have its current audio listed as
        // obsolete.
        record.obsoleteAudioFiles.removeAll(current);
        state.memos.insert(found.key(), record);
    }
}

SyncPlanner::TrashedMemo SyncEngine::trashedMemo(const Memo &memo,
                                                 const VaultSyncState &state) const
{
    const MemoMetadata &metadata = memo.metadata;
    SyncPlanner::TrashedMemo trashed;
    trashed.id = metadata.id;
    // The paths are those the memo has while live, rebuilt from its id and creation date, because
    // the files themselves now lie in the trash.
    trashed.audioPath = vaultRelativePath(m_layout.memoDirectory(metadata.createdAt) +
                                          QLatin1Char('/') + metadata.audio.file);
    trashed.metadataPath = vaultRelativePath(m_layout.metadataURL(metadata.id, metadata.createdAt));
    // The day comes from the folder that holds the metadata file: one lying in ".trash/<day>/"
    // gives "/.trash/<day>".
    trashed.trashDirectory = QStringLiteral("/.trash/") +
                             QFileInfo(QFileInfo(memo.metadataURL).absolutePath()).fileName();
    const auto found = state.memos.constFind(metadata.id.rawValue());
    // Without a record, the state keeps its default.
    if (found != state.memos.cend())
        trashed.state = found.value();
    return trashed;
}

std::optional<QString> SyncEngine::livePathOfTrashedFile(const QString &file) const
{
    const QString name = QFileInfo(file).fileName();
    if (name.size() < 6)
        return std::nullopt;
    // The first six characters give the year and month folders: "20240315T101500Z-…" goes to
    // "2024/03" below the memos folder. A name without them has no live path to derive.
    for (qsizetype i = 0; i < 6; ++i) {
        if (name[i] < u'0' || name[i] > u'9')
            return std::nullopt;
    }
    return vaultRelativePath(m_layout.memosRootDirectory() + QLatin1Char('/') + name.left(4) +
                             QLatin1Char('/') + name.mid(4, 2) + QLatin1Char('/') + name);
}

QStringList SyncEngine::unreadablePaths(const QList<QString> &live,
                                        const QList<QString> &trash) const
{
    QStringList paths;
    for (const QString &file : live)
        paths.append(vaultRelativePath(file));
    // Unreadable files in the trash are reported under the path they had while live. Names that
    // give no such path are left out.
    for (const QString &file : trash) {
        if (const auto path = livePathOfTrashedFile(file))
            paths.append(*path);
    }
    return paths;
}

bool SyncEngine::keepsRemoteEntry(const WebDAVEntry &entry, const QSet<MemoID> &purged)
{
    const auto id = RemoteMemoFile::memoOfFileName(SyncPlanner::lastPathComponent(entry.path));
    // Names that belong to no memo are kept. The test reads only the id in the name, so it covers
    // the metadata, the audio and the conflict copies of a purged memo alike.
    return !id || !purged.contains(*id);
}

QMap<QString, WebDAVEntry>
SyncEngine::withoutPurgedMemoFiles(const QMap<QString, WebDAVEntry> &entries,
                                   const QSet<MemoID> &purged)
{
    QMap<QString, WebDAVEntry> kept;
    for (auto it = entries.begin(); it != entries.end(); ++it) {
        if (keepsRemoteEntry(it.value(), purged))
            kept.insert(it.key(), it.value());
    }
    return kept;
}

// ---------------------------------------------------------------------------------------------
// Remote trash purge

void SyncEngine::purgeRemoteTrash(VaultSyncState &state, Outcome &outcome)
{
    // Without a retention period the remote trash is not purged.
    if (!m_configuration.trashRetention)
        return;
    const QDateTime now = m_collaborators.clock->now();
    // At most one purge a day. The time is written at the very end, so a purge cut short by an
    // error is tried again in the next run.
    if (state.lastRemoteTrashPurge && state.lastRemoteTrashPurge->secsTo(now) < 86400)
        return;
    const QString trash = m_planner.remoteRoot() + QStringLiteral("/.trash");
    const HTTPResponse listing =
        send(m_requests.propfind(trash, WebDAVRequests::Depth::one), outcome);
    // A missing trash folder counts as a purge done, and the next look comes a day later.
    if (listing.status != 404) {
        if (!listing.isSuccess())
            throw SyncError::forStatus(listing.status,
                                       QStringLiteral("exploration de la corbeille"));
        // The retention is in seconds. Thirty days are 2,592,000 s or 2,592,000,000 ms, more than
        // a 32-bit integer holds, hence qint64.
        const QDateTime cutOff = now.addMSecs(-qint64(*m_configuration.trashRetention * 1000));
        const WebDAVMultistatus multistatus =
            WebDAVMultistatusParser::parse(listing.body, davRootPath());
        for (const WebDAVEntry &entry : multistatus.entries) {
            // The listing also contains the trash folder itself, which must not be deleted as if
            // it were a day.
            if (!entry.isCollection || entry.path == trash)
                continue;
            const QString day = SyncPlanner::lastPathComponent(entry.path);
            const auto date = VaultLayout::trashDay(day);
            // A folder whose name is not a day is left alone, and a day exactly at the cut-off is
            // kept for now.
            if (!date || !(*date < cutOff))
                continue;
            const HTTPResponse removal = send(m_requests.delete_(entry.path), outcome);
            // 404 is accepted because another device may have removed the same day meanwhile.
            if (!removal.isSuccess() && removal.status != 404)
                throw SyncError::forStatus(removal.status,
                                           QStringLiteral("purge de ") + entry.path);
            outcome.purgedTrashDays.append(day);
        }
    }
    state.lastRemoteTrashPurge = now;
}

// ---------------------------------------------------------------------------------------------
// Leftovers of interrupted runs

namespace {

// The names the engine gives its scratch files (downloads, re-reads, checks, chunks), alone or
// as the hidden partial file of a download into them.
bool isScratchLeftover(const QString &name)
{
    // Compiled once, on first use. The anchors make the whole name match, so a file that merely
    // contains such a name is not taken for a leftover.
    static const QRegularExpression pattern([] {
        const QString memoFile = QStringLiteral("[0-9]{8}T[0-9]{6}Z-[0-9A-Z]{26}\\.(?:m4a|wav)");
        const QString names =
            QStringLiteral("(?:(?:relecture-|controle-)?") + memoFile +
            QStringLiteral("|[0-9A-Z]{26}-[0-9]+|(?:journal-(?:integrity-|purge-|media-)?|") +
            QStringLiteral("open-journal-|verify-open-note-|open-asset-)[0-9A-F-]{36})");
        // The second form is a dot, one of the names above, ".download-" and six letters or
        // digits.
        return QStringLiteral("^(?:") + names + QStringLiteral("|\\.") + names +
               QStringLiteral("\\.download-[A-Za-z0-9]{6})$");
    }());
    return pattern.match(name).hasMatch();
}

} // namespace

void SyncEngine::removeLeftovers()
{
    // Each cleanup has its own try: a failure in one neither stops the others nor the run that
    // follows.
    try {
        m_collaborators.stateStore->removeLeftovers();
    } catch (const std::exception &) {
    }
    try {
        // The scratch folder may not exist yet, in which case there is nothing to list.
        if (m_fileSystem->status(m_scratchDirectory)) {
            for (const FolderEntry &entry : m_fileSystem->list(m_scratchDirectory)) {
                // Subfolders and files under other names are left where they are.
                if (entry.kind == FileKind::regularFile && isScratchLeftover(entry.name))
                    removeScratchFile(m_scratchDirectory + QLatin1Char('/') + entry.name);
            }
        }
    } catch (const std::exception &) {
    }
    try {
        m_store.removeLeftoverTemporaryFiles();
    } catch (const std::exception &) {
    }
    // The journal's partial revisions and media, and the open journal's partial notes and
    // attachments, which a run writes while it imports.
    if (m_collaborators.journalPasses) {
        try {
            const JournalEntryStore journal(m_layout, m_collaborators.checksum, m_fileSystem,
                                            m_configuration.drawingPreview);
            journal.removeInterruptedWrites();
            OpenJournalMirror(journal).removeInterruptedWrites();
        } catch (const std::exception &) {
        }
    }
}

// The first call in a run lists the remote trash and gathers the file names of its day folders.
// Later calls only look names up, until sync resets the set.
bool SyncEngine::isInRemoteTrash(const QString &name, Outcome &outcome)
{
    if (!m_remoteTrashNames) {
        QSet<QString> names;
        const auto listing = [&](const QString &folder) -> std::optional<WebDAVMultistatus> {
            const HTTPResponse response =
                send(m_requests.propfind(folder, WebDAVRequests::Depth::one), outcome);
            // A folder that cannot be listed or parsed adds no names, so a false answer does not
            // prove that a file is absent. Exceptions from send, such as a cancellation, still
            // leave the method.
            if (!response.isSuccess())
                return std::nullopt;
            try {
                return WebDAVMultistatusParser::parse(response.body, davRootPath());
            } catch (const std::exception &) {
                return std::nullopt;
            }
        };
        const QString trash = m_planner.remoteRoot() + QStringLiteral("/.trash");
        if (const auto days = listing(trash)) {
            for (const WebDAVEntry &day : days->entries) {
                if (!day.isCollection || day.path == trash ||
                    !VaultLayout::trashDay(SyncPlanner::lastPathComponent(day.path)))
                    continue;
                if (const auto files = listing(day.path)) {
                    for (const WebDAVEntry &file : files->entries) {
                        if (!file.isCollection)
                            names.insert(SyncPlanner::lastPathComponent(file.path));
                    }
                }
            }
        }
        // Stored only when the walk is done: after an exception the next call starts over and does
        // not work from a partial set.
        m_remoteTrashNames = std::move(names);
    }
    return m_remoteTrashNames->contains(name);
}

// ---------------------------------------------------------------------------------------------
// The run

namespace {

// A full listing of the remote vault at least this often finds what differential reports
// missed.
constexpr qint64 fullSweepIntervalSeconds = 86400;

} // namespace

// What one call of sync carries from pass to pass. settled and refused grow over the whole run,
// because a later plan is compared with what earlier passes already tried.
struct SyncEngine::Run {
    SyncEngine &engine;
    VaultSyncState state;
    Outcome outcome;
    QSet<MemoID> purged;
    // Actions that ended in an anomaly or a refused precondition this run: a plan made only of
    // them (and the folders they need) would do the same again.
    std::vector<SyncAction> settled;
    // Of those, the writes the server refused without a word of why (a 412 and no anomaly).
    std::vector<SyncAction> refused;
    // Raised by a refused precondition. The next survey then sends no token, and the flag is
    // cleared once that survey has returned.
    bool listWithoutToken = false;
    // The state as loaded from the store, while nothing has written the store since.
    std::optional<VaultSyncState> stored;

    void save()
    {
        engine.m_collaborators.stateStore->save(state);
        // The loaded copy no longer describes the store after a write, so it must not be used to
        // leave out a later save.
        stored.reset();
    }
    // A save that would write what the store already holds is left out.
    void saveIfChanged()
    {
        if (!stored || *stored != state)
            save();
    }

    void publish()
    {
        if (engine.m_collaborators.journalPasses)
            engine.m_collaborators.journalPasses->publishOpenJournal();
    }

    void openJournal()
    {
        if (engine.m_collaborators.journalPasses) {
            engine.checkCancelled();
            engine.m_collaborators.journalPasses->syncOpenJournal(state, outcome);
        }
    }

    // Due when no full listing was made for a day (or the clock went back past the last one).
    bool fullSweepDue() const
    {
        // Without differential reports each survey is already a full walk, so none has to be
        // forced.
        if (state.differentialUnsupported)
            return false;
        const QDateTime now = engine.m_collaborators.clock->now();
        // A last sweep in the future would otherwise put off the next one until the clock caught
        // up.
        return !state.lastFullSweep || *state.lastFullSweep > now ||
               state.lastFullSweep->secsTo(now) >= fullSweepIntervalSeconds;
    }

    // Folder creations are ignored, as they only prepare other actions. One action not settled
    // before is enough to go on, and a plan made of folder creations alone also goes on, since any
    // stays false.
    bool repeatsSettledWork(const SyncPlanner::Plan &plan) const
    {
        bool any = false;
        for (const SyncAction &action : plan.actions) {
            if (action.kind == SyncAction::Kind::createCollection)
                continue;
            if (std::find(settled.begin(), settled.end(), action) == settled.end())
                return false;
            any = true;
        }
        return any;
    }

    // Writes still refused when the run stops trying (a server that gives no ETag to write
    // against, say) are failures the user must see, not a clean run.
    void reportRefusedWork(const SyncPlanner::Plan &plan)
    {
        for (const SyncAction &action : plan.actions) {
            if (std::find(refused.begin(), refused.end(), action) != refused.end())
                outcome.anomalies.append(Anomaly::actionFailed(
                    QStringLiteral("écriture refusée par le serveur : ") + action.path, 412));
        }
    }
};

SyncEngine::Outcome SyncEngine::sync(const std::optional<VaultConflict> &acceptedConflict)
{
    // The fresh state stands when nothing was saved or when the saved state belongs to another
    // remote folder, whose tokens and tags mean nothing here.
    Run run{*this, VaultSyncState::fresh(m_configuration.remoteRoot), {}, {}, {}, {}, false};
    // The trash may have changed since an earlier run of this engine.
    m_remoteTrashNames.reset();
    removeLeftovers();
    if (auto loaded = m_collaborators.stateStore->load();
        loaded && loaded->remoteRoot == m_configuration.remoteRoot) {
        run.state = std::move(*loaded);
        run.stored = run.state;
    }

    if (m_collaborators.journalPasses) {
        checkCancelled();
        // A false answer ends the run before memos and journal are touched, and the flag in the
        // outcome tells the caller why.
        if (!m_collaborators.journalPasses->syncVaultFiles(acceptedConflict, run.state,
                                                           run.outcome)) {
            run.outcome.stoppedAtVaultSettings = true;
            return run.outcome;
        }
    }
    run.saveIfChanged();
    if (m_collaborators.journalPasses) {
        checkCancelled();
        m_collaborators.journalPasses->syncJournalDeletions(run.outcome);
    }

    // Read after the deletions pass, so that purges it may have recorded locally count in this
    // run's plans.
    run.purged = JournalEntryStore(m_layout, m_collaborators.checksum, m_fileSystem,
                                   m_configuration.drawingPreview)
                     .purgedMemoIDs();

    const RemoteSurvey survey(*m_collaborators.client, m_requests, davRootPath(),
                              m_configuration.remoteRoot, m_collaborators.cancelled);
    for (;;) {
        // Only executed plans count as passes. With a limit of 3, three plans run and the loop
        // stops here before a fourth survey.
        if (run.outcome.passes >= m_configuration.maxPasses) {
            run.outcome.anomalies.append(Anomaly::passLimitReached(m_configuration.maxPasses));
            keepMemoFindings(run.state, run.outcome.anomalies);
            // Saved before the open journal starts, so that an error there does not lose what the
            // memo passes achieved.
            run.save();
            // The journal does not wait for memos that keep the passes busy.
            run.openJournal();
            run.save();
            run.publish();
            return run.outcome;
        }
        checkCancelled();
        // A null token asks for everything and not just for changes. The second argument skips the
        // report, either because the server refuses it or because a full walk is due.
        RemoteSurvey::Result surveyed =
            survey.survey(run.listWithoutToken ? std::nullopt : run.state.syncToken,
                          run.state.differentialUnsupported || run.fullSweepDue());
        run.listWithoutToken = false;
        run.outcome.requestCount += surveyed.requestCount;
        SyncPlanner::RemoteSnapshot &snapshot = surveyed.snapshot;
        // Filtered before planning, so the planner does not take the remaining files of a purged
        // memo for remote memos.
        snapshot.entries = withoutPurgedMemoFiles(snapshot.entries, run.purged);
        if (!run.state.differentialUnsupported && surveyed.differentialRefused) {
            // Kept in the state, so later surveys go straight to the walk without another refused
            // request.
            run.state.differentialUnsupported = true;
            run.outcome.differentialFallback = true;
        }
        if (snapshot.isComplete)
            run.state.lastFullSweep = m_collaborators.clock->now();

        // Read again in each pass, because the actions of the previous one may have changed the
        // local vault.
        const VaultContents live = m_store.contents();
        const VaultContents trash = m_store.trashContents();
        refreshMemoStates(run.state, live.memos, trash.memos,
                          live.unreadable.isEmpty() && trash.unreadable.isEmpty());
        // Chars and not vector<bool>: the tasks write neighbouring elements at the same time, and
        // packed bits would share bytes between threads.
        std::vector<char> audioPresent(size_t(live.memos.size()));
        forEachInChunks(live.memos.size(), inventoryChunk, [&](qsizetype i) {
            audioPresent[size_t(i)] = m_fileSystem->exists(live.memos.at(i).audioURL);
        });
        std::vector<SyncPlanner::LocalMemo> localMemos;
        for (qsizetype i = 0; i < live.memos.size(); ++i) {
            const Memo &memo = live.memos.at(i);
            // A purged memo that still has local files is kept out of the plan, so it is not
            // offered for upload.
            if (run.purged.contains(memo.metadata.id))
                continue;
            localMemos.push_back({memo.metadata.id, vaultRelativePath(memo.audioURL),
                                  vaultRelativePath(memo.metadataURL), memo.metadata.audio.bytes,
                                  audioPresent[size_t(i)] != 0,
                                  run.state.memoState(memo.metadata.id)});
        }
        std::vector<SyncPlanner::TrashedMemo> trashedMemos;
        for (const Memo &memo : trash.memos) {
            if (!run.purged.contains(memo.metadata.id))
                trashedMemos.push_back(trashedMemo(memo, run.state));
        }
        const QStringList unreadable = unreadablePaths(live.unreadable, trash.unreadable);

        // Taken before planning: the checkpoints of this pass store this token and not the one the
        // survey reached.
        const std::optional<QString> startingToken = run.state.syncToken;
        const SyncPlanner::Plan plan =
            m_planner.plan(localMemos, snapshot, trashedMemos, unreadable);
        // The token the survey reached; a survey without one (a full walk) keeps the old one.
        // It is kept only once the pass took in every change it reported: never past a change
        // that is still to be applied.
        const std::optional<QString> reachedToken =
            snapshot.syncToken ? snapshot.syncToken : plan.syncToken;
        if (plan.isEmpty()) {
            // With nothing to do, all reported changes are already in place, so the token may move
            // on. The save after the loop stores it.
            if (reachedToken)
                run.state.syncToken = reachedToken;
            break;
        }
        if (run.repeatsSettledWork(plan)) {
            run.reportRefusedWork(plan);
            break;
        }

        ++run.outcome.passes;
        // Saves the progress within a pass. If the token it holds is T1 while the survey reached
        // T2, a run cut off here starts again from T1 and is told of the unfinished changes once
        // more.
        const Checkpoint checkpoint = [this, startingToken](const VaultSyncState &state) {
            VaultSyncState copy = state;
            copy.syncToken = startingToken;
            m_collaborators.stateStore->save(copy);
        };
        bool changeMissed = false;
        try {
            for (const SyncAction &action : plan.actions) {
                const qsizetype anomaliesBefore = run.outcome.anomalies.size();
                // Both flags are members that describe a single action, so they are lowered before
                // each call to execute.
                m_preconditionFailed = false;
                m_remoteChangeMissed = false;
                execute(action, run.state, run.outcome, live.memos, snapshot.entries, checkpoint);
                // Comparing the number of anomalies before and after tells whether this action
                // added one.
                if (run.outcome.anomalies.size() > anomaliesBefore || m_preconditionFailed)
                    run.settled.push_back(action);
                if (m_preconditionFailed && run.outcome.anomalies.size() == anomaliesBefore)
                    run.refused.push_back(action);
                // A refused write: the server holds a version this device has not seen, perhaps
                // from before the token; the next survey lists everything to find it.
                if (m_preconditionFailed)
                    run.listWithoutToken = true;
                // One missed change holds the token back for the whole pass, whatever the later
                // actions do.
                changeMissed = changeMissed || m_remoteChangeMissed;
            }
        } catch (...) {
            // A pass cut off by a failure or a cancellation keeps what it verified on the server
            // since its last checkpoint, under the pass's starting token like every checkpoint:
            // the next run sends only what is missing. The pass's own error is the one reported.
            try {
                checkpoint(run.state);
            } catch (...) {
            }
            throw;
        }
        // Otherwise the old token stays, and the next survey reports the missed change again.
        if (!changeMissed && reachedToken)
            run.state.syncToken = reachedToken;
        run.save();
    }

    purgeRemoteTrash(run.state, run.outcome);
    // Done before the open journal runs, so that its anomalies are not among those handed over as
    // memo findings.
    keepMemoFindings(run.state, run.outcome.anomalies);
    run.openJournal();
    run.save();
    // Comes last, once the state that describes this run is in the store.
    run.publish();
    return run.outcome;
}

// ---------------------------------------------------------------------------------------------
// Remote vault erase

void SyncEngine::deleteRemoteVault()
{
    // Only a folder that holds this very vault is removed: never the account's root, never a
    // path that climbs out of it, never a folder another vault has taken over.
    const auto root = RemoteFolder::normalized(m_configuration.remoteRoot);
    // A configured root that cannot be normalized ends the erase before any request is sent.
    if (!root)
        throw SyncError::vaultChanged();
    qint64 requests = 0;
    const QString settingsPath = *root + QStringLiteral("/.brivalen/vault.json");
    const HTTPResponse settings = send(m_requests.get(settingsPath), requests);
    if (settings.status == 404) {
        // Without vault.json a second look is needed: a missing folder means the erase is already
        // done, while a folder that exists without settings cannot be identified and is refused.
        const HTTPResponse folder =
            send(m_requests.propfind(*root, WebDAVRequests::Depth::zero), requests);
        if (folder.status == 404)
            return;
        // These statuses speak of access or storage and keep their own error. The others are
        // reported as a changed vault.
        if (folder.status == 401 || folder.status == 403 || folder.status == 507)
            throw SyncError::forStatus(folder.status, {});
        throw SyncError::vaultChanged();
    }
    if (!settings.isSuccess())
        throw SyncError::forStatus(settings.status,
                                   QStringLiteral("suppression du coffre distant"));
    const std::optional<VaultSettings> local = VaultSettingsStore(m_layout, m_fileSystem).load();
    std::optional<VaultSettings> remote;
    try {
        remote = VaultSettingsCoder::decode(settings.body);
    } catch (const std::exception &) {
    }
    // All three must hold: local settings, remote settings that decode, and the same vault id. An
    // undecodable vault.json leaves remote empty and is refused here.
    if (!local || !remote || remote->vaultId != local->vaultId)
        throw SyncError::vaultChanged();

    // The removal is tied to the very vault.json just read: without its ETag the server
    // could not refuse the removal of a folder another vault took over meanwhile.
    std::optional<QString> header = settings.headerValue(QStringLiteral("ETag"));
    // ETag comes first, the reverse of newETag, because the If header is compared with the entity
    // tag of the resource.
    if (!header)
        header = settings.headerValue(QStringLiteral("OC-ETag"));
    if (!header)
        throw SyncError::unsupportedServer(
            QStringLiteral("suppression conditionnelle du coffre distant"));
    HTTPRequest request = m_requests.delete_(*root);
    const QString trimmed = header->trimmed();
    // Noted before the tag is normalized, so that the mark can be put back: a weak tag abc is sent
    // as W/"abc", a strong one as "abc".
    const bool weak = trimmed.startsWith(QStringLiteral("W/"));
    const QString tag = normalizeETag(trimmed);
    if (!isSafeETag(tag))
        throw SyncError::malformedResponse(QStringLiteral("étiquette de version invalide"));
    const QString entityTag =
        (weak ? QStringLiteral("W/\"") : QStringLiteral("\"")) + tag + QLatin1Char('"');
    // The condition names the URL of vault.json although the request deletes the root folder: a
    // tagged If header can test another resource than the one removed.
    request.headers.insert(QStringLiteral("If"),
                           QLatin1Char('<') +
                               urlText(m_credentials.endpoints.fileURL(settingsPath)) +
                               QStringLiteral("> ([") + entityTag + QStringLiteral("])"));
    const HTTPResponse removal = send(request, requests);
    // 207 is a success status, but for a DELETE it reports members that could not be removed, so
    // it falls through to the error.
    if (removal.status == 404 || (removal.isSuccess() && removal.status != 207))
        return;
    // vault.json changed after it was read, so the folder may now belong to another vault and
    // stays.
    if (removal.status == 412)
        throw SyncError::vaultChanged();
    throw SyncError::forStatus(removal.status, QStringLiteral("suppression du coffre distant"));
}

} // namespace brivalen
