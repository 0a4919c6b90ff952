/*
 * Keeps the CalDAV accounts, their cached objects and a queue of local changes in memory, and
 * derives the occurrences, tasks and marked days from them. A local change enters the queue and
 * the cache, then starts a refresh. A refresh reads wanted server copies, pushes the queue, reads
 * the accounts one after another, projects the journal's tasks and pushes again. Requests and file
 * work run in two thread pools, passwords on the keyring queue, and continuations bring the
 * results back to the controller's thread, where its state is changed. A reset raises a generation
 * number, by which older continuations know to drop their results.
 */
#include "app/calendar/CalendarController.h"

#include "app/services/AppEnvironment.h"
#include "app/services/AppLanguageState.h"
#include "app/services/JournalWriters.h"
#include "core/caldav/CalDAVRequests.h"
#include "core/caldav/CalDAVResponses.h"
#include "core/caldav/JournalTaskLinks.h"
#include "core/caldav/JournalTaskProjectionRun.h"
#include "core/calendar/CalendarCollectionPath.h"
#include "core/calendar/CalendarSeries.h"
#include "core/calendar/CalendarViewport.h"
#include "core/calendar/ICalendarError.h"
#include "core/calendar/ICalendarResource.h"
#include "core/foundation/CancellationError.h"
#include "core/foundation/DescribedError.h"
#include "core/foundation/FutureContinuation.h"
#include "core/foundation/Keychain.h"
#include "core/foundation/KeyringQueue.h"
#include "core/foundation/WallClock.h"
#include "core/net/HTTPTransportError.h"
#include "core/net/ServerTrustErrors.h"
#include "core/net/SyncError.h"
#include "platform/net/CurlHTTPClient.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QMutex>
#include <QPromise>
#include <QThread>
#include <QThreadPool>
#include <QUnhandledException>
#include <QtConcurrent/QtConcurrentRun>

#include <algorithm>
#include <utility>

namespace brivalen {

namespace {

// Looks a text up in the controller's translation context from code that has no tr of its own. The
// context must be the one named in the QT_TRANSLATE_NOOP marks, else no translation is found and
// the French source text comes back.
QString trText(const char *text)
{
    return QCoreApplication::translate("CalendarController", text);
}

// Stores the value and emits the signal if the two differ, so that a recompute with an equal
// result wakes no view. The field is written before the emission: a slot that reads the controller
// sees the new value.
template <typename T, typename Signal>
bool assign(CalendarController *controller, T &field, const T &value, Signal signal)
{
    if (field == value)
        return false;
    field = value;
    Q_EMIT(controller->*signal)();
    return true;
}

// Stands for a missing start when occurrences are sorted, and closes the range in which recompute
// looks for one-off tasks.
QDateTime farFuture()
{
    return QDateTime(QDate(4000, 1, 1), QTime(0, 0), Qt::UTC);
}

// The other end of that range. QDate has no year 0, so it begins with year 1.
QDateTime farPast()
{
    return QDateTime(QDate(1, 1, 1), QTime(0, 0), Qt::UTC);
}

// Occurrences without a start go last.
bool startsEarlier(const CalendarOccurrence &a, const CalendarOccurrence &b)
{
    // A start on June 3 is earlier than year 4000, so it goes before an undated occurrence. Two
    // undated ones compare as equal, and the stable sort leaves them in their order.
    return a.start.value_or(farFuture()) < b.start.value_or(farFuture());
}

// Tells a stopped request from a failed one: callers end the run without a message for the first
// and report the second. It looks at the unwrapped exception, because a QtConcurrent task can hand
// it over inside another.
bool isCancellation(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(CalendarController::unwrapped(error));
    } catch (const CancellationError &) {
        return true;
    } catch (const SyncError &sync) {
        return sync.errorCase() == SyncError::Case::cancelled;
    } catch (...) {
        return false;
    }
}

// Gives a pointer into the outbox's own list, so that callers change the queued write in place.
// Adding or removing a write can invalidate it; code that waits keeps the id instead and looks
// again afterwards. Null means that the write has left the queue.
CalendarPendingWrite *findWrite(CalendarOutbox &outbox, const QUuid &id)
{
    for (CalendarPendingWrite &write : outbox.writes)
        if (write.id == id)
            return &write;
    return nullptr;
}

// Status 409 is told as an identifier already in use, the other refused statuses as a lack of
// rights on the calendar.
QString refusalText(qint64 status)
{
    if (status == 409)
        return QCoreApplication::translate(
                   "CalendarController",
                   "Le serveur a refusé cette modification (statut %1) : un objet porte déjà cet "
                   "identifiant.")
            .arg(status);
    return QCoreApplication::translate(
               "CalendarController",
               "Le serveur a refusé cette modification (statut %1) : vos droits sur ce calendrier "
               "ne la permettent pas.")
        .arg(status);
}

} // namespace

// The failures a refresh reports, each with the account it is about.
using AccountMessages = QList<std::pair<QUuid, QString>>;

// What one refresh learns once for all its steps (its pushes and its readings): the feed of each
// account, whose password is asked of the keyring once, and the failures that make every further
// request useless until the next refresh. A server that does not answer, a trust or password
// refusal end the account's part of the refresh; a keyring that cannot be read ends the refresh.
struct RefreshAccess {
    // Holds either the feed or the reason why there is none. The error is kept too, so that the
    // account's next step does not ask the keyring again for a password it did not give.
    struct Feed {
        std::optional<CalendarFeed> feed;
        std::exception_ptr error;
    };
    QHash<QUuid, Feed> feeds;
    // The accounts whose part has ended, with the text told of it.
    QHash<QUuid, QString> ended;
    // Set by noteFailure. From then on push returns at once, nextWrite takes no further write and
    // nextAccount goes to the end of the refresh.
    bool keyringFailed = false;
};

// What one refresh carries from step to step.
struct RefreshRun {
    // Fixed when the run begins, so that the accounts are read for one and the same period even if
    // the user moves to another month meanwhile.
    CalendarInterval window;
    AccountMessages messages;
    std::shared_ptr<RefreshAccess> access = std::make_shared<RefreshAccess>();
    // The objects whose server's copy this refresh reads first.
    QList<CalendarPendingWrite> copiesToRead;
    // A copy taken after the first push, walked with next. An account added later waits for
    // another refresh; one removed is found missing by hasAccount and passed over.
    QList<CalendarAccount> accounts;
    qsizetype next = 0;
    // The controller's generation when the run began; stale compares it with the current one.
    quint64 generation = 0;
    // Called from endBody, whichever way the run ends.
    std::function<void()> done;
};

// What one push carries from write to write.
struct PushRun {
    std::shared_ptr<RefreshAccess> access;
    // The list as it stood when the push began. It serves for the ids: nextWrite takes the write
    // itself from the outbox.
    QList<CalendarPendingWrite> writes;
    qsizetype next = 0;
    AccountMessages messages;
    quint64 generation = 0;
    std::function<void(AccountMessages)> done;
};

// The cache files waiting to be written, taken one by one by a task of the files pool: encoding
// a large calendar and writing it never hold the main thread. A save waiting for an account gives
// way to a newer one for that account, and a removal of the file takes the place of a save
// waiting; each goes after the job being written. The mutex is held only to add or take a job,
// never while one runs.
struct CacheWrites {
    // Without a cache, the account's file is removed.
    using Job = std::optional<CalendarCache>;

    QMutex mutex;
    // The accounts with a job waiting, in the order they were first asked for.
    QList<QUuid> order;
    // Has a job for the same accounts as order: add and drain change the two together under the
    // mutex.
    QHash<QUuid, Job> waiting;
    // The job last taken, left here until drain comes for another one. newest reads it, since the
    // file on disk may not hold this content yet.
    std::optional<std::pair<QUuid, Job>> writing;
    // True while a task owns the queue, so that at most one of them writes cache files at a time.
    bool draining = false;

    // Adds the job; true when no task takes the jobs yet, and one is to be started.
    bool add(const QUuid &accountID, Job job)
    {
        // What it replaces goes outside the lock.
        Job replaced;
        // Locals are destroyed in reverse order: the locker, declared after replaced, unlocks
        // before a large cache is freed.
        const QMutexLocker locker(&mutex);
        const auto found = waiting.find(accountID);
        if (found != waiting.end()) {
            // The account keeps its place. With A and B waiting, a new save of A replaces A's
            // cache and the order stays A, B.
            replaced = std::exchange(*found, std::move(job));
        } else {
            order.append(accountID);
            waiting.insert(accountID, std::move(job));
        }
        // exchange raises the flag and gives its former value: the first caller gets true and
        // starts a task, callers during that task's life get false.
        return !std::exchange(draining, true);
    }

    // Runs the jobs until none waits. Those left when an erase cancels the writes are dropped.
    static void drain(const std::shared_ptr<CacheWrites> &writes, const CalendarCacheStore &store,
                      const std::shared_ptr<const std::atomic_bool> &cancelled)
    {
        for (;;) {
            std::pair<QUuid, Job> job;
            // The job made last is let go outside the lock.
            std::optional<std::pair<QUuid, Job>> made;
            {
                const QMutexLocker locker(&writes->mutex);
                // The swap empties writing and moves the finished job into made, which outlives
                // the locker. From here on newest takes the file for that account, unless a newer
                // job waits.
                made.swap(writes->writing);
                // Tested under the lock that add takes as well. A job added before this point is
                // seen here; one added after it finds draining false and gets a new task, so none
                // is left without a task.
                if (writes->order.isEmpty() || cancelled->load()) {
                    writes->order.clear();
                    writes->waiting.clear();
                    writes->draining = false;
                    return;
                }
                const QUuid accountID = writes->order.takeFirst();
                // The job leaves the waiting list before it is written, so a save that arrives
                // from now on waits for its own turn instead of changing the one in progress.
                job = {accountID, writes->waiting.take(accountID)};
                // A copy stays behind for newest, which may run on another thread while the store
                // works on job outside the lock.
                writes->writing = job;
            }
            // A failure never stops the jobs after it: the cache is rebuilt from the server by
            // the next refresh.
            try {
                if (job.second)
                    store.save(*job.second);
                else
                    store.remove(job.first);
            } catch (...) {
            }
        }
    }

    // What the account's file holds once the jobs are made: the newest job, else the file.
    static CalendarCache newest(const std::shared_ptr<CacheWrites> &writes,
                                const CalendarCacheStore &store, const QUuid &accountID)
    {
        // There are two levels of optional. The outer one empty means that no job exists and the
        // file counts; the inner one empty means a removal, which is answered with an empty cache.
        std::optional<Job> job;
        {
            const QMutexLocker locker(&writes->mutex);
            // The waiting job comes first, being newer than the one in writing for the same
            // account.
            if (const auto found = writes->waiting.constFind(accountID);
                found != writes->waiting.cend())
                job = *found;
            else if (writes->writing && writes->writing->first == accountID)
                job = writes->writing->second;
        }
        if (!job)
            return store.load(accountID);
        return job->value_or(CalendarCache::empty(accountID));
    }
};

struct CalendarController::Private {
    CalendarController &q;
    // Set by reset: the running network work stops at its next check.
    std::shared_ptr<std::atomic<bool>> cancelled = std::make_shared<std::atomic<bool>>(false);
    // Bumped by reset: continuations of older work drop their results.
    quint64 generation = 0;
    // Every worker task of the controller runs in one of these, so that the controller outlives
    // them all: a continuation is never posted to a controller already gone. What is read from
    // the disk never queues behind a request that a slow server holds.
    QThreadPool network;
    QThreadPool files;
    // Shared with the task that writes them.
    std::shared_ptr<CacheWrites> cacheWrites = std::make_shared<CacheWrites>();
    // Tells the quit when both pools are empty; declared after them, it goes first.
    PoolsWaiter poolsWaiter;
    // The passwords of removed accounts still being deleted on the keyring queue, and what waits
    // for their end (a quit).
    int passwordDeletions = 0;
    std::vector<std::function<void()>> afterPasswordDeletions;
    // The calendar settings file could not be read at reload: it is moved aside before the
    // first save, so that the accounts it holds are never overwritten.
    bool settingsDamaged = false;
    // Reloads in the order they were asked: an older reading that ends after a newer one is
    // dropped rather than installed over it.
    quint64 reloadsAsked = 0;
    quint64 reloadInstalled = 0;
    // Counts the changes made in memory (accounts, caches, queued writes). A reading of the files
    // begun before one of them is older than what memory holds: it is made again rather than
    // installed over the change.
    quint64 changes = 0;
    // The refused writes dropped without the server's copy, whose object is to be read again.
    QList<CalendarPendingWrite> copiesToRead;

    explicit Private(CalendarController &controller)
        : q(controller)
    {
        // Both wait rather than compute, so their threads are not counted in cores: a request
        // held by a server leaves room for the others, and a reading that the disk holds leaves
        // room for a newer one.
        network.setMaxThreadCount(std::max(QThread::idealThreadCount(), 4));
        // With 2 cores the pools get 4 and 2 threads, with 8 cores they get 8 each.
        files.setMaxThreadCount(std::max(QThread::idealThreadCount(), 2));
    }

