#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <functional>

class QLabel;

namespace brivalen {

// A date relative to now in the locale's words, in its largest whole unit: "il y a 3 jours",
// "il y a 5 minutes", "dans 2 heures"; under a minute, "il y a 12 secondes"; under a second,
// "maintenant". Uses ICU.
QString relativeDateText(const QDateTime &date, const QDateTime &now,
                         const QLocale &locale = QLocale());

// Shows `text()` in the label now and again every ten seconds for as long as the label lives, so
// that a relative date ("il y a 12 secondes") stays true while it is on screen. The timer is the
// label's child named "relativeDate.ticker".
void showRelativeDate(QLabel *label, std::function<QString()> text);

} // namespace brivalen
