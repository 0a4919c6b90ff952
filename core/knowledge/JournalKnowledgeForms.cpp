/*
 * Builds the labels, option lists, limits check and dates that forms show for knowledge records
 * and saved views. The functions are free and keep no state between calls, so they can be called
 * in any order. Fixed labels go through Qt's translation lookup at each call, with the French text
 * as the source string. Dates are formatted by ICU, with Qt as the fallback.
 */
#include "core/knowledge/JournalKnowledgeForms.h"

#include "core/journal/JournalText.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <unicode/datefmt.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>

#include <algorithm>
#include <memory>

namespace brivalen {

namespace JournalKnowledgeForms {

QString statusLabel(JournalKnowledge::Status status)
{
    switch (status) {
    case JournalKnowledge::Status::inbox:
        return QCoreApplication::translate("JournalKnowledge", "À traiter");
    case JournalKnowledge::Status::active:
        return QCoreApplication::translate("JournalKnowledge", "En cours");
    case JournalKnowledge::Status::done:
        return QCoreApplication::translate("JournalKnowledge", "Terminé");
    case JournalKnowledge::Status::archived:
        return QCoreApplication::translate("JournalKnowledge", "Archivé");
    }
    // Reached only by a value outside the enumerators above, which gets a null string.
    return {};
}

QList<StatusOption> statusOptions(const QString &noneLabel)
{
    QList<StatusOption> options{{std::nullopt, noneLabel}};
    for (const JournalKnowledge::Status status : JournalKnowledge::allStatuses())
        options.append({status, statusLabel(status)});
    return options;
}

QList<PeriodOption> periodOptions()
{
    return {
        {std::nullopt, QCoreApplication::translate("JournalSavedViewEditor", "Toutes les dates")},
        {JournalSavedView::Period::week,
         QCoreApplication::translate("JournalSavedViewEditor", "7 derniers jours")},
        {JournalSavedView::Period::month,
         QCoreApplication::translate("JournalSavedViewEditor", "30 derniers jours")},
        {JournalSavedView::Period::year,
         QCoreApplication::translate("JournalSavedViewEditor", "Cette année")},
    };
}

QStringList collectionOptions(const QStringList &known, const std::optional<QString> &current)
{
    QStringList options = known;
    if (current)
        options.append(*current);
    std::sort(options.begin(), options.end(),
              [](const QString &a, const QString &b) { return a.compare(b) < 0; });
    // std::unique drops only adjacent equals, so the sort must come first: known "b", "a" with
    // current "a" sorts to "a", "a", "b" and leaves "a", "b". The comparison is case-sensitive, so
    // "Z" comes before "a" and both "A" and "a" stay.
    options.erase(std::unique(options.begin(), options.end()), options.end());
    return options;
}

bool savedViewIsSavable(const QString &title, const JournalSavedView &rule)
{
    // The limits count encoded bytes, not characters: "é" takes two, so 60 of them fill a tag. An
    // empty query or tag passes.
    return !JournalText::trimmed(title).isEmpty() &&
           rule.query.toUtf8().size() <= maximumQueryBytes &&
           rule.tag.toUtf8().size() <= maximumTagBytes;
}

QString abbreviatedDate(const QDateTime &date, const QLocale &locale)
{
    const icu::Locale icuLocale(locale.name().toLatin1().constData());
    std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createDateInstance(icu::DateFormat::kMedium, icuLocale));
    if (!format)
        return locale.toString(date.toLocalTime().date(), QLocale::ShortFormat);
    const QByteArray zoneId = QTimeZone::systemTimeZoneId();
    // The formatter takes ownership of the zone. The system zone decides the day shown: 23:30 UTC
    // on the 16th is the 17th in Paris.
    format->adoptTimeZone(icu::TimeZone::createTimeZone(
        icu::UnicodeString::fromUTF8(icu::StringPiece(zoneId.constData(), int(zoneId.size())))));
    icu::UnicodeString text;
    format->format(UDate(date.toMSecsSinceEpoch()), text);
    // The length is passed because ICU's buffer need not be null-terminated; QString copies it
    // before text is destroyed.
    return QString(reinterpret_cast<const QChar *>(text.getBuffer()), text.length());
}

} // namespace JournalKnowledgeForms

} // namespace brivalen