    // The stores are made when needed from the environment's layout and file system. Worker tasks
    // get copies of them and so do not reach into the controller.
    CalendarSettingsStore settingsStore() const
    {
        return CalendarSettingsStore(q.m_environment.layout(), q.m_environment.fileSystem());
    }
    CalendarCacheStore cacheStore() const
    {
        return CalendarCacheStore(q.m_environment.layout(), q.m_environment.fileSystem());
    }
    CalendarOutboxStore outboxStore() const
    {
        return CalendarOutboxStore(q.m_environment.layout(), q.m_environment.fileSystem());
    }
    QDateTime now() const { return q.m_environment.clock()->now(); }
    // The check holds the flag, not this object. reset sets the old flag and puts a new one in its
    // place, so work begun before it stays cancelled while later work starts uncancelled.
    CancellationCheck cancellationCheck() const
    {
        auto flag = cancelled;
        return [flag] { return flag->load(); };
    }

    void setOutbox(const CalendarOutbox &outbox)
    {
        q.m_outbox = outbox;
        Q_EMIT q.outboxChanged();
    }
    // For saves made along a refresh or a removal, where no caller waits for an exception. After a
    // failure the queue is still in memory, and a later save writes it whole. A change asked for
    // by the user goes through queue, which lets the failure out.
    void saveOutboxQuietly()
    {
        try {
            outboxStore().save(q.m_outbox);
        } catch (...) {
        }
    }
    // Replaces the account's cache in memory and, if asked, queues the same content for its file.
    // The signal also counts as a change, which makes a reload begun earlier read again.
    void setCache(const CalendarCache &cache, bool save)
    {
        q.m_caches.insert(cache.accountID, cache);
        Q_EMIT q.cachesChanged();
        if (save)
            queueCacheWrite(cache.accountID, cache);
    }
    // Writes or removes the account's cache file on the files pool, after what is queued before.
    // Quitting and erasing everything wait for the writes as for the vault's other writers; an
    // erase drops those not begun.
    void queueCacheWrite(const QUuid &accountID, CacheWrites::Job job)
    {
        // A task is already taking the jobs and will come to this one too.
        if (!cacheWrites->add(accountID, std::move(job)))
            return;
        // The continuation below holds the run until drain has ended, so the writing counts as
        // under way for that long. Its cancellation flag is the one drain looks at between two
        // jobs.
        std::shared_ptr<JournalWriters::Run> run = q.m_environment.journalWriters().begin();
        const QFuture<void> writing = QtConcurrent::run(
            &files, [writes = cacheWrites, store = cacheStore(), cancelled = run->cancellation()] {
                CacheWrites::drain(writes, store, cancelled);
            });
        continueLater(writing, &q, [run](QFuture<void>) mutable { run.reset(); });
    }

    // The feed of one account, with its password read on the keyring queue, handed to ready on
    // the main thread from the event loop (not when the controller is gone by then); or, with no
    // feed, what the keyring or the address threw, and credentialsRevoked without a password.
    using FeedReady = std::function<void(std::optional<CalendarFeed>, std::exception_ptr)>;
    void feed(const CalendarAccount &account, FeedReady ready) const
    {
        continueLater(q.storedPassword(account.id), &q,
                      [this, account, ready](QFuture<std::optional<QString>> read) {
                          std::optional<CalendarFeed> feed;
                          try {
                              const std::optional<QString> password = read.result();
                              // An account without a stored password is treated like one whose
                              // password was refused: its part of the refresh ends, and the
                              // message asks for a new password.
                              if (!password)
                                  throw SyncError::credentialsRevoked();
                              // The address, the client and the feed are made inside the try, so
                              // what any of them throws reaches ready as an error.
                              CalDAVCredentials credentials{account.endpoints(), *password};
                              feed.emplace(q.m_clientFactory(), credentials, userAgent(),
                                           cancellationCheck());
                          } catch (...) {
                              return ready(std::nullopt, std::current_exception());
                          }
                          // Outside the try: an exception thrown by ready is not taken for a
                          // failure of the feed, and ready is not called a second time.
                          ready(std::move(feed), nullptr);
                      });
    }
    // Quitting or a reset began: work that was waiting for the keyring goes no further.
    bool stopped(quint64 runGeneration) const { return stale(runGeneration) || cancelled->load(); }

    // The local changes not yet accepted by the server, laid again over a cache read from it.
    void reapplyQueuedWrites(CalendarCache &cache, const CalendarAccount &account) const
    {
        // Goes in queue order, so if two writes concern one object the later one ends on top.
        for (const CalendarPendingWrite &write : q.m_outbox.writes) {
            if (write.accountID != account.id)
                continue;
            // Stays null if the cache has no collection at that path. The write then remains in
            // the queue, and the cache is left as it was read.
            CalendarCollectionCache *target = nullptr;
            for (CalendarCollectionCache &collection : cache.collections)
                if (collection.collection.path == write.collectionPath)
                    target = &collection;
            if (!target)
                continue;
            // Looked up before the erase below, which takes away the object whose ETag is needed.
            const auto server = std::find_if(target->objects.begin(), target->objects.end(),
                                             [&](const CalendarCachedObject &object) {
                                                 return object.path == write.objectPath;
                                             });
            const std::optional<QString> serverETag =
                server != target->objects.end() ? server->etag : std::nullopt;
            // Done for a removal too, which then has nothing to append: the object disappears from
            // the cache although the server still holds it.
            target->objects.erase(std::remove_if(target->objects.begin(), target->objects.end(),
                                                 [&](const CalendarCachedObject &object) {
                                                     return object.path == write.objectPath;
                                                 }),
                                  target->objects.end());
            if (write.intent == CalendarPendingWrite::Intent::save && write.icalendar) {
                // A pending write stays based on what it was written against; a write in
                // conflict takes the server's current ETag, which keeping it overrides.
                std::optional<QString> etag = write.baseETag;
                // Example: the write was made against ETag a and the server is now at b. Without a
                // conflict the entry keeps a, and the next push still says what it was based on;
                // with a conflict it takes b.
                if (write.hasConflict() && serverETag)
                    etag = serverETag;
                target->objects.append(
                    CalendarCachedObject(write.objectPath, etag, *write.icalendar));
            }
        }
    }

    // Refresh.
    void runBody(std::function<void()> done);
    void nextAccount(std::shared_ptr<RefreshRun> run);
    void readAccount(std::shared_ptr<RefreshRun> run, const CalendarAccount &account,
                     const CalendarFeed &feed,
                     std::function<void(const std::exception_ptr &)> failed);
    void read(std::shared_ptr<QPromise<void>> promise);
    void finishBody(std::shared_ptr<RefreshRun> run);
    void endBody(std::shared_ptr<RefreshRun> run);
    bool stale(quint64 runGeneration) const { return runGeneration != generation; }
    // An account can be removed while a request or the keyring is awaited. Continuations ask this
    // before they touch its cache or its writes, so that nothing of it comes back.
    bool hasAccount(const QUuid &id) const
    {
        return std::any_of(q.m_accounts.cbegin(), q.m_accounts.cend(),
                           [&](const CalendarAccount &account) { return account.id == id; });
    }

    // Push.
    void push(std::shared_ptr<RefreshAccess> access, std::function<void(AccountMessages)> done);
    // The account's feed as the refresh first had it (its password read once), handed to ready
    // from the event loop.
    void refreshFeed(const std::shared_ptr<RefreshAccess> &access, const CalendarAccount &account,
                     FeedReady ready) const;
    void setLastFailure(const QUuid &accountID, const QString &text);
    // Notes a failure that ends the account's part of the refresh, or all of it.
    static void noteFailure(RefreshAccess &access, const QUuid &accountID,
                            const std::exception_ptr &error, const QString &text);
    void nextWrite(std::shared_ptr<PushRun> run);
    void send(std::shared_ptr<PushRun> run, const CalendarAccount &owner,
              const CalendarPendingWrite &write, const CalendarFeed &feed);
    void settle(std::shared_ptr<PushRun> run, const CalendarAccount &account,
                const CalendarPendingWrite &sent, QFuture<CalendarFeed::WriteOutcome> future);
    void recordWrittenETag(const std::optional<QString> &etag, const QString &path,
                           const QUuid &accountID, const std::optional<QByteArray> &bytes);

    // Task projection.
    void projectJournalTasks(std::function<void()> done);
    void applyTaskProjection(const TaskProjectionOutcome &outcome);

    // Accounts: the password stored on the keyring queue, then the change made.
    QFuture<void> afterSaving(const QString &password, const CalendarAccount &account,
                              std::function<void()> change);

    // The server's copies of the objects whose refused writes were dropped without one, read
    // first by the next refresh and put in the cache; then done.
    void readServerCopies(std::shared_ptr<RefreshRun> run, std::function<void()> done);

    // Writes.
    void queue(const CalendarPendingWrite &write,
               const std::optional<CalendarCachedObject> &object);
    std::optional<CalendarObject> cachedCounterpart(const CalendarOccurrence &occurrence) const;
    void checkWritable(const CalendarOccurrence &occurrence, CalendarAccount &account,
                       CalDAVCollection &collection, CalendarCachedObject &cached,
                       QString &uid) const;
};

// ---------------------------------------------------------------------------------------------
// Refusals

QString CalendarWriteRefusal::localizedDescription() const
{
    // The texts are only marked at this place and are translated by trText at the call, so they
    // come in the language in force at that moment.
    switch (m_case) {
    case Case::notEditable:
        return trText(QT_TRANSLATE_NOOP(
            "CalendarController",
            "Brivalen ne modifie pas un objet récurrent ni un objet qui porte des "
            "participants."));
    case Case::readOnlyCollection:
        return trText(
            QT_TRANSLATE_NOOP("CalendarController", "Ce calendrier est en lecture seule."));
    case Case::noWritableCollection:
        return trText(QT_TRANSLATE_NOOP(
            "CalendarController", "Aucun calendrier n'est désigné pour les nouveaux objets."));
    case Case::unknownAccount:
        return trText(QT_TRANSLATE_NOOP("CalendarController",
                                        "Le compte de ce calendrier n'est plus configuré."));
    case Case::unknownObject:
        return trText(
            QT_TRANSLATE_NOOP("CalendarController",
                              "Cet objet n'est plus dans le cache local. Relisez le calendrier."));
    case Case::queueUnusable:
        return trText(QT_TRANSLATE_NOOP(
            "CalendarController",
            "Les modifications en attente n'ont pas pu être relues : Brivalen n'en "
            "accepte pas de nouvelle."));
    }
    return {};
}

const char *CalendarWriteRefusal::what() const noexcept
{
    // what must give a character pointer without throwing, hence fixed literals; the text meant
    // for the user comes from localizedDescription.
    switch (m_case) {
    case Case::notEditable:
        return "CalendarWriteRefusal.notEditable";
    case Case::readOnlyCollection:
        return "CalendarWriteRefusal.readOnlyCollection";
    case Case::noWritableCollection:
        return "CalendarWriteRefusal.noWritableCollection";
    case Case::unknownAccount:
        return "CalendarWriteRefusal.unknownAccount";
    case Case::unknownObject:
        return "CalendarWriteRefusal.unknownObject";
    case Case::queueUnusable:
        return "CalendarWriteRefusal.queueUnusable";
    }
    return "CalendarWriteRefusal";
}

QString CalendarController::CreationTarget::id() const
{
    // The path alone would not do as a key: two accounts can have a collection at the same path.
    return CalendarCollectionPath::sourceKey(account.id, collection.path);
}

// ---------------------------------------------------------------------------------------------
// Construction and state

CalendarController::HTTPClientFactory CalendarController::defaultHTTPClientFactory()
{
    return [] {
        CurlHTTPClient::Policy policy;
        policy.timeout = 60;
        // A new client for each call of the factory, so that two feeds do not share one.
        return std::make_shared<CurlHTTPClient>(policy);
    };
}

// Prepares the calendar, the signals and the part played in quitting, but reads no accounts,
// caches or queue: they come with reload.
CalendarController::CalendarController(AppEnvironment &environment,
                                       std::shared_ptr<Keychain> keychain,
                                       HTTPClientFactory clientFactory, QObject *parent)
    : QObject(parent)
    , m_environment(environment)
    , m_credentials(std::move(keychain))
    , m_clientFactory(clientFactory ? std::move(clientFactory) : defaultHTTPClientFactory())
    , m_calendar(QTimeZone::systemTimeZone(), weekStartOfAppLocale())
    , m_private(std::make_unique<Private>(*this))
{
    // The month is held as a moment within it, at first the start of today; monthRange works out
    // its limits.
    m_visibleMonth = m_calendar.startOfDay(m_environment.clock()->now());
    // read compares this count before and after its work on the files. Code that alters the
    // accounts, the caches or the outbox has to emit the matching signal, or a reload could
    // install older files over the change.
    for (auto changed : {&CalendarController::accountsChanged, &CalendarController::cachesChanged,
                         &CalendarController::outboxChanged})
        connect(this, changed, this, [this] { ++m_private->changes; });
    // The week starts on the day the application's language starts it, after a change too.
    connect(&AppLanguageState::shared(), &AppLanguageState::languageChanged, this, [this] {
        const int firstWeekday = weekStartOfAppLocale();
        // Two languages may start the week on the same day; nothing is derived anew then.
        if (firstWeekday == m_calendar.firstWeekday())
            return;
        // The time zone is carried over: a calendar with a defined zone keeps that definition and
        // its identifier, another one keeps its QTimeZone.
        setCalendar(
            m_calendar.definedZone()
                ? GregorianCalendar(m_calendar.definedZone(), m_calendar.timeZoneID(), firstWeekday)
                : GregorianCalendar(m_calendar.timeZone(), firstWeekday));
    });
    m_environment.shutdown().add(
        this, [this](std::function<void()> done) { aboutToShutdown(std::move(done)); });
}

