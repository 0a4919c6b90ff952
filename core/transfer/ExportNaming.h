#pragma once

#include <QDateTime>
#include <QSet>
#include <QString>
#include <QTimeZone>

#include <optional>

namespace brivalen {

// The naming rules of the vault export: the dated export folder, the month folders, the base name
// shared by a memo's audio and metadata files (local date and time, then the title made safe for
// a file name), clash suffixes inside one month folder, and the reading of such a name back into
// a date and a title. Pure functions of their arguments.
class ExportNaming {
public:
    static constexpr qsizetype maximumTitleBytes = 180;

    struct LocalComponents {
        int year = 1970;
        int month = 1;
        int day = 1;
        int hour = 0;
        int minute = 0;
        bool operator==(const LocalComponents &) const = default;
    };
    struct Parsed {
        QDateTime createdAt;
        QString title;
        bool operator==(const Parsed &) const = default;
    };

    static LocalComponents localComponents(const QDateTime &date, const QTimeZone &timeZone);
    // "Brivalen – export du YYYY-MM-DD" (an en dash) in the time zone.
    static QString folderName(const QDateTime &date, const QTimeZone &timeZone);
    // Candidate n of the export folder: the folder name for 1, then "<name> (n)".
    static QString folderCandidate(const QDateTime &date, const QTimeZone &timeZone, int number);
    // "YYYY/MM": two folders.
    static QString monthFolder(const QDateTime &date, const QTimeZone &timeZone);
    static QString monthFolder(const LocalComponents &local);
    // "YYYY-MM-DD HHhMM", then " – " and the sanitised title when it is not empty.
    static QString baseName(const QString &title, const QDateTime &date, const QTimeZone &timeZone);
    static QString baseName(const QString &title, const LocalComponents &local);
    // The title as a file name: reserved characters become "-" (a colon between two digits "h"),
    // line breaks and controls spaces, format characters go, runs of white space become one
    // space, dots and spaces go at both ends, and the whole stays within 180 UTF-8 bytes.
    static QString sanitizedTitle(const QString &title);
    // A name not yet among the used names, which then hold it: the base name, else the base name
    // followed by " (2)", " (3)"... Names are compared in composed, case-folded form, the way a
    // case-insensitive disk would see them.
    static QString uniqueName(const QString &baseName, QSet<QString> &usedNames);
    // Reads a base name back: its date in the time zone and its title; nothing for any other name.
    static std::optional<Parsed> parse(const QString &name, const QTimeZone &timeZone);

    // The "date" column of the index: "YYYY-MM-DD HH:MM" in the time zone.
    static QString indexDate(const QDateTime &date, const QTimeZone &timeZone);
    // "H:MM:SS", the seconds rounded half away from zero; hours are not limited to 24.
    static QString durationText(qint64 milliseconds);
};

} // namespace brivalen
