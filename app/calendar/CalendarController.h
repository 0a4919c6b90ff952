#pragma once

#include "core/caldav/CalDAVCollection.h"
#include "core/caldav/CalendarCache.h"
#include "core/caldav/CalendarCredentialStore.h"
#include "core/caldav/CalendarFeed.h"
#include "core/caldav/CalendarOutbox.h"
#include "core/caldav/CalendarSettings.h"
#include "core/calendar/CalendarCachedObject.h"
#include "core/calendar/CalendarObject.h"
#include "core/calendar/CalendarObjectDraft.h"
#include "core/calendar/CalendarOccurrence.h"
#include "core/calendar/GregorianCalendar.h"
#include "core/foundation/JournalKnowledgeStatus.h"
#include "core/net/HTTPClient.h"

#include <QDateTime>
#include <QFuture>
#include <QHash>
#include <QList>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <atomic>
#include <exception>
#include <functional>
#include <memory>
#include <optional>

namespace brivalen {

class AppEnvironment;
class Keychain;
struct TaskProjectionOutcome;

// Why a change of a calendar object is refused; its text is what the calling view shows.
class CalendarWriteRefusal : public std::exception {
public:
    enum class Case {
        notEditable,
        readOnlyCollection,
        noWritableCollection,
        unknownAccount,
        unknownObject,
        queueUnusable
    };

    explicit CalendarWriteRefusal(Case refusalCase)
        : m_case(refusalCase)
    {
    }
    Case refusalCase() const { return m_case; }
    QString localizedDescription() const;
    const char *what() const noexcept override;
    bool operator==(const CalendarWriteRefusal &other) const { return m_case == other.m_case; }

private:
    Case m_case;
};

// The calendars of the vault: accounts, their cached server content, the queued local changes,
// and what the calendar screens show for the displayed period. One instance for the whole run,
// on the main thread. Network work runs on worker threads and continues on this object's thread;
// nothing here waits in a nested event loop.
class CalendarController : public QObject {
    Q_OBJECT
    Q_PROPERTY(QList<CalendarAccount> accounts READ accounts NOTIFY accountsChanged)
    Q_PROPERTY(bool isRefreshing READ isRefreshing NOTIFY isRefreshingChanged)
    Q_PROPERTY(
        std::optional<QDateTime> lastRefreshAt READ lastRefreshAt NOTIFY lastRefreshAtChanged)
    Q_PROPERTY(std::optional<QString> errorMessage READ errorMessage NOTIFY errorMessageChanged)
    Q_PROPERTY(
        QDateTime visibleMonth READ visibleMonth WRITE setVisibleMonth NOTIFY visibleMonthChanged)
    Q_PROPERTY(std::optional<CalendarInterval> displayInterval READ displayInterval WRITE
                   setDisplayInterval NOTIFY displayIntervalChanged)
    Q_PROPERTY(QList<CalendarOccurrence> occurrences READ occurrences NOTIFY occurrencesChanged)
    Q_PROPERTY(QSet<QDateTime> daysWithEvents READ daysWithEvents NOTIFY daysWithEventsChanged)
    Q_PROPERTY(QList<CalendarOccurrence> tasks READ tasks NOTIFY tasksChanged)
    Q_PROPERTY(qint64 unreadableCount READ unreadableCount NOTIFY unreadableCountChanged)
    Q_PROPERTY(QList<CalendarPendingWrite> conflicts READ conflicts NOTIFY conflictsChanged)
    Q_PROPERTY(qint64 pendingCount READ pendingCount NOTIFY pendingCountChanged)
    Q_PROPERTY(QList<QUuid> branchedTasks READ branchedTasks NOTIFY branchedTasksChanged)
    Q_PROPERTY(qint64 journalRevision READ journalRevision NOTIFY journalRevisionChanged)
    Q_PROPERTY(QHash<QUuid, CalendarCache> caches READ caches NOTIFY cachesChanged)
    Q_PROPERTY(CalendarOutbox outbox READ outbox NOTIFY outboxChanged)
    Q_PROPERTY(std::optional<CalendarInterval> fetchedWindow READ fetchedWindow NOTIFY
                   fetchedWindowChanged)
    Q_PROPERTY(GregorianCalendar calendar READ calendar WRITE setCalendar NOTIFY calendarChanged)
    Q_PROPERTY(bool outboxIsUnusable READ outboxIsUnusable NOTIFY outboxIsUnusableChanged)

public:
    // Where a new event or task can go.
    struct CreationTarget {
        CalendarAccount account;
        CalDAVCollection collection;
        // The account's UUID in upper case, ":", the collection's path.
        QString id() const;
        bool operator==(const CreationTarget &) const = default;
    };