// Cancels before it waits: requests stop at their next check, which empties the pools sooner. done
// is called when the pools are empty or, if a password is still being deleted by then, from
// removeAccount's continuation once the counter is back at 0.
void CalendarController::aboutToShutdown(std::function<void()> done)
{
    m_private->cancelled->store(true);
    // Then the passwords of removed accounts: none stays in the keyring unsaid.
    m_private->poolsWaiter.whenDone(
        {&m_private->network, &m_private->files}, this, [this, done = std::move(done)]() mutable {
            if (m_private->passwordDeletions == 0)
                return done();
            m_private->afterPasswordDeletions.push_back(std::move(done));
        });
}

// Monday, 1 in the locale, gives 1 % 7 + 1 = 2; Saturday, 6, gives 7; Sunday, 7, gives 0 + 1 = 1.
int CalendarController::weekStartOfAppLocale()
{
    // Monday 1 … Sunday 7 in the locale; Sunday 1 … Saturday 7 in the calendar.
    return int(appLocale().firstDayOfWeek()) % 7 + 1;
}

int CalendarController::networkThreadCount() const
{
    return m_private->network.maxThreadCount();
}

CalendarController::~CalendarController()
{
    // The network work stops at its next check; the controller waits for its tasks to end, and
    // what they posted to it goes with it.
    m_private->cancelled->store(true);
    m_private->network.waitForDone();
    m_private->files.waitForDone();
}

QString CalendarController::productID()
{
    return QStringLiteral("-//Orvask//Brivalen ") + AppEnvironment::appVersion() +
           QStringLiteral("//FR");
}

QString CalendarController::userAgent()
{
    return QStringLiteral("Brivalen/") + AppEnvironment::appVersion() + QStringLiteral(" (Linux)");
}

// Stored before recompute, because the limits of days, weeks and months, and with them the shown
// range and the marked days, come from the calendar.
void CalendarController::setCalendar(const GregorianCalendar &calendar)
{
    m_calendar = calendar;
    Q_EMIT calendarChanged();
    recompute();
}

// The signal goes out for a new moment, the costly part follows for a new month: from June 3 to
// June 20 nothing is derived again. A new month is shown from the cache at once, and a refresh is
// started if the fetched window leaves too little room around it.
void CalendarController::setVisibleMonth(const QDateTime &month)
{
    // Copied before assign overwrites the field, since both months are compared below.
    const QDateTime previous = m_visibleMonth;
    assign(this, m_visibleMonth, month, &CalendarController::visibleMonthChanged);
    const CalendarDateParts a = m_calendar.parts(previous);
    const CalendarDateParts b = m_calendar.parts(month);
    if (a.year == b.year && a.month == b.month)
        return;
    recompute();
    if (fetchedWindowCovers(m_visibleMonth))
        return;
    refresh();
}

// Shows the period from the cache at once and asks the server if it goes beyond the fetched
// window. Unlike fetchedWindowCovers this wants no margin: equal bounds are enough. Taking the
// period away starts no refresh.
void CalendarController::setDisplayInterval(const std::optional<CalendarInterval> &interval)
{
    const std::optional<CalendarInterval> previous = m_displayInterval;
    assign(this, m_displayInterval, interval, &CalendarController::displayIntervalChanged);
    if (previous == interval)
        return;
    recompute();
    if (!interval)
        return;
    if (m_fetchedWindow && m_fetchedWindow->start <= interval->start &&
        m_fetchedWindow->end >= interval->end)
        return;
    refresh();
}

// The gate of a refresh: as long as no account has a calendar chosen for reading, runBody ends
// without a request.
bool CalendarController::hasReadableCalendars() const
{
    return std::any_of(m_accounts.cbegin(), m_accounts.cend(),
                       [](const CalendarAccount &account) { return !account.readPaths.isEmpty(); });
}

// Falls back to a single day if the calendar gives no valid month, so that callers have a range to
// work with. The 86400 seconds are 24 hours, whatever clock change that day has.
CalendarInterval CalendarController::monthRange(const QDateTime &date) const
{
    const CalendarInterval month = m_calendar.interval(GregorianCalendar::Unit::month, date);
    if (month.start.isValid() && month.end.isValid())
        return month;
    const QDateTime day = m_calendar.startOfDay(date);
    return {day, day.addSecs(86400)};
}

// Wants a month to spare on both sides. With June visible the window runs from April 1 to November
// 1; drawn in by a month it is May 1 to October 1. September ends on October 1 and is covered.
// October is not, so moving there starts a refresh while its data are still in the window.
bool CalendarController::fetchedWindowCovers(const QDateTime &date) const
{
    if (!m_fetchedWindow)
        return false;
    const auto first = m_calendar.adding(GregorianCalendar::Unit::month, 1, m_fetchedWindow->start);
    const auto last = m_calendar.adding(GregorianCalendar::Unit::month, -1, m_fetchedWindow->end);
    if (!first || !last)
        return false;
    const CalendarInterval month = monthRange(date);
    return month.start >= *first && month.end <= *last;
}

// Chooses the period to ask of the server. Without a display interval it runs from two months
// before the visible month to four months after it: for June, from April 1 to November 1.
CalendarInterval CalendarController::fetchWindow(const QDateTime &date) const
{
    // If the calendar cannot shift a bound, the bound itself is used, which gives a narrower but
    // valid window.
    auto shifted = [this](const QDateTime &bound, int months) {
        return m_calendar.adding(GregorianCalendar::Unit::month, months, bound).value_or(bound);
    };
    const CalendarInterval month = monthRange(date);
    const CalendarInterval around = {shifted(month.start, -2), shifted(month.end, 4)};
    if (!m_displayInterval)
        return around;
    // The period on screen with a month on each side; the journal's day is read too when the
    // calendar shows another period at the same time.
    const CalendarInterval shown = {shifted(m_displayInterval->start, -1),
                                    shifted(m_displayInterval->end, 1)};
    // With June visible and June 10 to 17 on screen, shown runs from May 10 to July 17. It holds
    // the whole of June, so nothing more is needed.
    if (shown.start <= month.start && month.end <= shown.end)
        return shown;
    // With June visible and December 7 to 14 on screen, the result runs from April 1 to January
    // 14. The months between are included, because a refresh works with one window, not two.
    return {std::min(shown.start, around.start), std::max(shown.end, around.end)};
}

CalendarInterval CalendarController::monthWeeksRange(const QDateTime &date) const
{
    const CalendarInterval month = monthRange(date);
    const CalendarInterval first = m_calendar.interval(GregorianCalendar::Unit::week, month.start);
    // The month's end is the first moment of the next month. Without the second taken off, a month
    // that ends together with a week would pull in the whole week after it.
    const CalendarInterval last =
        m_calendar.interval(GregorianCalendar::Unit::week, month.end.addSecs(-1));
    if (!first.start.isValid() || !last.end.isValid())
        return month;
    return {first.start, last.end};
}

// Gives one range, or two that lie apart. Keeping them apart spares recompute the occurrences of
// the time between, which no view shows.
QList<CalendarInterval> CalendarController::displayedIntervals() const
{
    // The journal's month with the rest of its first and last weeks, which its week strip shows.
    const CalendarInterval month = monthWeeksRange(m_visibleMonth);
    if (!m_displayInterval)
        return {month};
    // The calendar's period and the journal's month, which another window may show meanwhile.
    const CalendarInterval &shown = *m_displayInterval;
    // Ranges that merely touch are joined as well, so the two ranges of the other case have a gap
    // between them.
    if (shown.start <= month.end && month.start <= shown.end)
        return {{std::min(shown.start, month.start), std::max(shown.end, month.end)}};
    return {shown, month};
}

// ---------------------------------------------------------------------------------------------
// Reload and settings

namespace {

// What the files pool read, handed over in one piece. An outbox that could not be read stays
// unset, which is not the same as an empty queue.
struct Loaded {
    QList<CalendarAccount> accounts;
    std::optional<QString> settingsError;
    QHash<QUuid, CalendarCache> caches;
    std::optional<CalendarOutbox> outbox;
    QString outboxError;
};

// Gives a text for an exception of a foreign type too, so that a message has something after its
// colon.
QString describe(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const std::exception &e) {
        return errorDescription(e);
    } catch (...) {
        return errorDescription(std::runtime_error("unknown"));
    }
}

} // namespace

// The future ends once the reading is installed or dropped. Files that cannot be read are told
// through errorMessage, not through the future.
QFuture<void> CalendarController::reload()
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    m_private->read(promise);
    return promise->future();
}

// Notes the counters on the controller's thread, reads the files in the pool, then decides in the
// continuation whether the result may still be installed. If memory changed meanwhile it calls
// itself with the same promise, so the caller's future covers the repeated reading too.
void CalendarController::Private::read(std::shared_ptr<QPromise<void>> promise)
{
    const CalendarSettingsStore settings = settingsStore();
    const CalendarCacheStore caches = cacheStore();
    const CalendarOutboxStore outbox = outboxStore();
    const quint64 runGeneration = generation;
    const quint64 ticket = ++reloadsAsked;
    const quint64 changesBefore = changes;
    const QFuture<Loaded> reading =
        QtConcurrent::run(&files, [settings, caches, outbox, writes = cacheWrites] {
            Loaded loaded;
            try {
                loaded.accounts = settings.load().accounts;
            } catch (...) {
                loaded.settingsError = describe(std::current_exception());
            }
            // Caches are read for the accounts the settings name. newest is asked rather than the
            // store, since a save that still waits is more recent than the file.
            for (const CalendarAccount &account : std::as_const(loaded.accounts))
                loaded.caches.insert(account.id, CacheWrites::newest(writes, caches, account.id));
            // Has its own try, so that damaged settings do not keep the queue from being read, nor
            // the other way round.
            try {
                loaded.outbox = outbox.load();
            } catch (...) {
                loaded.outboxError = describe(std::current_exception());
            }
            return loaded;
        });
    continueLater(
        reading, &q, [this, promise, runGeneration, ticket, changesBefore](QFuture<Loaded> future) {
            // With readings 1 and 2 under way and 2 installed first, the test 1 < 2 drops the
            // older one. The promise is finished all the same, because someone may be waiting for
            // it.
            if (stale(runGeneration) || ticket < reloadInstalled)
                return promise->finish();
            // Something changed in memory, and was written, while the files were read: read them
            // again, with that change in them.
            if (changes != changesBefore)
                return read(promise);
            std::optional<Loaded> result;
            try {
                result = future.result();
            } catch (...) {
                return promise->finish();
            }
            const Loaded &loaded = *result;
            reloadInstalled = ticket;
            // The parts go in one after another, each followed by its signal, so a slot on the
            // first one still sees the former caches. The derived lists follow in recompute, when
            // the parts are in place.
            q.m_accounts = loaded.accounts;
            Q_EMIT q.accountsChanged();
            q.m_caches = loaded.caches;
            Q_EMIT q.cachesChanged();
            if (loaded.settingsError) {
                // Nothing is saved over the damaged file: it is moved aside first.
                settingsDamaged = true;
                assign(&q, q.m_errorMessage,
                       std::optional<QString>(
                           CalendarController::tr(
                               "Les comptes de calendrier n'ont pas pu être relus : %1")
                               .arg(*loaded.settingsError)),
                       &CalendarController::errorMessageChanged);
            }
            if (loaded.outbox) {
                setOutbox(*loaded.outbox);
            } else {
                assign(&q, q.m_errorMessage,
                       std::optional<QString>(
                           CalendarController::tr(
                               "Les modifications de calendrier en attente n'ont pas pu être "
                               "relues : %1")
                               .arg(loaded.outboxError)),
                       &CalendarController::errorMessageChanged);
                // While this is set, new changes are refused by create and checkWritable, and the
                // task projection stands aside.
                assign(&q, q.m_outboxIsUnusable, true,
                       &CalendarController::outboxIsUnusableChanged);
            }
            q.recompute();
            promise->finish();
        });
}

