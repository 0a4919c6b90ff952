#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

namespace brivalen {

// A date relative to now in the locale's words, in its largest whole unit: "il y a 3 jours",
// "il y a 5 minutes", "dans 2 heures"; under a minute, "il y a 12 secondes". Uses ICU.
QString relativeDateText(const QDateTime &date, const QDateTime &now,
                         const QLocale &locale = QLocale());

} // namespace brivalen
