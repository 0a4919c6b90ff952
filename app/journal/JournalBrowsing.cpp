/*
 * Turns journal data into the words the lists and detail views show: dates, version numbers,
 * backup states, a title and body split from Markdown, and a single title for a summary. Nothing
 * is kept between calls apart from two constant marker strings, and the language comes from
 * appLocale() or from a locale passed in. Rendering is left to JournalMarkdown, which the text
 * routines call as little as they can: one takes a cached rendering or cuts the source for a
 * preview, the other first tests whether a line holds markup. An empty string or nullopt means
 * there is nothing to show.
 */
#include "app/journal/JournalBrowsing.h"

#include "app/kit/LocalizedDateText.h"

#include "app/services/AppLanguageState.h"
#include "core/vault/VaultIdentity.h"
#include "markdown/JournalMarkdown.h"

#include <QCoreApplication>
#include <QTextBoundaryFinder>

namespace brivalen {

bool JournalViewContext::configurationReadable() const
{
    return vault && vault->configurationReadable();
}

QString journalAbbreviatedDate(const QDateTime &date, bool withTime)
{
    const QLocale locale = appLocale();
    // The day is read after the change to local time: 23:30 UTC on 11 March is written as 12 March
    // where clocks run an hour ahead.
    const QDateTime local = date.toLocalTime();
    QString text = journalAbbreviatedDay(local.date(), locale);
    if (withTime)
        text += QStringLiteral(", ") + locale.toString(local.time(), QLocale::ShortFormat);
    return text;
}

QString journalAbbreviatedDay(const QDate &day, const QLocale &locale)
{
    // The locale's own order and abbreviations: "23 déc. 2026", "Dec 23, 2026".
    return localizedDateText(day, QStringLiteral("yMMMd"), locale);
}

QString journalVersionText(qint64 versionIndex, qint64 versionCount)
{
    if (versionCount <= 1)
        return {};
    // The index is written as received, so it has to count from 1 for the first version to read
    // "Version 1 sur 3".
    return QCoreApplication::translate("brivalen::JournalEntryLinkDelegate", "Version %1 sur %2")
        .arg(versionIndex)
        .arg(versionCount);
}

QString journalCompleteDate(const QDateTime &date, bool withTime)
{
    const QLocale locale = appLocale();
    const QDateTime local = date.toLocalTime();
    QString text = locale.toString(local.date(), QLocale::LongFormat);
    // Both values go in through one arg() call, so a percent sign inside the date is not taken for
    // a place marker.
    if (withTime)
        text = QCoreApplication::translate("JournalBrowsing", "%1 à %2")
                   .arg(text, locale.toString(local.time(), QLocale::ShortFormat));
    return text;
}

std::optional<JournalBackupLabel>
JournalBackupLabel::of(const std::optional<MemoBackupStatus> &status)
{
    if (!status)
        return std::nullopt;
    switch (*status) {
    case MemoBackupStatus::saved:
        return JournalBackupLabel{
            QCoreApplication::translate("JournalBackupLabel", "Sauvegardé sur Nextcloud"),
            MemoBackupStatus::saved, false};
    case MemoBackupStatus::pending:
        return JournalBackupLabel{
            QCoreApplication::translate("JournalBackupLabel", "En attente de sauvegarde"),
            MemoBackupStatus::pending, false};
    case MemoBackupStatus::attention:
        return JournalBackupLabel{QCoreApplication::translate("JournalBackupLabel", "À vérifier"),
                                  MemoBackupStatus::attention, true};
    }
    // Reached when the value matches none of the cases above.
    return std::nullopt;
}

JournalReadingText JournalReadingText::of(const QString &text, bool preview,
                                          const std::optional<QString> &cached)
{
    QString readable;
    // A cached text wins over the preview limit and is used whole, even when it is empty.
    if (cached) {
        readable = *cached;
    } else if (preview && text.size() > 2000) {
        // The limit counts whole graphemes, so the cut never splits a surrogate pair or a combined
        // accent. size() counts UTF-16 units instead: 1250 emoji of two units each pass the test
        // above with 2500, the finder then runs out before 2000 steps, and end stays at the full
        // length.
        QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
        qsizetype end = text.size();
        for (int characters = 0; characters < 2000; ++characters) {
            const qsizetype next = finder.toNextBoundary();
            if (next < 0)
                break;
            end = next;
        }
        readable = JournalMarkdown::readableText(text.left(end));
    } else {
        readable = JournalMarkdown::readableText(text);
    }
    const QStringList lines = readable.split(QLatin1Char('\n'));
    JournalReadingText result;
    if (readable.isEmpty())
        return result;
    result.title = lines.first();
    // "A\n\nB\nC\n" gives the title "A" and the body "B\nC": blank lines go at both ends of the
    // body, those between its paragraphs stay.
    if (lines.size() >= 2) {
        QString body = lines.mid(1).join(QLatin1Char('\n'));
        while (body.startsWith(QLatin1Char('\n')) || body.startsWith(QLatin1Char('\r')))
            body.remove(0, 1);
        while (body.endsWith(QLatin1Char('\n')) || body.endsWith(QLatin1Char('\r')))
            body.chop(1);
        result.body = body;
    }
    return result;
}

namespace {

// Whether a trimmed line may read differently once rendered to plain text: block markers at its
// start (lists, quotes, headings, breaks), inline markers anywhere (emphasis, code, links, HTML,
// entities, escapes, strikethrough). Other lines are their own plain text.
bool mayHoldMarkup(QStringView line)
{
    if (line.isEmpty())
        return false;
    static const QString blockMarkers = QStringLiteral("-+=>#");
    // A leading digit may open a numbered list, so "3 pommes" also counts as possible markup. A
    // needless yes only costs a rendering, a wrong no would leave raw markers in a title.
    const QChar first = line.front();
    if (first.isDigit() || blockMarkers.contains(first))
        return true;
    static const QString inlineMarkers = QStringLiteral("*_[]`<>&\\~|");
    for (const QChar c : line) {
        if (inlineMarkers.contains(c))
            return true;
    }
    return false;
}

} // namespace

QString summaryTitle(const JournalSummary &summary)
{
    if (summary.unreadable)
        return QCoreApplication::translate("LibraryView", "Souvenir illisible");
    // A folder's text is its name, shown as typed.
    if (summary.kind() == JournalDocument::Kind::folder)
        return summary.text;
    // A display title that is present but empty falls through to the text.
    if (summary.displayTitle && !summary.displayTitle->isEmpty())
        return *summary.displayTitle;
    // The first line that reads as something: a line of spaces or of a lone image would make an
    // empty title.
    for (const QString &line : journalNonEmptyLines(summary.text)) {
        const QStringView trimmed = QStringView(line).trimmed();
        if (trimmed.isEmpty())
            continue;
        if (!mayHoldMarkup(trimmed))
            return trimmed.toString();
        const QString plain = JournalMarkdown::plainText(line).trimmed();
        if (!plain.isEmpty())
            return plain;
    }
    if (summary.attachmentFilename)
        return *summary.attachmentFilename;
    if (summary.boardTitle)
        return *summary.boardTitle;
    if (summary.photoCount > 0)
        return QCoreApplication::translate("LibraryView", "Photo du souvenir");
    if (summary.hasAudio)
        return QCoreApplication::translate("LibraryView", "Entrée audio");
    return QCoreApplication::translate("LibraryView", "Note manuscrite");
}

} // namespace brivalen