// Called from continuations as well as from account changes, so a failure goes to errorMessage
// instead of being thrown.
void CalendarController::saveSettings()
{
    const CalendarSettingsStore store = m_private->settingsStore();
    try {
        if (m_private->settingsDamaged) {
            const QFileInfo file(store.fileURL());
            const QString aside =
                file.absolutePath() + QLatin1Char('/') + file.completeBaseName() +
                QStringLiteral(" illisible ") +
                m_private->now().toUTC().toString(QStringLiteral("yyyy-MM-dd HH-mm-ss")) +
                QStringLiteral(".json");
            // If the move throws, the flag stays set and the save below is not reached: the
            // damaged file remains where it is, and the next call tries again.
            m_environment.fileSystem()->moveNoReplace(file.absoluteFilePath(), aside);
            m_private->settingsDamaged = false;
        }
        CalendarSettings settings;
        settings.accounts = m_accounts;
        store.save(settings);
    } catch (...) {
        assign(this, m_errorMessage,
               std::optional<QString>(tr("Les comptes de calendrier n'ont pas pu être "
                                         "enregistrés : %1")
                                          .arg(describe(std::current_exception()))),
               &CalendarController::errorMessageChanged);
    }
}

// ---------------------------------------------------------------------------------------------
// Refresh

QFuture<void> CalendarController::refresh()
{
    // A call made during a refresh joins it and gets the same future; two runs would push the same
    // writes twice.
    if (m_refreshTask)
        return *m_refreshTask;
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const QFuture<void> future = promise->future();
    // Set before runBody, which calls back at once when there is nothing to read. Set after it,
    // the field would keep a finished future, and later calls would take it for a running refresh.
    m_refreshTask = future;
    const CalendarInterval first = fetchWindow(m_visibleMonth);
    const quint64 generation = m_private->generation;
    m_private->runBody([this, promise, first, generation] {
        m_refreshTask.reset();
        // Again when the period moved meanwhile, or a copy of the server is to be read.
        if (!m_private->stale(generation) && hasReadableCalendars() &&
            (fetchWindow(m_visibleMonth) != first || !m_private->copiesToRead.isEmpty())) {
            // The first promise is finished after the second run, so whoever waits gets the data
            // of the period now shown.
            refresh().then(this, [promise] { promise->finish(); });
            return;
        }
        promise->finish();
    });
    return future;
}

// The order of the steps matters. Wanted server copies come first, because the cache may still
// hold a text the server refused. The push goes before the reading, so that the reading finds what
// the server has just accepted. The accounts then follow from nextAccount.
void CalendarController::Private::runBody(std::function<void()> done)
{
    if (!q.hasReadableCalendars()) {
        done();
        return;
    }
    assign(&q, q.m_isRefreshing, true, &CalendarController::isRefreshingChanged);
    auto run = std::make_shared<RefreshRun>();
    run->window = q.fetchWindow(q.m_visibleMonth);
    run->generation = generation;
    run->done = std::move(done);
    // The run takes the list over. A copy wanted from now on goes into the emptied list, and
    // refresh starts another run for it.
    run->copiesToRead = std::exchange(copiesToRead, {});
    readServerCopies(run, [this, run] {
        if (stale(run->generation))
            return endBody(run);
        push(run->access, [this, run](AccountMessages messages) {
            if (stale(run->generation))
                return endBody(run);
            run->messages += messages;
            run->accounts = q.m_accounts;
            nextAccount(run);
        });
    });
}

// The common way out of a run. After a reset isRefreshing is left alone: reset has already lowered
// it, and a newer refresh may have raised it since.
void CalendarController::Private::endBody(std::shared_ptr<RefreshRun> run)
{
    if (!stale(run->generation))
        assign(&q, q.m_isRefreshing, false, &CalendarController::isRefreshingChanged);
    run->done();
}

namespace {

// One collection can fail while the others are read, so the failures travel beside the cache
// rather than as an exception that would lose it.
struct AccountResult {
    CalendarCache cache;
    // The collections that failed, each with its failure.
    QList<std::pair<QString, std::exception_ptr>> failures;
};

// "Radicale : Le serveur ne répond pas.", with the typography of the application's language.
QString aboutSomething(const QString &what, const QString &text)
{
    return QCoreApplication::translate("CalendarController", "%1 : %2").arg(what, text);
}

// Takes the exception as it is, without unwrapped: the failures passed here were gathered as
// values by the feed and were not thrown through a future.
bool isRevokedPassword(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const SyncError &sync) {
        return sync.errorCase() == SyncError::Case::credentialsRevoked;
    } catch (...) {
        return false;
    }
}

} // namespace

// Deals with one account, then comes back through a continuation for the next, so accounts are
// read one at a time. When none is left the journal's tasks are projected, and a second push sends
// what that has queued within the same refresh.
void CalendarController::Private::nextAccount(std::shared_ptr<RefreshRun> run)
{
    // A keyring that could not be read ends the refresh: it would only be asked again.
    if (run->access->keyringFailed) {
        // Accounts whose part has ended get the text noted for them. The others were not tried,
        // and what their last refresh said stays.
        for (; run->next < run->accounts.size(); ++run->next) {
            const QUuid id = run->accounts[run->next].id;
            if (const auto ended = run->access->ended.constFind(id);
                ended != run->access->ended.cend())
                setLastFailure(id, *ended);
        }
        finishBody(run);
        return;
    }
    // An account removed since the refresh began is not read any more.
    while (run->next < run->accounts.size() && (run->accounts[run->next].readPaths.isEmpty() ||
                                                !hasAccount(run->accounts[run->next].id)))
        ++run->next;
    if (run->next >= run->accounts.size()) {
        projectJournalTasks([this, run] {
            if (stale(run->generation))
                return endBody(run);
            push(run->access, [this, run](AccountMessages messages) {
                run->messages += messages;
                finishBody(run);
            });
        });
        return;
    }
    // The index moves on before the waiting begins, so whichever branch calls nextAccount again
    // goes to the following account.
    const CalendarAccount account = run->accounts[run->next++];
    // Its writes met a failure that reading would meet again: what was said of it stands.
    if (const auto ended = run->access->ended.constFind(account.id);
        ended != run->access->ended.cend()) {
        setLastFailure(account.id, *ended);
        nextAccount(run);
        return;
    }
    // For a failure of the account as a whole. It joins the messages under the account's label,
    // may end the account's part of the refresh, becomes its last failure, and the next account
    // has its turn.
    auto failed = [this, run, account](const std::exception_ptr &error) {
        const QString text = failureMessage(error);
        run->messages.append({account.id, aboutSomething(account.label, text)});
        noteFailure(*run->access, account.id, error, text);
        setLastFailure(account.id, text);
        nextAccount(run);
    };
    refreshFeed(
        run->access, account,
        [this, run, account, failed](std::optional<CalendarFeed> feed, std::exception_ptr error) {
            // A stopped run ends before anything else is asked. A removed account is then passed
            // over without a message, even if its password could not be read.
            if (stopped(run->generation))
                return endBody(run);
            if (!hasAccount(account.id))
                return nextAccount(run);
            if (error)
                return failed(error);
            readAccount(run, account, *feed, failed);
        });
}

// Reads the collections in the network pool against a copy of the cache, then installs the result
// on the controller's thread: queued writes are laid over it, the cache is stored, and the
// failures become texts.
void CalendarController::Private::readAccount(
    std::shared_ptr<RefreshRun> run, const CalendarAccount &account, const CalendarFeed &feed,
    std::function<void(const std::exception_ptr &)> failed)
{
    const QList<CalDAVCollection> collections = account.readCollections();
    // A copy for the worker. What the user changes while the server is read is not in it and comes
    // back through reapplyQueuedWrites.
    const CalendarCache cache = q.m_caches.value(account.id, CalendarCache::empty(account.id));
    const QDateTime refreshedAt = now();
    const CalendarInterval window = run->window;
    const QFuture<AccountResult> reading = QtConcurrent::run(&network, [feed, collections, cache,
                                                                        window, refreshedAt] {
        CalendarFeed::Outcome outcome;
        // True if there is no cached window or if it falls short of the new one at either end. A
        // cache for April to November that is asked for May to October is wide enough and gives
        // false.
        const bool windowChanged = !cache.eventWindow || cache.eventWindow->start > window.start ||
                                   cache.eventWindow->end < window.end;
        AccountResult result;
        result.cache.accountID = cache.accountID;
        result.cache.collections = feed.refresh(collections, cache, window, windowChanged, outcome);
        result.cache.refreshedAt = refreshedAt;
        // With anomalies the former window is kept, so the cache does not claim a period it was
        // not fully read for, and the next refresh compares with the old limits.
        result.cache.eventWindow = outcome.anomalies.isEmpty()
                                       ? std::optional<CalendarInterval>(window)
                                       : cache.eventWindow;
        result.failures = outcome.failures;
        return result;
    });
    continueLater(reading, &q, [this, run, account, failed](QFuture<AccountResult> future) {
        if (stale(run->generation))
            return endBody(run);
        // The account was removed while the server was read: what was read of it is dropped,
        // so that nothing of it comes back in memory or on disk.
        if (!hasAccount(account.id))
            return nextAccount(run);
        AccountResult result;
        try {
            result = future.result();
        } catch (...) {
            // A stop says nothing about the server or the account, so it leaves neither a message
            // nor a last failure.
            if (isCancellation(std::current_exception()))
                return endBody(run);
            return failed(std::current_exception());
        }
        // Has to come before setCache: the server's state alone would make changes that still wait
        // in the queue vanish from the screen and from the file.
        reapplyQueuedWrites(result.cache, account);
        setCache(result.cache, true);
        // Each collection that failed, in words; a refused password is the account's, said once.
        QStringList failures;
        std::exception_ptr revoked;
        // A collection Work that fails in an account Home gives "Work : …" in the account's own
        // failures and "Home : Work : …" in the messages of the whole refresh.
        for (const auto &[collection, error] : std::as_const(result.failures)) {
            if (isRevokedPassword(error)) {
                revoked = error;
                continue;
            }
            const QString text = aboutSomething(collection, failureMessage(error));
            failures.append(text);
            run->messages.append({account.id, aboutSomething(account.label, text)});
        }
        // Put before the other failures, and noted for the whole account, so that the push at the
        // end of the refresh does not try the same password again.
        if (revoked) {
            const QString text = failureMessage(revoked);
            failures.prepend(text);
            run->messages.append({account.id, aboutSomething(account.label, text)});
            noteFailure(*run->access, account.id, revoked, text);
        }
        // The account is searched for anew, since the captured one is a copy. A single failed
        // collection is enough to leave the time of the last success as it was.
        for (CalendarAccount &element : q.m_accounts)
            if (element.id == account.id) {
                if (!failures.isEmpty()) {
                    element.lastFailure = failures.join(QLatin1Char('\n'));
                } else {
                    element.lastSuccessAt = now();
                    element.lastFailure.reset();
                }
                Q_EMIT q.accountsChanged();
                break;
            }
        nextAccount(run);
    });
}

// Changes the account in memory; finishBody saves the settings once for the whole run. An id that
// is not in the list changes nothing.
void CalendarController::Private::setLastFailure(const QUuid &accountID, const QString &text)
{
    for (CalendarAccount &element : q.m_accounts)
        if (element.id == accountID) {
            element.lastFailure = text;
            Q_EMIT q.accountsChanged();
            return;
        }
}

void CalendarController::Private::refreshFeed(const std::shared_ptr<RefreshAccess> &access,
                                              const CalendarAccount &account, FeedReady ready) const
{
    // A known answer, an error included, is handed over by a queued call. ready thus runs after
    // the caller has returned, as it does after a visit to the keyring, and a long queue of writes
    // does not nest call upon call.
    if (const auto known = access->feeds.constFind(account.id); known != access->feeds.cend()) {
        QMetaObject::invokeMethod(
            &q, [ready, known = *known] { ready(known.feed, known.error); }, Qt::QueuedConnection);
        return;
    }
    feed(account, [access, id = account.id, ready](std::optional<CalendarFeed> feed,
                                                   std::exception_ptr error) {
        access->feeds.insert(id, {feed, error});
        ready(std::move(feed), error);
    });
}

// Sorts failures by how far they reach. A keyring error ends the refresh; a server that does not
// answer, a certificate problem or a refused password ends this account's part. Another one, such
// as full storage, concerns the request that met it and leaves no mark here.
void CalendarController::Private::noteFailure(RefreshAccess &access, const QUuid &accountID,
                                              const std::exception_ptr &error, const QString &text)
{
    try {
        std::rethrow_exception(unwrapped(error));
    } catch (const KeychainError &) {
        access.keyringFailed = true;
        access.ended.insert(accountID, text);
    } catch (const HTTPTransportError &) {
        access.ended.insert(accountID, text);
    } catch (const ServerTrustUntrustedCertificate &) {
        access.ended.insert(accountID, text);
    } catch (const ServerTrustPinMismatch &) {
        access.ended.insert(accountID, text);
    } catch (const SyncError &sync) {
        if (sync.errorCase() == SyncError::Case::credentialsRevoked)
            access.ended.insert(accountID, text);
    } catch (...) {
    }
}

