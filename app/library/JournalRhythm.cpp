/*
 * Works out writing runs and anniversaries from dates, and picks, advances and translates the
 * question of the day. Dates are first reduced to calendar days, so several entries on one day
 * count once in a run. A question is known by its place in one fixed table, and the helper that
 * translates it also remembers the resulting text in a process-wide map, so that the question can
 * be found again after a change of language.
 */
#include "app/library/JournalRhythm.h"

#include <QCoreApplication>
#include <QHash>

#include <algorithm>
#include <array>

namespace brivalen {

namespace {

// Julian day number of 1 January of year 1 in the Gregorian calendar, minus one: the ordinal of
// a day in its era is its Julian day minus this.
constexpr qint64 eraOffset = 1721425;

// The source texts serve as translation keys and are only marked here; promptAt() translates them
// at each call, under the same context name. The order is part of the behaviour, since a date
// selects a place in it.
constexpr std::array<const char *, 15> promptKeys = {
    QT_TRANSLATE_NOOP("JournalRhythm", "Qu'est-ce qui vous a fait sourire aujourd'hui ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "Quelle odeur, quel bruit retenez-vous de cette journée ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "Qui avez-vous eu envie d'appeler ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "Qu'avez-vous appris sans le chercher ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "De quoi êtes-vous reconnaissant, même petit ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "Qu'est-ce qui vous a coûté le plus d'énergie ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "Décrivez un lieu traversé aujourd'hui."),
    QT_TRANSLATE_NOOP("JournalRhythm", "Qu'est-ce que vous remettez à demain ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "Quelle phrase entendue vous reste en tête ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "Qu'auriez-vous fait autrement ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "Qu'est-ce qui vous attend demain et vous réjouit ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "À quoi avez-vous pensé en vous réveillant ?"),
    QT_TRANSLATE_NOOP("JournalRhythm",
                      "Quel objet avez-vous eu entre les mains le plus longtemps ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "Qu'est-ce qui a changé depuis l'an dernier à cette date ?"),
    QT_TRANSLATE_NOOP("JournalRhythm", "Quelle petite chose aimeriez-vous ne pas oublier ?"),
};

// Every text a question has been shown as, in any language, with its place: what a change of
// language finds the same question by.
QHash<QString, qsizetype> &shownPrompts()
{
    static QHash<QString, qsizetype> shown;
    return shown;
}

QString promptAt(qsizetype index)
{
    const QString text = QCoreApplication::translate("JournalRhythm", promptKeys.at(size_t(index)));
    shownPrompts().insert(text, index);
    return text;
}

} // namespace

JournalRhythm JournalRhythm::compute(const QList<QDateTime> &dates, const QDateTime &now,
                                     const LibraryCalendar &calendar)
{
    QList<QDate> days;
    days.reserve(dates.size());
    for (const QDateTime &date : dates)
        days.append(calendar.day(date));
    return fromDays(std::move(days), calendar.day(now));
}

JournalRhythm JournalRhythm::fromDays(QList<QDate> days, const QDate &today)
{
    // A future day left in would become the newest, and its negative distance to today would pass
    // the test for a current run.
    days.removeIf([&](const QDate &day) { return !day.isValid() || day > today; });
    // Sorted before std::unique, which removes only neighbouring duplicates; newest first, as both
    // loops below walk back in time.
    std::sort(days.begin(), days.end(), std::greater<>());
    days.erase(std::unique(days.begin(), days.end()), days.end());
    if (days.isEmpty())
        return {};

    const QDate newest = days.first();
    JournalRhythm rhythm;
    rhythm.wroteToday = newest == today;

    // A newest day of yesterday keeps the run alive. With today the 10th and days 9, 8 and 6, the
    // run is 2; with 8 as the newest day it stays 0.
    if (newest.daysTo(today) <= 1) {
        rhythm.current = 1;
        QDate previous = newest;
        for (qsizetype i = 1; i < days.size(); ++i) {
            if (days[i].daysTo(previous) != 1)
                break;
            ++rhythm.current;
            previous = days[i];
        }
    }

    qint64 run = 1;
    rhythm.best = 1;
    QDate previous = newest;
    for (qsizetype i = 1; i < days.size(); ++i) {
        // Days 20, 19, 15, 14, 13 give runs of 1, 2, 1, 2, 3, so the best is 3.
        run = days[i].daysTo(previous) == 1 ? run + 1 : 1;
        rhythm.best = std::max(rhythm.best, run);
        previous = days[i];
    }
    return rhythm;
}

QList<QDateTime> JournalRhythm::anniversaries(const QList<QDateTime> &dates, const QDateTime &now,
                                              const LibraryCalendar &calendar)
{
    const QDate today = calendar.day(now);
    QList<QDateTime> kept;
    for (const QDateTime &date : dates) {
        if (isAnniversary(calendar.day(date), today))
            kept.append(date);
    }
    std::stable_sort(kept.begin(), kept.end(), std::greater<>());
    return kept;
}

bool JournalRhythm::isAnniversary(const QDate &day, const QDate &today)
{
    // 29 February therefore matches only in leap years, and an entry written earlier today is no
    // anniversary.
    return day.month() == today.month() && day.day() == today.day() && day.year() < today.year();
}

qint64 JournalRhythm::anniversaryYears(const QDateTime &date, const QDateTime &now,
                                       const LibraryCalendar &calendar)
{
    return calendar.day(now).year() - calendar.day(date).year();
}

QStringList dailyPrompts()
{
    QStringList prompts;
    for (qsizetype i = 0; i < qsizetype(promptKeys.size()); ++i)
        prompts.append(promptAt(i));
    return prompts;
}

QString dailyPrompt(const QDateTime &date, const LibraryCalendar &calendar)
{
    const QDate day = calendar.day(date);
    // Ordinals 14, 15 and 16 give places 14, 0 and 1. An invalid day takes the first question. A
    // negative ordinal loses its sign below, because % would keep it and give a negative index.
    const qint64 ordinal = day.isValid() ? day.toJulianDay() - eraOffset : 0;
    const qint64 count = qint64(promptKeys.size());
    return promptAt(qsizetype((ordinal < 0 ? -ordinal : ordinal) % count));
}

QString nextDailyPrompt(const QString &shown)
{
    const qsizetype count = qsizetype(promptKeys.size());
    // Texts are compared in the language in force. No match leaves 0, hence the second question;
    // the last place gives 15 % 15 = 0.
    qsizetype index = 0;
    for (qsizetype i = 0; i < count; ++i) {
        if (promptAt(i) == shown) {
            index = i;
            break;
        }
    }
    return promptAt((index + 1) % count);
}

QString dailyPromptInCurrentLanguage(const QString &shown)
{
    for (qsizetype index = 0; index < qsizetype(promptKeys.size()); ++index) {
        if (shown == QLatin1String(promptKeys.at(size_t(index))))
            return promptAt(index);
    }
    const auto found = shownPrompts().constFind(shown);
    // The place is copied out of the map before promptAt() inserts into that same map, so the
    // iterator is not used after the change.
    return found == shownPrompts().cend() ? shown : promptAt(*found);
}

} // namespace brivalen
