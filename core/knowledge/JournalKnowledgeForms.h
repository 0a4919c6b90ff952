#pragma once

#include "core/journal/JournalKnowledge.h"

#include <QDateTime>
#include <QList>
#include <QLocale>
#include <QString>
#include <QStringList>

#include <optional>

namespace brivalen {

// The rules shared by the forms over a note's knowledge record and saved views: labels, option
// lists and input limits.
namespace JournalKnowledgeForms {

constexpr qsizetype maximumQueryBytes = 512;
constexpr qsizetype maximumTagBytes = 120;

QString statusLabel(JournalKnowledge::Status status);

struct StatusOption {
    std::optional<JournalKnowledge::Status> status;
    QString label;
};
// The first option, meaning no status, under the given label ("Tous", "Aucun"), then the four
// statuses in order.
QList<StatusOption> statusOptions(const QString &noneLabel);

struct PeriodOption {
    std::optional<JournalSavedView::Period> period;
    QString label;
};
QList<PeriodOption> periodOptions();

// The collections a saved view may pick: the known ones and the rule's own, without exact
// duplicates, in plain character order (not the locale's).
QStringList collectionOptions(const QStringList &known, const std::optional<QString> &current);

// Whether a saved view may be saved: a title that is not blank, a query of at most 512 UTF-8
// bytes and a tag of at most 120.
bool savedViewIsSavable(const QString &title, const JournalSavedView &rule);

// An optional flag as stored: true when on, absent when off (never false).
inline std::optional<bool> storedFlag(bool on)
{
    return on ? std::optional<bool>(true) : std::nullopt;
}

// A date in the locale's abbreviated style, without time ("16 déc. 2026").
QString abbreviatedDate(const QDateTime &date, const QLocale &locale);

} // namespace JournalKnowledgeForms

} // namespace brivalen