void CalendarController::Private::finishBody(std::shared_ptr<RefreshRun> run)
{
    if (stale(run->generation))
        return endBody(run);
    // Writes the success times and failures that the steps before have set on the accounts.
    q.saveSettings();
    // Taken from the run, not computed again: if the user has moved on, this is still the period
    // that was asked of the server.
    assign(&q, q.m_fetchedWindow, std::optional<CalendarInterval>(run->window),
           &CalendarController::fetchedWindowChanged);
    assign(&q, q.m_lastRefreshAt, std::optional<QDateTime>(now()),
           &CalendarController::lastRefreshAtChanged);
    // Nothing is said of an account removed meanwhile, and a failure its reading and each of its
    // waiting changes met alike is said once.
    QStringList messages;
    for (const auto &[accountID, message] : std::as_const(run->messages))
        if (hasAccount(accountID) && !messages.contains(message))
            messages.append(message);
    // A run without messages clears the text of an earlier one.
    assign(&q, q.m_errorMessage,
           messages.isEmpty() ? std::optional<QString>()
                              : std::optional<QString>(messages.join(QLatin1Char('\n'))),
           &CalendarController::errorMessageChanged);
    // Comes after the accounts, the caches and the queue have taken their final state for this
    // run.
    q.recompute();
    endBody(run);
}

// ---------------------------------------------------------------------------------------------
// Push

void CalendarController::Private::push(std::shared_ptr<RefreshAccess> access,
                                       std::function<void(AccountMessages)> done)
{
    const QList<CalendarPendingWrite> pending = q.m_outbox.pending();
    // done is called directly here, not from the event loop, so a caller has to be ready for it
    // before push returns.
    if (pending.isEmpty() || access->keyringFailed) {
        done({});
        return;
    }
    auto run = std::make_shared<PushRun>();
    run->access = std::move(access);
    run->writes = pending;
    run->generation = generation;
    run->done = std::move(done);
    nextWrite(run);
}

// Picks the next write that can be sent, fetches its account's feed and sends it. Writes go one at
// a time, in the order of the queue: settle records the answer to one before it calls here for the
// next.
void CalendarController::Private::nextWrite(std::shared_ptr<PushRun> run)
{
    if (stale(run->generation)) {
        run->done(run->messages);
        return;
    }
    // The next write to send: as it stands now (a change merged into it since the list was taken
    // is sent with it), of an account whose part of the refresh goes on.
    std::optional<CalendarAccount> owner;
    QUuid id;
    while (!owner && run->next < run->writes.size() && !run->access->keyringFailed) {
        id = run->writes[run->next++].id;
        // The write may have been removed, put in conflict or changed since the list was made. One
        // in conflict waits for the user, one of an ended account for a later refresh.
        CalendarPendingWrite *queued = findWrite(q.m_outbox, id);
        if (!queued || queued->hasConflict() || run->access->ended.contains(queued->accountID))
            continue;
        const auto account =
            std::find_if(q.m_accounts.cbegin(), q.m_accounts.cend(),
                         [&](const CalendarAccount &a) { return a.id == queued->accountID; });
        // Without its account the write has no server to go to, so it leaves the queue.
        if (account == q.m_accounts.cend()) {
            q.m_outbox.remove(id);
            Q_EMIT q.outboxChanged();
            continue;
        }
        owner = *account;
    }
    if (!owner) {
        // Also covers the removals in the loop above, which are not saved one by one.
        saveOutboxQuietly();
        run->done(run->messages);
        return;
    }
    refreshFeed(run->access, *owner,
                [this, run, owner = *owner, id](std::optional<CalendarFeed> feed,
                                                std::exception_ptr error) {
                    if (stopped(run->generation)) {
                        run->done(run->messages);
                        return;
                    }
                    if (!hasAccount(owner.id))
                        return nextWrite(run);
                    // The write as it stands once the password is there.
                    const CalendarPendingWrite *queued = findWrite(q.m_outbox, id);
                    if (!queued || queued->hasConflict())
                        return nextWrite(run);
                    // A copy, because the queued write can change while this one is on its way;
                    // settle compares the two to find out.
                    const CalendarPendingWrite write = *queued;
                    if (error) {
                        // A missing feed is turned into a failed future, so that settle treats it
                        // like a failed request, with the attempt counted and the text kept.
                        QPromise<CalendarFeed::WriteOutcome> failed;
                        failed.start();
                        failed.setException(error);
                        failed.finish();
                        return settle(run, owner, write, failed.future());
                    }
                    send(run, owner, write, *feed);
                });
}

// Runs the request in the network pool on copies of the feed and the write, and passes its future
// on to settle. The future is not opened here, so an exception is dealt with there.
void CalendarController::Private::send(std::shared_ptr<PushRun> run, const CalendarAccount &owner,
                                       const CalendarPendingWrite &write, const CalendarFeed &feed)
{
    const QFuture<CalendarFeed::WriteOutcome> sending = QtConcurrent::run(&network, [feed, write] {
        CalendarFeed::Outcome outcome;
        return feed.send(write, outcome);
    });
    continueLater(sending, &q,
                  [this, run, owner, write](QFuture<CalendarFeed::WriteOutcome> future) {
                      settle(run, owner, write, future);
                  });
}

// Turns the answer to one write into a change of the queue, saves the queue and goes on to the
// next write. The queued entry is looked up by its id, because the user may have changed, resolved
// or removed it while the request ran.
void CalendarController::Private::settle(std::shared_ptr<PushRun> run,
                                         const CalendarAccount &account,
                                         const CalendarPendingWrite &sent,
                                         QFuture<CalendarFeed::WriteOutcome> future)
{
    if (stale(run->generation)) {
        run->done(run->messages);
        return;
    }
    // The account was removed while its write was on its way: its queue went with it.
    if (!hasAccount(account.id))
        return nextWrite(run);
    CalendarFeed::WriteOutcome outcome;
    try {
        outcome = future.result();
    } catch (...) {
        const std::exception_ptr error = std::current_exception();
        // A stopped write stays in the queue as it was: no attempt is counted and no failure is
        // noted.
        if (isCancellation(error)) {
            saveOutboxQuietly();
            run->done(run->messages);
            return;
        }
        const QString text = failureMessage(error);
        // The write stays queued without a conflict, so a later push can take it again. Its
        // failure text stays with it until then.
        if (CalendarPendingWrite *queued = findWrite(q.m_outbox, sent.id)) {
            queued->attempts += 1;
            queued->failure = text;
            Q_EMIT q.outboxChanged();
            saveOutboxQuietly();
        }
        run->messages.append({account.id, aboutSomething(account.label, text)});
        noteFailure(*run->access, account.id, error, text);
        return nextWrite(run);
    }

    CalendarPendingWrite *queued = findWrite(q.m_outbox, sent.id);
    // A change merged into the write while it was on its way stays queued, based on what the
    // server now holds.
    const bool unchanged = queued && *queued == sent;
    using Case = CalendarFeed::WriteOutcome::Case;
    switch (outcome.outcomeCase) {
    case Case::written:
        if (unchanged) {
            q.m_outbox.remove(sent.id);
            // The ETag is stored with the text it belongs to: the server's version if the answer
            // brought one, else the text that was sent.
            recordWrittenETag(outcome.etag, sent.objectPath, account.id,
                              outcome.serverCopy ? outcome.serverCopy : sent.icalendar);
        } else if (queued) {
            // A newer change is waiting. The object now exists on the server, so that change
            // becomes an update based on the ETag just received. No text is passed below, because
            // the cache already shows the newer change and has to keep it.
            queued->isCreation = false;
            if (outcome.etag)
                queued->baseETag = outcome.etag;
            recordWrittenETag(outcome.etag, sent.objectPath, account.id, std::nullopt);
        }
        break;
    case Case::removed:
        if (unchanged) {
            q.m_outbox.remove(sent.id);
        } else if (queued) {
            // The server no longer has the object. A save merged in meanwhile therefore has to
            // create it again, with no ETag to be based on.
            queued->isCreation = queued->intent == CalendarPendingWrite::Intent::save;
            queued->baseETag.reset();
        }
        break;
    case Case::conflicted:
        if (queued) {
            // The write stays queued, with the server's version beside it for the user to compare.
            // The ETag is kept if that text came too, since alone it could not be matched to one.
            queued->conflict = CalendarPendingWrite::Conflict::serverChanged;
            queued->serverCopy = outcome.serverCopy;
            queued->serverETag = outcome.serverCopy ? outcome.etag : std::nullopt;
        }
        break;
    case Case::vanished:
        if (queued) {
            // There is no version to show, and former ones are dropped. If the user keeps the
            // local side, keepMine creates the object again.
            queued->conflict = CalendarPendingWrite::Conflict::serverGone;
            queued->serverCopy.reset();
            queued->serverETag.reset();
        }
        break;
    case Case::refused:
        // Sending it again would be refused again: the user decides, with the server's reason
        // and what it holds.
        if (queued) {
            // Marked like a conflict, which is what makes nextWrite pass it over until the user
            // decides. The failure text tells it apart from a change made elsewhere.
            queued->conflict = CalendarPendingWrite::Conflict::serverChanged;
            queued->serverCopy = outcome.serverCopy;
            queued->serverETag = outcome.serverCopy ? outcome.etag : std::nullopt;
            queued->failure = refusalText(outcome.status);
        }
        break;
    }
    Q_EMIT q.outboxChanged();
    // What the server answered is kept at once: a stop before the end of the push loses none of
    // it.
    saveOutboxQuietly();
    nextWrite(run);
}

// Gives the cached object the ETag the server answered with. Without an ETag, or for an account
// without a cache, nothing is done and the entry keeps its former one.
void CalendarController::Private::recordWrittenETag(const std::optional<QString> &etag,
                                                    const QString &path, const QUuid &accountID,
                                                    const std::optional<QByteArray> &bytes)
{
    if (!etag || !q.m_caches.contains(accountID))
        return;
    // Works on a copy and installs it with setCache, so that the signal and the write to disk
    // follow as for other cache changes.
    CalendarCache cache = q.m_caches.value(accountID);
    for (CalendarCollectionCache &collection : cache.collections)
        for (CalendarCachedObject &object : collection.objects)
            if (object.path == path) {
                // The bytes the ETag belongs to go with it, so that the next edit is based on
                // what the server holds.
                object = CalendarCachedObject(path, etag, bytes ? *bytes : object.icalendar);
                setCache(cache, true);
                return;
            }
}

// ---------------------------------------------------------------------------------------------
// Occurrences

void CalendarController::recompute()
{
    // From here on what the views show is derived from the accounts, the caches, the queue and the
    // shown periods, with no request and no file. The conflicts have to be kept up to date as well
    // because isWritableWithoutConflict reads this list, not the outbox.
    assign(this, m_conflicts, m_outbox.conflicts(), &CalendarController::conflictsChanged);
    assign(this, m_pendingCount, qint64(m_outbox.pending().size()),
           &CalendarController::pendingCountChanged);

    // Looks first whether a single object can be read, since with none the building below would be
    // for nothing. The same walk adds up the unreadable entries.
    bool hasObject = false;
    qint64 unreadable = 0;
    for (const CalendarCache &cache : std::as_const(m_caches))
        for (const CalendarCollectionCache &collection : cache.collections) {
            unreadable += collection.unreadable.size();
            for (const CalendarCachedObject &object : collection.objects) {
                // Leaves the objects of this collection but not the outer loops: the unreadable
                // entries of the remaining collections still have to be counted.
                if (hasObject)
                    break;
                // The size is tested first, so a text beyond the limit is not parsed for this
                // question.
                if (object.icalendar.size() <= ICalendar::maximumByteCount &&
                    !object.calendarObjects().isEmpty())
                    hasObject = true;
            }
        }
    assign(this, m_unreadableCount, unreadable, &CalendarController::unreadableCountChanged);
    // The lists are emptied here rather than left alone, otherwise the events and tasks of the
    // last removed account would stay on screen.
    if (!hasObject) {
        assign(this, m_occurrences, QList<CalendarOccurrence>(),
               &CalendarController::occurrencesChanged);
        assign(this, m_daysWithEvents, QSet<QDateTime>(),
               &CalendarController::daysWithEventsChanged);
        assign(this, m_tasks, QList<CalendarOccurrence>(), &CalendarController::tasksChanged);
        return;
    }

    const QList<CalendarInterval> displayed = displayedIntervals();
    const QTimeZone zone = m_calendar.timeZone();
    // Builds the sorted occurrences of a range from the collections the accounts show. For events
    // the objects of both kinds go in and the caller sorts them out by kind; for tasks the other
    // objects are left out here.
    auto build = [&](const CalendarInterval &range, bool forTasks) {
        QList<CalendarOccurrence> result;
        // Goes through the list of accounts, not the hash of caches, so that occurrences with
        // equal starts come in the same order each time.
        for (const CalendarAccount &account : std::as_const(m_accounts)) {
            const auto cache = m_caches.constFind(account.id);
            if (cache == m_caches.cend())
                continue;
            for (const CalendarCollectionCache &collection : cache->collections) {
                // The cache can hold a collection that the account does not read, for instance one
                // in which an object was just created; its content is not shown.
                if (!account.readPaths.contains(collection.collection.path))
                    continue;
                QList<CalendarSeries::PathObject> windowed;
                QList<CalendarSeries::PathObject> singleTasks;
                for (const CalendarCachedObject &cached : collection.objects)
                    for (const CalendarObject &object : cached.calendarObjects()) {
                        const bool isTask = CalendarObject::kind(object.component.name) ==
                                            CalendarObject::Kind::task;
                        // A one-off task is listed whatever its date, so it is looked up in the
                        // widest range. A recurring one is held to the given range, else it would
                        // be unrolled as far as the year 4000.
                        if (forTasks && isTask && !object.isRecurring())
                            singleTasks.append({cached.path, object});
                        else if (forTasks == isTask || !forTasks)
                            windowed.append({cached.path, object});
                    }
                QList<CalendarOccurrence> found =
                    CalendarSeries::occurrences(windowed, range, zone);
                if (forTasks)
                    found +=
                        CalendarSeries::occurrences(singleTasks, {farPast(), farFuture()}, zone);
                for (CalendarOccurrence &occurrence : found) {
                    // With these two, account, collection and cachedObject find the exact source
                    // later, even if two accounts use equal paths.
                    occurrence.accountID = account.id;
                    occurrence.collectionPath = collection.collection.path;
                }
                result += found;
            }
        }
        std::stable_sort(result.begin(), result.end(), startsEarlier);
        return result;
    };

    QList<CalendarOccurrence> events;
    QSet<QString> listed;
    for (const CalendarInterval &interval : displayed) {
        // An occurrence that reaches into two disjoint periods is listed once.
        const QSet<QString> before = listed;
        for (const CalendarOccurrence &occurrence : build(interval, false)) {
            if (occurrence.kind() != CalendarObject::Kind::event)
                continue;
            const QString id = occurrence.id();
            // Compared with what the periods before this one have listed, not with the current
            // one: an id met twice within one period is kept twice.
            if (before.contains(id))
                continue;
            listed.insert(id);
            events.append(occurrence);
        }
    }
    // Each period came sorted by itself. One after the other they need not be, as the calendar's
    // period may lie after the journal's month.
    if (displayed.size() > 1)
        std::stable_sort(events.begin(), events.end(), startsEarlier);
    QSet<QDateTime> days;
    // A day is marked by the first event that overlaps it, and the search goes on with the next
    // day. An event that reaches over three days marks all three.
    for (const CalendarInterval &interval : displayed)
        for (const QDateTime &day : CalendarViewport::days(interval, m_calendar))
            for (const CalendarOccurrence &occurrence : std::as_const(events))
                if (occurrence.overlaps(day, m_calendar)) {
                    days.insert(day);
                    break;
                }
    QList<CalendarOccurrence> tasks;
    // The tasks are built for the fetch window, not for the displayed ranges, so a recurring task
    // due next month is listed before that month is opened.
    for (const CalendarOccurrence &occurrence : build(fetchWindow(m_visibleMonth), true))
        if (occurrence.kind() == CalendarObject::Kind::task)
            tasks.append(occurrence);
    assign(this, m_occurrences, events, &CalendarController::occurrencesChanged);
    assign(this, m_daysWithEvents, days, &CalendarController::daysWithEventsChanged);
    assign(this, m_tasks, tasks, &CalendarController::tasksChanged);
}