    // One HTTP client per refresh, write and check; called on the main thread.
    using HTTPClientFactory = std::function<std::shared_ptr<HTTPClient>()>;

    // The default factory: the desktop's HTTP client with a 60-second idle timeout and the
    // system's trust.
    static HTTPClientFactory defaultHTTPClientFactory();

    CalendarController(AppEnvironment &environment, std::shared_ptr<Keychain> keychain,
                       HTTPClientFactory clientFactory = {}, QObject *parent = nullptr);
    ~CalendarController() override;

    // Quitting: every request under way stops where it stands (a write it carried stays queued
    // for the next launch), then done is called on the main thread once no task of the controller
    // runs. Registered with the environment's shutdown by the constructor.
    void aboutToShutdown(std::function<void()> done);

    // State.
    const QList<CalendarAccount> &accounts() const { return m_accounts; }
    bool isRefreshing() const { return m_isRefreshing; }
    const std::optional<QDateTime> &lastRefreshAt() const { return m_lastRefreshAt; }
    const std::optional<QString> &errorMessage() const { return m_errorMessage; }
    const QDateTime &visibleMonth() const { return m_visibleMonth; }
    void setVisibleMonth(const QDateTime &month);
    const std::optional<CalendarInterval> &displayInterval() const { return m_displayInterval; }
    void setDisplayInterval(const std::optional<CalendarInterval> &interval);
    const QList<CalendarOccurrence> &occurrences() const { return m_occurrences; }
    const QSet<QDateTime> &daysWithEvents() const { return m_daysWithEvents; }
    const QList<CalendarOccurrence> &tasks() const { return m_tasks; }
    qint64 unreadableCount() const { return m_unreadableCount; }
    const QList<CalendarPendingWrite> &conflicts() const { return m_conflicts; }
    qint64 pendingCount() const { return m_pendingCount; }
    const QList<QUuid> &branchedTasks() const { return m_branchedTasks; }
    qint64 journalRevision() const { return m_journalRevision; }
    AppEnvironment &environment() const { return m_environment; }
    const CalendarCredentialStore &credentials() const { return m_credentials; }
    // The password stored for the account, read on the keyring queue after the calls asked
    // before it; the future throws the keyring's error.
    QFuture<std::optional<QString>> storedPassword(const QUuid &account) const;
    const QHash<QUuid, CalendarCache> &caches() const { return m_caches; }
    const CalendarOutbox &outbox() const { return m_outbox; }
    const std::optional<CalendarInterval> &fetchedWindow() const { return m_fetchedWindow; }
    const GregorianCalendar &calendar() const { return m_calendar; }
    void setCalendar(const GregorianCalendar &calendar);
    bool outboxIsUnusable() const { return m_outboxIsUnusable; }
    // The refresh running now, if any.
    std::optional<QFuture<void>> refreshTask() const { return m_refreshTask; }
    // How many requests to the servers may be under way at once; the files are read beside them.
    int networkThreadCount() const;

    // Reading and saving.
    // Reads settings, caches and the outbox off the main thread and installs them here.
    QFuture<void> reload();
    void saveSettings();
    bool hasReadableCalendars() const;
    CalendarInterval monthRange(const QDateTime &date) const;
    // The month of the date with the days of its first and last weeks in the months around.
    CalendarInterval monthWeeksRange(const QDateTime &date) const;
    bool fetchedWindowCovers(const QDateTime &date) const;
    CalendarInterval fetchWindow(const QDateTime &date) const;

    // Refresh: a caller during a running refresh gets the running one.
    QFuture<void> refresh();
    // Derives what the views show from the caches and the outbox.
    void recompute();

    // Writes; they throw CalendarWriteRefusal, ICalendarError or the outbox store's error.
    QList<CreationTarget> creationTargets(CalendarObject::Kind kind) const;
    QString create(const CalendarObject::Draft &draft, CalendarObject::Kind kind,
                   const QUuid &accountID, const std::optional<QString> &collectionPath = {});
    void update(const CalendarOccurrence &occurrence, const CalendarObject::Draft &draft);
    void deleteOccurrence(const CalendarOccurrence &occurrence);
    bool canReschedule(const CalendarOccurrence &occurrence) const;
    void reschedule(const CalendarOccurrence &occurrence, const CalendarInterval &interval);
    bool canChangeStatus(const CalendarOccurrence &occurrence) const;
    // No status removes STATUS (an undo to a task that had none).
    void setStatus(const CalendarOccurrence &occurrence,
                   const std::optional<JournalKnowledgeStatus> &status);

