/*
 * Builds in-memory fixtures for timeline tests: journal summaries, memos, a French calendar and a
 * window state whose clock the test holds. The page and folder builders go through summary and
 * then set the position on the document it made. Nothing is written to disk, so the file names and
 * directories are only plausible values.
 */
#pragma once

#include "app/library/LibraryWindowState.h"
#include "tests/core/vault/VaultFixtures.h"

#include <QTimeZone>

#include <memory>

namespace brivalen::test {

// A journal summary as the journal reload makes it, with a stable file name built from a number.
inline JournalSummary summary(int number, std::optional<JournalDocument::Kind> kind,
                              std::optional<QDateTime> createdAt, const QString &text = {},
                              const QList<QUuid> &folders = {})
{
    JournalSummary made;
    // The number is zero-padded to twelve decimal digits, so 7 ends the id in 000000000007 and the
    // same number gives the same id again. Two summaries in one test need different numbers.
    made.file.id =
        QUuid(QStringLiteral("00000000-0000-4000-8000-%1").arg(number, 12, 10, QLatin1Char('0')));
    made.file.digest = QString::number(number).rightJustified(64, QLatin1Char('a'));
    made.file.filename =
        made.file.id.toString(QUuid::WithoutBraces) + made.file.digest + QStringLiteral(".entry");
    made.file.directory = kind && *kind != JournalDocument::Kind::journal
                              ? QStringLiteral("pages/x")
                              : QStringLiteral("journal/2025");
    made.text = text;
    made.createdAt = createdAt;
    // Without a kind the summary carries no document, and its folders argument is dropped. page
    // and folder write through the document, so they must pass a kind.
    if (kind)
        made.document = JournalDocument{*kind, folders, std::nullopt};
    return made;
}

inline JournalSummary page(int number, const QString &text, const QList<QUuid> &folders = {},
                           std::optional<qint64> position = std::nullopt)
{
    JournalSummary made =
        summary(number, JournalDocument::Kind::page, utc(2025, 1, 1), text, folders);
    made.document->position = position;
    return made;
}

inline JournalSummary folder(int number, const QString &name, const QList<QUuid> &folders = {},
                             std::optional<qint64> position = std::nullopt)
{
    JournalSummary made =
        summary(number, JournalDocument::Kind::folder, utc(2025, 1, 1), name, folders);
    made.document->position = position;
    return made;
}

inline Memo memo(const QDateTime &createdAt, int number, const QString &title = {},
                 const QStringList &tags = {})
{
    Memo made;
    made.metadata = sampleMetadata(createdAt, number);
    made.metadata.title = title;
    made.metadata.tags = tags;
    return made;
}

inline LibraryCalendar calendarIn(const char *zone)
{
    return {QTimeZone(zone), QLocale(QLocale::French, QLocale::France)};
}

// A window state on a settable clock in Paris.
struct StateFixture {
    explicit StateFixture(const QDateTime &now, const char *zone = "Europe/Paris")
        : clock(std::make_shared<FixedClock>(now))
        , state(clock, calendarIn(zone))
    {
    }
    // Declared before the state because members are initialised in this order and the state is
    // built from the clock.
    std::shared_ptr<FixedClock> clock;
    LibraryWindowState state;
};

} // namespace brivalen::test