// ---------------------------------------------------------------------------------------------
// Lookups

std::optional<CalendarAccount>
CalendarController::account(const CalendarOccurrence &occurrence) const
{
    // If the occurrence names its account, that one alone is accepted, and nothing is returned
    // once it is gone. Without a name the first account that reads a collection around the path is
    // taken.
    for (const CalendarAccount &account : m_accounts) {
        if (occurrence.accountID) {
            if (account.id == *occurrence.accountID)
                return account;
            continue;
        }
        for (const CalDAVCollection &collection : account.readCollections())
            if (CalendarCollectionPath::contains(collection.path, occurrence.path))
                return account;
    }
    return std::nullopt;
}

std::optional<CalDAVCollection> CalendarController::collection(const QString &objectPath,
                                                               const CalendarAccount &account) const
{
    std::optional<CalDAVCollection> best;
    // The longest path wins. If /cal/ and /cal/work/ both contain the object, the second is its
    // nearer holder and is chosen, whichever comes first in the list.
    for (const CalDAVCollection &collection : account.readCollections())
        if (CalendarCollectionPath::contains(collection.path, objectPath) &&
            (!best || collection.path.size() > best->path.size()))
            best = collection;
    return best;
}

std::optional<CalDAVCollection> CalendarController::collection(const CalendarOccurrence &occurrence,
                                                               const CalendarAccount &account) const
{
    // The collection the occurrence was read from, while the account still shows it.
    if (occurrence.collectionPath) {
        for (const CalDAVCollection &collection : account.readCollections())
            if (collection.path == *occurrence.collectionPath)
                return collection;
        // No search by path follows: another collection that contains the path is not the one the
        // occurrence came from.
        return std::nullopt;
    }
    return collection(occurrence.path, account);
}

std::optional<CalendarCachedObject>
CalendarController::cachedObject(const QString &path, const std::optional<QUuid> &accountID) const
{
    auto search = [&](const CalendarCache &cache) -> std::optional<CalendarCachedObject> {
        for (const CalendarCollectionCache &collection : cache.collections)
            for (const CalendarCachedObject &object : collection.objects)
                if (object.path == path)
                    return object;
        return std::nullopt;
    };
    // A named account without a cache gives nothing, rather than an object at the same path in
    // another account.
    if (accountID) {
        const auto cache = m_caches.constFind(*accountID);
        return cache == m_caches.cend() ? std::nullopt : search(*cache);
    }
    // Accounts in their order, so that the answer does not depend on the hash.
    for (const CalendarAccount &account : m_accounts)
        if (const auto cache = m_caches.constFind(account.id); cache != m_caches.cend())
            if (auto found = search(*cache))
                return found;
    // Last come the caches of accounts that are not in the list; the others have been searched by
    // now.
    for (const CalendarCache &cache : m_caches)
        if (auto found = search(cache))
            return found;
    return std::nullopt;
}

// Puts an object at its path in place of what was there or, without an object, takes the path out,
// then stores the cache in memory and on disk. This is how a local change is seen before the
// server has answered.
void CalendarController::applyToCache(const std::optional<CalendarCachedObject> &object,
                                      const QString &path, const QUuid &accountID,
                                      const QString &collectionPath)
{
    CalendarCache cache = m_caches.value(accountID, CalendarCache::empty(accountID));
    auto target = std::find_if(
        cache.collections.begin(), cache.collections.end(),
        [&](const CalendarCollectionCache &c) { return c.collection.path == collectionPath; });
    if (target == cache.collections.end()) {
        // A collection that is not cached has nothing to remove.
        if (!object)
            return;
        const auto account =
            std::find_if(m_accounts.cbegin(), m_accounts.cend(),
                         [&](const CalendarAccount &a) { return a.id == accountID; });
        if (account == m_accounts.cend())
            return;
        // An object can be created in a collection that was not read yet. Its entry is then
        // started from what the account has discovered. If the account does not know the path, the
        // object is not cached, while its write stays in the queue.
        const auto discovered =
            std::find_if(account->discovered.cbegin(), account->discovered.cend(),
                         [&](const CalDAVCollection &c) { return c.path == collectionPath; });
        if (discovered == account->discovered.cend())
            return;
        cache.collections.append(CalendarCollectionCache{*discovered, {}, {}});
        target = cache.collections.end() - 1;
    }
    // Removing first and adding afterwards keeps a path from occurring twice in the collection; a
    // changed object moves to the end.
    target->objects.erase(
        std::remove_if(target->objects.begin(), target->objects.end(),
                       [&](const CalendarCachedObject &o) { return o.path == path; }),
        target->objects.end());
    if (object)
        target->objects.append(*object);
    m_private->setCache(cache, true);
}

// ---------------------------------------------------------------------------------------------
// Writes

QList<CalendarController::CreationTarget>
CalendarController::creationTargets(CalendarObject::Kind kind) const
{
    QList<CreationTarget> targets;
    for (const CalendarAccount &account : m_accounts)
        for (const CalDAVCollection &collection : account.writableCollections(kind))
            targets.append({account, collection});
    return targets;
}

void CalendarController::Private::queue(const CalendarPendingWrite &write,
                                        const std::optional<CalendarCachedObject> &object)
{
    q.m_outbox.enqueue(write);
    Q_EMIT q.outboxChanged();
    // Unlike saveOutboxQuietly this lets a failure out to the caller, and it does so before the
    // cache, the lists and the refresh have their turn.
    outboxStore().save(q.m_outbox);
    q.applyToCache(object, write.objectPath, write.accountID, write.collectionPath);
    q.recompute();
    q.refresh();
}

// Checks the target, builds the text, queues it and gives back the new object's path, before the
// server knows of it. An unknown account and a missing collection are refused alike. A collection
// that is asked for has to be among the writable ones for this kind; without one the account's own
// choice is taken.
QString CalendarController::create(const CalendarObject::Draft &draft, CalendarObject::Kind kind,
                                   const QUuid &accountID,
                                   const std::optional<QString> &collectionPath)
{
    using Refusal = CalendarWriteRefusal::Case;
    if (m_outboxIsUnusable)
        throw CalendarWriteRefusal(Refusal::queueUnusable);
    const auto account = std::find_if(m_accounts.cbegin(), m_accounts.cend(),
                                      [&](const CalendarAccount &a) { return a.id == accountID; });
    if (account == m_accounts.cend())
        throw CalendarWriteRefusal(Refusal::noWritableCollection);
    std::optional<CalDAVCollection> target;
    if (collectionPath) {
        for (const CalDAVCollection &collection : account->writableCollections(kind))
            if (collection.path == *collectionPath) {
                target = collection;
                break;
            }
    } else {
        target = account->writeCollection(kind);
    }
    if (!target)
        throw CalendarWriteRefusal(Refusal::noWritableCollection);

    // A new random identifier for each object. The path is made from it, so two new objects do not
    // meet at one path.
    const QString uid =
        QUuid::createUuid().toString(QUuid::WithoutBraces).toLower() + QStringLiteral("@brivalen");
    const QDateTime now = m_private->now();
    const CalendarObject object = CalendarObject::Draft::makeObject(kind, uid, draft, now);
    // With a VTIMEZONE for every zone its dates name.
    const QByteArray text =
        ICalendar::serialize(ICalendar::calendar(object.component, std::nullopt, productID()));
    // Tested before anything is queued or cached, so an object that is too large leaves no trace.
    if (text.size() > ICalendar::maximumByteCount)
        throw ICalendarError::tooLarge(text.size());
    const QString path = CalDAVRequests::objectPath(target->path, uid);

    CalendarPendingWrite write;
    write.id = QUuid::createUuid();
    write.accountID = account->id;
    write.collectionPath = target->path;
    write.objectPath = path;
    write.uid = uid;
    write.intent = CalendarPendingWrite::Intent::save;
    write.icalendar = text;
    // A new object has no ETag to be based on, so this flag is what tells it from an update. The
    // cached copy has none either until the server has answered.
    write.isCreation = true;
    write.queuedAt = now;
    m_private->queue(write, CalendarCachedObject(path, std::nullopt, text));
    return path;
}

// The common gate of update and deleteOccurrence. The first test that fails decides which refusal
// the user reads. The output parameters are filled along the way and are complete if nothing was
// thrown.
void CalendarController::Private::checkWritable(const CalendarOccurrence &occurrence,
                                                CalendarAccount &account,
                                                CalDAVCollection &collection,
                                                CalendarCachedObject &cached, QString &uid) const
{
    using Refusal = CalendarWriteRefusal::Case;
    if (q.m_outboxIsUnusable)
        throw CalendarWriteRefusal(Refusal::queueUnusable);
    if (!occurrence.isEditable())
        throw CalendarWriteRefusal(Refusal::notEditable);
    const auto found = q.account(occurrence);
    if (!found)
        throw CalendarWriteRefusal(Refusal::unknownAccount);
    account = *found;
    const auto holder = q.collection(occurrence, account);
    if (!holder || !holder->isWritable)
        throw CalendarWriteRefusal(Refusal::readOnlyCollection);
    collection = *holder;
    // The change is based on the cached object, whose ETag and full text the occurrence does not
    // supply to the callers.
    const auto object = q.cachedObject(occurrence.path, occurrence.accountID);
    if (!object)
        throw CalendarWriteRefusal(Refusal::unknownObject);
    cached = *object;
    const std::optional<QString> objectUID = occurrence.object.uid();
    if (!objectUID)
        throw CalendarWriteRefusal(Refusal::unknownObject);
    uid = *objectUID;
}

void CalendarController::update(const CalendarOccurrence &occurrence,
                                const CalendarObject::Draft &draft)
{
    CalendarAccount account;
    CalDAVCollection collection;
    CalendarCachedObject cached;
    QString uid;
    m_private->checkWritable(occurrence, account, collection, cached, uid);
    const QDateTime now = m_private->now();
    // The identifier and the recurrence id say which component of the cached text is meant. With
    // no new text there is nothing to send: no write is queued, and the caller is not told.
    const std::optional<QByteArray> text = CalendarObject::Draft::updatedObject(
        cached, uid, occurrence.object.recurrenceID(), draft, productID(), now);
    if (!text)
        return;
    CalendarPendingWrite write;
    write.id = QUuid::createUuid();
    write.accountID = account.id;
    write.collectionPath = collection.path;
    write.objectPath = occurrence.path;
    write.uid = uid;
    write.intent = CalendarPendingWrite::Intent::save;
    write.icalendar = *text;
    // The version the change was made from. It lets a push find out that the object has changed on
    // the server since then.
    write.baseETag = cached.etag;
    write.queuedAt = now;
    // The cache takes the new text at once but keeps the former ETag, until settle records the one
    // the server answers with.
    m_private->queue(write, CalendarCachedObject(occurrence.path, cached.etag, *text));
}