    // Lookups.
    std::optional<CalendarAccount> account(const CalendarOccurrence &occurrence) const;
    std::optional<CalDAVCollection> collection(const QString &objectPath,
                                               const CalendarAccount &account) const;
    std::optional<CalDAVCollection> collection(const CalendarOccurrence &occurrence,
                                               const CalendarAccount &account) const;
    std::optional<CalendarCachedObject> cachedObject(const QString &path,
                                                     const std::optional<QUuid> &accountID) const;
    void applyToCache(const std::optional<CalendarCachedObject> &object, const QString &path,
                      const QUuid &accountID, const QString &collectionPath);

    // Accounts. addAccount and updateAccount store the password on the keyring queue first (the
    // keyring may ask to be unlocked), then change the account from the event loop; their future
    // ends then, or with CalendarCredentialStore::StoreError when the password cannot be stored,
    // nothing else changed. removeAccount deletes the password on that queue, after what was asked
    // of the keyring before.
    QFuture<void> addAccount(const CalendarAccount &account, const QString &password);
    QFuture<void> updateAccount(const CalendarAccount &account,
                                const std::optional<QString> &password);
    void removeAccount(const CalendarAccount &account);
    // The collections of the server; the future fails with the check's error.
    QFuture<QList<CalDAVCollection>> checkAccount(const QString &server, const QString &loginName,
                                                  const QString &password);
    // The French text of any failure of a server or of the keyring.
    static QString failureMessage(const std::exception_ptr &error);
    // The error a worker threw, out of the wrapper its future carries it in.
    static std::exception_ptr unwrapped(const std::exception_ptr &error);

    // Conflicts: send my version again, based on what the server holds, or take the server's.
    // Both throw the outbox store's error.
    void keepMine(const CalendarPendingWrite &write);
    void keepLocal(const CalendarPendingWrite &write) { keepMine(write); }
    void keepServer(const CalendarPendingWrite &write);

    // Erasing everything: stops a refresh, empties accounts, caches and the queue in memory, and
    // deletes every keyring item of the service on the keyring queue; the future ends then, or
    // with CalendarCredentialStore::StoreError.
    QFuture<void> reset();

    // The calendar's product identifier ("-//Orvask//Brivalen <version>//FR").
    static QString productID();
    static QString userAgent();
    // The first day of the week of the application's language: 1 for Sunday to 7 for Saturday.
    static int weekStartOfAppLocale();

Q_SIGNALS:
    void accountsChanged();
    void isRefreshingChanged();
    void lastRefreshAtChanged();
    void errorMessageChanged();
    void visibleMonthChanged();
    void displayIntervalChanged();
    void occurrencesChanged();
    void daysWithEventsChanged();
    void tasksChanged();
    void unreadableCountChanged();
    void conflictsChanged();
    void pendingCountChanged();
    void branchedTasksChanged();
    void journalRevisionChanged();
    void cachesChanged();
    void outboxChanged();
    void fetchedWindowChanged();
    void calendarChanged();
    void outboxIsUnusableChanged();

private:
    struct Private;
    friend struct Private;

    // The periods whose events are listed: the calendar's period on screen, if any, and the
    // month of the journal's day.
    QList<CalendarInterval> displayedIntervals() const;
    // Its calendar accepts writes and no conflict waits on it.
    bool isWritableWithoutConflict(const CalendarOccurrence &occurrence) const;

    AppEnvironment &m_environment;
    CalendarCredentialStore m_credentials;
    HTTPClientFactory m_clientFactory;
    QList<CalendarAccount> m_accounts;
    bool m_isRefreshing = false;
    std::optional<QDateTime> m_lastRefreshAt;
    std::optional<QString> m_errorMessage;
    QDateTime m_visibleMonth;
    std::optional<CalendarInterval> m_displayInterval;
    QList<CalendarOccurrence> m_occurrences;
    QSet<QDateTime> m_daysWithEvents;
    QList<CalendarOccurrence> m_tasks;
    qint64 m_unreadableCount = 0;
    QList<CalendarPendingWrite> m_conflicts;
    qint64 m_pendingCount = 0;
    QList<QUuid> m_branchedTasks;
    qint64 m_journalRevision = 0;
    QHash<QUuid, CalendarCache> m_caches;
    CalendarOutbox m_outbox;
    std::optional<CalendarInterval> m_fetchedWindow;
    GregorianCalendar m_calendar;
    std::optional<QFuture<void>> m_refreshTask;
    bool m_outboxIsUnusable = false;
    std::unique_ptr<Private> m_private;
};

} // namespace brivalen