void CalendarController::deleteOccurrence(const CalendarOccurrence &occurrence)
{
    CalendarAccount account;
    CalDAVCollection collection;
    CalendarCachedObject cached;
    QString uid;
    m_private->checkWritable(occurrence, account, collection, cached, uid);
    CalendarPendingWrite write;
    write.id = QUuid::createUuid();
    write.accountID = account.id;
    write.collectionPath = collection.path;
    write.objectPath = occurrence.path;
    write.uid = uid;
    write.intent = CalendarPendingWrite::Intent::remove;
    write.baseETag = cached.etag;
    write.queuedAt = m_private->now();
    // Without an object the entry leaves the cache at once, while the removal itself waits in the
    // queue.
    m_private->queue(write, std::nullopt);
}

namespace {

// The account is compared too, since objects of two accounts can have the same path.
bool hasConflictFor(const QList<CalendarPendingWrite> &conflicts, const QUuid &account,
                    const QString &path)
{
    return std::any_of(conflicts.cbegin(), conflicts.cend(), [&](const CalendarPendingWrite &w) {
        return w.accountID == account && w.objectPath == path;
    });
}

} // namespace

// An object in conflict cannot be moved or given another status until one of its versions is
// chosen. The conflicts are those of the last recompute.
bool CalendarController::isWritableWithoutConflict(const CalendarOccurrence &occurrence) const
{
    const auto owner = account(occurrence);
    if (!owner)
        return false;
    const auto holder = collection(occurrence, *owner);
    if (!holder || !holder->isWritable)
        return false;
    return !hasConflictFor(m_conflicts, owner->id, occurrence.path);
}

bool CalendarController::canReschedule(const CalendarOccurrence &occurrence) const
{
    // iCalendar names do not depend on case, so the name is raised to upper case before it is
    // compared.
    if (occurrence.object.component.name.toUpper() != QStringLiteral("VEVENT") ||
        !occurrence.isEditable() || m_outboxIsUnusable)
        return false;
    return isWritableWithoutConflict(occurrence);
}

// Finds the component the occurrence came from in the current cache. The identifier alone is not
// enough: a series and its changed instances share it and differ by their recurrence id.
std::optional<CalendarObject>
CalendarController::Private::cachedCounterpart(const CalendarOccurrence &occurrence) const
{
    const auto cached = q.cachedObject(occurrence.path, occurrence.accountID);
    if (!cached)
        return std::nullopt;
    const std::optional<QString> uid = occurrence.object.uid();
    const std::optional<ICalendarDate> recurrence = occurrence.object.recurrenceID();
    for (const CalendarObject &object : cached->calendarObjects())
        if (object.uid() == uid && object.recurrenceID() == recurrence)
            return object;
    return std::nullopt;
}

// Moves an event or changes its length through a draft and update. An interval that is empty or
// reversed is refused, like an event that cannot be edited.
void CalendarController::reschedule(const CalendarOccurrence &occurrence,
                                    const CalendarInterval &interval)
{
    using Refusal = CalendarWriteRefusal::Case;
    if (!canReschedule(occurrence) || interval.durationSeconds() <= 0)
        throw CalendarWriteRefusal(Refusal::notEditable);
    // The displayed object has to equal the cached one as a whole. If a refresh brought another
    // version while the user was dragging, the move is refused rather than applied to a version
    // not seen.
    const std::optional<CalendarObject> cached = m_private->cachedCounterpart(occurrence);
    // Not found, or no longer what is displayed.
    if (!cached || !(*cached == occurrence.object))
        throw CalendarWriteRefusal(Refusal::notEditable);
    CalendarObject::Draft draft = CalendarObject::Draft::fromObject(*cached);
    const std::optional<ICalendarDate> oldStart = draft.start;
    const std::optional<ICalendarDate> oldEnd = draft.end;
    draft.start = ICalendarDate(interval.start, oldStart, occurrence.isAllDay, m_calendar);
    // An event without an end passes its new start as the model instead; draft.start has already
    // been replaced at this point.
    draft.end =
        ICalendarDate(interval.end, oldEnd ? oldEnd : draft.start, occurrence.isAllDay, m_calendar);
    update(occurrence, draft);
}

bool CalendarController::canChangeStatus(const CalendarOccurrence &occurrence) const
{
    if (occurrence.object.component.name.toUpper() != QStringLiteral("VTODO") ||
        !occurrence.isEditable() || m_outboxIsUnusable)
        return false;
    // A STATUS that is present but that status() cannot read is left alone, because setting a new
    // one would replace a value that was not understood.
    if (occurrence.object.component.property(QStringLiteral("STATUS")) &&
        !occurrence.object.status())
        return false;
    return isWritableWithoutConflict(occurrence);
}

void CalendarController::setStatus(const CalendarOccurrence &occurrence,
                                   const std::optional<JournalKnowledgeStatus> &status)
{
    using Refusal = CalendarWriteRefusal::Case;
    if (!canChangeStatus(occurrence))
        throw CalendarWriteRefusal(Refusal::notEditable);
    if (!cachedObject(occurrence.path, occurrence.accountID))
        throw CalendarWriteRefusal(Refusal::unknownObject);
    const std::optional<CalendarObject> cached = m_private->cachedCounterpart(occurrence);
    if (!cached)
        throw CalendarWriteRefusal(Refusal::unknownObject);
    // The same occurrence with the cached object in place of the displayed one: the test is made
    // again on what will really be edited.
    CalendarOccurrence current = occurrence;
    current.object = *cached;
    // Here an equal status is enough, where reschedule wants the whole object equal. A title
    // changed meanwhile does no harm, since the draft is made from the cached object and keeps it.
    if (!canChangeStatus(current) || cached->status() != occurrence.object.status())
        throw CalendarWriteRefusal(Refusal::notEditable);
    CalendarObject::Draft draft = CalendarObject::Draft::fromObject(*cached);
    draft.status = status;
    update(current, draft);
}

// ---------------------------------------------------------------------------------------------
// Accounts

QFuture<std::optional<QString>> CalendarController::storedPassword(const QUuid &account) const
{
    // The credentials and the id are captured by value, so the job on the keyring queue does not
    // reach into the controller.
    return onKeyringQueue(
        [credentials = m_credentials, account] { return credentials.password(account); });
}

// The account appears once its password is stored. If the keyring fails, the failure is in the
// future and no account is added.
QFuture<void> CalendarController::addAccount(const CalendarAccount &account,
                                             const QString &password)
{
    return m_private->afterSaving(password, account, [this, account] {
        m_accounts.append(account);
        Q_EMIT accountsChanged();
        saveSettings();
    });
}

// With a new password the change waits for the keyring. Without one it is made before the call
// returns, and the future is already finished. An id that is no longer in the list changes
// nothing.
QFuture<void> CalendarController::updateAccount(const CalendarAccount &account,
                                                const std::optional<QString> &password)
{
    auto change = [this, account] {
        for (CalendarAccount &element : m_accounts)
            if (element.id == account.id) {
                element = account;
                Q_EMIT accountsChanged();
                saveSettings();
                recompute();
                return;
            }
    };
    if (password)
        return m_private->afterSaving(*password, account, change);
    change();
    QPromise<void> changed;
    changed.start();
    changed.finish();
    return changed.future();
}

// Runs change after the password is stored and not at all if that failed, so that an account is
// not left configured without the password it was given.
QFuture<void> CalendarController::Private::afterSaving(const QString &password,
                                                       const CalendarAccount &account,
                                                       std::function<void()> change)
{
    auto promise = std::make_shared<QPromise<void>>();
    promise->start();
    const quint64 runGeneration = generation;
    continueLater(onKeyringQueue([credentials = q.m_credentials, password, id = account.id] {
                      credentials.save(password, id);
                  }),
                  &q, [this, promise, runGeneration, change](QFuture<void> saved) {
                      try {
                          // The future is finished at this point, so this does not block; it is
                          // there to throw what the keyring threw.
                          saved.waitForFinished();
                      } catch (...) {
                          promise->setException(std::current_exception());
                          promise->finish();
                          return;
                      }
                      // Erased meanwhile: the account goes with everything else.
                      if (!stale(runGeneration))
                          change();
                      promise->finish();
                  });
    return promise->future();
}

void CalendarController::removeAccount(const CalendarAccount &account)
{
    // The account goes at once; a password the keyring does not delete is said.
    ++m_private->passwordDeletions;
    // Runs while the rest of the removal goes on below. The counter raised above makes a quit wait
    // for it.
    continueLater(onKeyringQueue([credentials = m_credentials, id = account.id] {
                      credentials.removePassword(id);
                  }),
                  this, [this, name = account.label](QFuture<void> deleted) {
                      try {
                          deleted.waitForFinished();
                      } catch (...) {
                          assign(this, m_errorMessage,
                                 std::optional<QString>(
                                     tr("Le compte « %1 » a été supprimé, mais son mot de passe "
                                        "n'a pas pu être retiré du trousseau : %2")
                                         .arg(name, failureMessage(std::current_exception()))),
                                 &CalendarController::errorMessageChanged);
                      }
                      // At 0 the waiting quit goes on. The list is emptied by the exchange before
                      // the callbacks run, so one that adds to it does not disturb the loop.
                      if (--m_private->passwordDeletions == 0)
                          for (auto &done : std::exchange(m_private->afterPasswordDeletions, {}))
                              done();
                  });
    // Replaces a save of this account that still waits and goes after one that is being written,
    // so the removal of the file comes last in both cases.
    m_private->queueCacheWrite(account.id, std::nullopt);
    if (m_caches.remove(account.id) > 0)
        Q_EMIT cachesChanged();
    m_outbox.removeAccount(account.id);
    Q_EMIT outboxChanged();
    m_private->saveOutboxQuietly();
    // Running requests are not stopped for this. Their continuations find the account missing
    // through hasAccount and drop what they brought, which works because it leaves the list within
    // this same call.
    m_accounts.removeIf([&](const CalendarAccount &a) { return a.id == account.id; });
    Q_EMIT accountsChanged();
    saveSettings();
    recompute();
}

// Tries an address and a password and gives the collections found there, without storing either.
// What goes wrong before the request is put into a failed future, so that callers find errors in
// one place.
QFuture<QList<CalDAVCollection>> CalendarController::checkAccount(const QString &server,
                                                                  const QString &loginName,
                                                                  const QString &password)
{
    try {
        // Strict mode refuses a malformed address, where QUrl's tolerant mode would try to repair
        // it.
        QUrl url(server, QUrl::StrictMode);
        if (!url.isValid())
            throw SyncError::invalidServerURL(server);
        // A user name or password written into the address is never sent nor kept.
        url.setUserInfo(QString());
        CalDAVCredentials credentials{CalDAVEndpoints(url, loginName), password};
        const CalendarFeed feed(m_clientFactory(), credentials, userAgent(),
                                m_private->cancellationCheck());
        // Runs in the controller's own pool, so quitting cancels it by the flag taken above and
        // waits for its end.
        return QtConcurrent::run(&m_private->network, [feed] {
            CalendarFeed::Outcome outcome;
            return feed.discoverCollections(outcome);
        });
    } catch (...) {
        QPromise<QList<CalDAVCollection>> failed;
        failed.start();
        failed.setException(std::current_exception());
        failed.finish();
        return failed.future();
    }
}

// QtConcurrent wraps an exception that does not derive from QException in a QUnhandledException;
// this gives the inner one back. Another exception, or a wrapper with nothing inside, is returned
// as it came.
std::exception_ptr CalendarController::unwrapped(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(error);
    } catch (const QUnhandledException &wrapped) {
        if (wrapped.exception())
            return wrapped.exception();
    } catch (...) {
    }
    return error;
}

// Turns an exception into a sentence for the user. The particular types stand before
// std::exception, because the first catch that matches is taken. What is no std::exception at all
// gets the general text on the connection.
QString CalendarController::failureMessage(const std::exception_ptr &error)
{
    try {
        std::rethrow_exception(unwrapped(error));
    } catch (const SyncError &sync) {
        switch (sync.errorCase()) {
        case SyncError::Case::invalidServerURL:
        case SyncError::Case::insecureServerURL:
            return trText(QT_TRANSLATE_NOOP(
                "CalendarController", "L'adresse du serveur n'est pas une adresse HTTPS valide."));
        case SyncError::Case::credentialsRevoked:
            return trText(QT_TRANSLATE_NOOP(
                "CalendarController", "Mot de passe refusé. Créez un mot de passe d'application et "
                                      "saisissez-le à nouveau."));
        case SyncError::Case::unexpectedStatus:
            return QCoreApplication::translate("CalendarController",
                                               "Le serveur a répondu par le statut %1 (%2).")
                .arg(sync.status())
                .arg(sync.text());
        case SyncError::Case::quotaExceeded:
            return trText(QT_TRANSLATE_NOOP("CalendarController",
                                            "L'espace de stockage du serveur est plein."));
        case SyncError::Case::malformedResponse:
            return trText(QT_TRANSLATE_NOOP("CalendarController",
                                            "Le serveur a envoyé une réponse illisible."));
        case SyncError::Case::unsupportedServer:
            return trText(QT_TRANSLATE_NOOP(
                "CalendarController",
                "Ce serveur ne prend pas en charge ce qu'il faut aux calendriers."));
        case SyncError::Case::loginTimedOut:
        case SyncError::Case::cancelled:
            return trText(
                QT_TRANSLATE_NOOP("CalendarController", "L'opération a été interrompue."));
        default:
            return trText(
                QT_TRANSLATE_NOOP("CalendarController", "La connexion au serveur a échoué."));
        }
    } catch (const CalDAVResponses::DiscoveryError &discovery) {
        if (discovery.errorCase() == CalDAVResponses::DiscoveryError::Case::noCollection)
            return trText(
                QT_TRANSLATE_NOOP("CalendarController", "Le serveur n'offre aucun calendrier."));
        return trText(QT_TRANSLATE_NOOP(
            "CalendarController",
            "Ce serveur n'a pas répondu comme un serveur CalDAV. Google Agenda n'est "
            "pas pris en charge : il demande OAuth."));
    } catch (const KeychainError &keychain) {
        return keychain.description();
    } catch (const HTTPTransportError &transport) {
        return transport.description();
    } catch (const ServerTrustUntrustedCertificate &untrusted) {
        // The calendar has no way to accept a certificate: what can be done is outside it.
        return QCoreApplication::translate(
                   "CalendarController",
                   "Le certificat de %1 n'est pas reconnu par cet ordinateur, et Brivalen ne s'y "
                   "connecte pas : c'est aussi ce que produirait une interception. Si ce serveur "
                   "est le vôtre, ajoutez son autorité aux certificats du système, puis "
                   "actualisez.")
            .arg(untrusted.host);
    } catch (const std::exception &other) {
        return errorDescription(other);
    } catch (...) {
        return trText(QT_TRANSLATE_NOOP("CalendarController", "La connexion au serveur a échoué."));
    }
}

// ---------------------------------------------------------------------------------------------
// Conflicts

void CalendarController::keepMine(const CalendarPendingWrite &write)
{
    // The copy held by a view may be older than the queue, so its id is what counts. If the write
    // has left the queue there is nothing to decide.
    CalendarPendingWrite *queued = findWrite(m_outbox, write.id);
    if (!queued)
        return;
    CalendarPendingWrite copy = *queued;
    if (copy.conflict == CalendarPendingWrite::Conflict::serverGone) {
        // The server has no object to replace, so the write becomes a creation without a base.
        copy.isCreation = true;
        copy.baseETag.reset();
    } else {
        // Still an update, now based on the ETag in the cache. For a save in conflict,
        // reapplyQueuedWrites has put the server's current ETag there, so the write goes out as a
        // change to the version the user chose to replace.
        copy.isCreation = false;
        if (const auto cached = cachedObject(copy.objectPath, std::nullopt); cached && cached->etag)
            copy.baseETag = cached->etag;
    }
    // nextWrite passes over a write in conflict, so clearing this is what lets it go out again.
    // The server's copy and the failure text belonged to the question now answered.
    copy.conflict.reset();
    copy.serverCopy.reset();
    copy.serverETag.reset();
    copy.failure.reset();
    m_outbox.replace(copy);
    Q_EMIT outboxChanged();
    m_private->outboxStore().save(m_outbox);
    recompute();
    refresh();
}

void CalendarController::keepServer(const CalendarPendingWrite &write)
{
    // True if the choice cannot be carried out with what is at hand: the server's text is missing,
    // yet the object is not known to be gone. That is so after a refusal that brought no copy.
    const bool reread =
        !write.serverCopy && write.conflict != CalendarPendingWrite::Conflict::serverGone;
    if (write.serverCopy) {
        // Under the ETag the server gave with it, so that what a later edit is based on and what
        // a refresh compares are the server's.
        std::optional<QString> etag = write.serverETag;
        // The server may have sent its text without an ETag; the one in the cache then serves.
        if (!etag)
            if (const auto cached = cachedObject(write.objectPath, std::nullopt))
                etag = cached->etag;
        applyToCache(CalendarCachedObject(write.objectPath, etag, *write.serverCopy),
                     write.objectPath, write.accountID, write.collectionPath);
    } else if (write.conflict == CalendarPendingWrite::Conflict::serverGone) {
        // The server's version is that there is no object, so the cached one goes too.
        applyToCache(std::nullopt, write.objectPath, write.accountID, write.collectionPath);
    }
    m_outbox.remove(write.id);
    Q_EMIT outboxChanged();
    m_private->outboxStore().save(m_outbox);
    recompute();
    // Without the server's copy, what the cache holds at the path is what was refused: the
    // refresh reads the server's copy first, and goes on from it.
    if (reread)
        m_private->copiesToRead.append(write);
    refresh();
}

// Takes one wanted copy at a time and calls itself from the continuation until the list is empty.
// done is also called if the run was stopped, so the caller has to test for a reset itself, as
// runBody does.
void CalendarController::Private::readServerCopies(std::shared_ptr<RefreshRun> run,
                                                   std::function<void()> done)
{
    if (run->copiesToRead.isEmpty() || stopped(run->generation)) {
        done();
        return;
    }
    const CalendarPendingWrite write = run->copiesToRead.takeFirst();
    const auto account =
        std::find_if(q.m_accounts.cbegin(), q.m_accounts.cend(),
                     [&](const CalendarAccount &a) { return a.id == write.accountID; });
    if (account == q.m_accounts.cend())
        return readServerCopies(run, std::move(done));
    refreshFeed(
        run->access, *account,
        [this, run, write, done](std::optional<CalendarFeed> feed, std::exception_ptr) {
            // Without a feed the push and the reading say why.
            if (!feed || stopped(run->generation) || !hasAccount(write.accountID))
                return readServerCopies(run, done);
            const QFuture<CalendarFeed::ServerCopy> reading =
                QtConcurrent::run(&network, [feed = *feed, path = write.objectPath] {
                    CalendarFeed::Outcome outcome;
                    return feed.serverCopy(path, outcome);
                });
            continueLater(
                reading, &q, [this, run, write, done](QFuture<CalendarFeed::ServerCopy> future) {
                    if (stale(run->generation))
                        return endBody(run);
                    CalendarFeed::ServerCopy copy;
                    try {
                        copy = future.result();
                    } catch (...) {
                        // A stop ends the run. Another failure is passed over, and the next copy
                        // has its turn.
                        if (isCancellation(std::current_exception()))
                            return endBody(run);
                    }
                    if (hasAccount(write.accountID)) {
                        // A text replaces the cached entry, an object that is gone is taken out,
                        // and with neither answer the cache stays as it is.
                        if (copy.data)
                            q.applyToCache(
                                CalendarCachedObject(write.objectPath, copy.etag, *copy.data),
                                write.objectPath, write.accountID, write.collectionPath);
                        else if (copy.isGone)
                            q.applyToCache(std::nullopt, write.objectPath, write.accountID,
                                           write.collectionPath);
                        // Shows the server's version at once, before the push and the reading of
                        // the accounts.
                        q.recompute();
                    }
                    readServerCopies(run, done);
                });
        });
}

// ---------------------------------------------------------------------------------------------
// Task projection

void CalendarController::Private::projectJournalTasks(std::function<void()> done)
{
    // Tasks go to the first account that has a collection for new ones. If there is none, or if
    // the queue could not be read, done is called at once and the refresh goes on.
    if (q.m_outboxIsUnusable) {
        done();
        return;
    }
    std::optional<CalendarAccount> taskAccount;
    std::optional<CalDAVCollection> taskCollection;
    for (const CalendarAccount &account : q.m_accounts)
        if (auto collection = account.writeCollection(CalendarObject::Kind::task)) {
            taskAccount = account;
            taskCollection = collection;
            break;
        }
    if (!taskAccount) {
        done();
        return;
    }
    const JournalTaskLinkStore linkStore(q.m_environment.layout(), q.m_environment.fileSystem());
    JournalTaskLinks links = linkStore.load();
    // The links come from an earlier run; they are given the account and collection chosen now
    // before the planning uses them.
    links.retarget(taskAccount->id, taskCollection->path);
    // Taken from the cache, which the refresh has just renewed, so the projection makes no request
    // of its own.
    const QHash<QString, RemoteTask> remotes = brivalen::remoteTasks(
        q.m_caches.value(taskAccount->id, CalendarCache::empty(taskAccount->id)));
    const JournalEntryStore store = q.m_environment.journalStore();
    const QString collectionPath = taskCollection->path;
    const QUuid accountID = taskAccount->id;
    const QDateTime date = now();
    const QTimeZone zone = q.m_calendar.timeZone();
    const quint64 runGeneration = generation;
    // The journal is read and the plan made in the files pool, on copies of what they need; the
    // queue and the links are changed afterwards on the controller's thread.
    const QFuture<TaskProjectionOutcome> planning =
        QtConcurrent::run(&files, [store, remotes, links, collectionPath, accountID, date, zone] {
            QSet<QUuid> gone;
            const QList<TaskProjectionNote> notes = taskProjectionNotes(store, &gone);
            return planTaskProjection(notes, remotes, links, collectionPath, store, accountID,
                                      productID(), date, zone, gone);
        });
    // done is called after a reset and after a failure too, because the refresh waits for it and
    // would otherwise not end.
    auto planned = [this, done, runGeneration, accountID](QFuture<TaskProjectionOutcome> future) {
        if (!stale(runGeneration)) {
            try {
                const TaskProjectionOutcome outcome = future.result();
                if (hasAccount(accountID)) {
                    applyTaskProjection(outcome);
                } else if (outcome.pulled > 0) {
                    // Nothing is queued nor linked for an account removed while the journal was
                    // read; what was written into the journal is still read again.
                    ++q.m_journalRevision;
                    Q_EMIT q.journalRevisionChanged();
                }
            } catch (...) {
                // A projection that cannot run leaves everything as it was; the next one retries.
            }
        }
        done();
    };
    continueLater(planning, &q, std::move(planned));
}

void CalendarController::Private::applyTaskProjection(const TaskProjectionOutcome &outcome)
{
    // The writes are queued together, with one signal and one save. queue is not used since it
    // would also ask for a refresh; this runs inside one, whose second push sends them.
    for (const CalendarPendingWrite &write : outcome.writes)
        q.m_outbox.enqueue(write);
    if (!outcome.writes.isEmpty())
        Q_EMIT q.outboxChanged();
    saveOutboxQuietly();
    // A failure to save the links does not stop the steps below, and the queued writes are kept.
    try {
        JournalTaskLinkStore(q.m_environment.layout(), q.m_environment.fileSystem())
            .save(outcome.links);
    } catch (...) {
    }
    assign(&q, q.m_branchedTasks, outcome.branched, &CalendarController::branchedTasksChanged);
    // Something was written into the journal. The higher revision tells its readers to load it
    // again.
    if (outcome.pulled > 0) {
        ++q.m_journalRevision;
        Q_EMIT q.journalRevisionChanged();
    }
    q.recompute();
}

// ---------------------------------------------------------------------------------------------
// Erasing

QFuture<void> CalendarController::reset()
{
    // The old flag is set and then replaced: work that holds it stops, while work begun after the
    // reset does not start out cancelled. The higher generation is the second guard, for results
    // that are already on their way.
    m_private->cancelled->store(true);
    m_private->cancelled = std::make_shared<std::atomic<bool>>(false);
    ++m_private->generation;
    m_private->settingsDamaged = false;
    m_private->copiesToRead.clear();
    // Lets the next refresh start a run of its own instead of joining the one that was just
    // cancelled.
    m_refreshTask.reset();
    assign(this, m_isRefreshing, false, &CalendarController::isRefreshingChanged);
    assign(this, m_accounts, QList<CalendarAccount>(), &CalendarController::accountsChanged);
    assign(this, m_caches, QHash<QUuid, CalendarCache>(), &CalendarController::cachesChanged);
    assign(this, m_outbox, CalendarOutbox(), &CalendarController::outboxChanged);
    assign(this, m_fetchedWindow, std::optional<CalendarInterval>(),
           &CalendarController::fetchedWindowChanged);
    assign(this, m_branchedTasks, QList<QUuid>(), &CalendarController::branchedTasksChanged);
    assign(this, m_errorMessage, std::optional<QString>(),
           &CalendarController::errorMessageChanged);
    // With no cache left this takes the short way and empties the occurrences, the marked days and
    // the tasks, along with the conflicts.
    recompute();
    // The future ends when the passwords are deleted and carries the keyring's failure, if any.
    // The state in memory is already empty when the call returns.
    return onKeyringQueue([credentials = m_credentials] { credentials.deleteAll(); });
}

} // namespace brivalen
