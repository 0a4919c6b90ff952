// The two texts at the top of a vault export: the spreadsheet index and the read-me.
#include "core/transfer/ExportNaming.h"
#include "core/transfer/VaultExporter.h"

namespace brivalen {

namespace {

// Beyond LF and CR this catches vertical tab, form feed, NEL (U+0085) and the Unicode line and
// paragraph separators, since a reader that ends a row at one of them would split an unquoted
// field. A tab (0x09) lies just outside the range.
bool holdsLineBreak(QStringView text)
{
    for (const QChar c : text) {
        const char16_t unit = c.unicode();
        if ((unit >= 0x0A && unit <= 0x0D) || unit == 0x85 || unit == 0x2028 || unit == 0x2029)
            return true;
    }
    return false;
}

// French takes the singular for 0 and 1 and the plural from 2: "0 page", "1 page", "2 pages". The
// forms are UTF-8 byte strings because some hold accents, as " entrées" does.
QString plural(qint64 count, const char *one, const char *many)
{
    return QString::fromUtf8(count >= 2 ? many : one);
}

// English differs at zero: only 1 is singular, so 0 gives " pages". The figure is joined to the
// form without a separator, so the form must start with its own space.
QString englishPlural(qint64 count, const char *one, const char *many)
{
    return QString::fromUtf8(count == 1 ? one : many);
}

// What the export holds, each figure named for what it counts: the voice memos, then the
// journal's entries and pages when there are any.
QString frenchCounts(int memos, const VaultExporter::JournalCounts &journal)
{
    QString text = QString::number(memos) + plural(memos, " souvenir vocal", " souvenirs vocaux");
    // The journal part appears whole or not at all: 3 memos, 1 entry and 0 pages give "3 souvenirs
    // vocaux, 1 entrée du journal et 0 page", while two zeros leave the memos alone.
    if (journal.entries + journal.pages > 0)
        text += QStringLiteral(", ") + QString::number(journal.entries) +
                plural(journal.entries, " entrée", " entrées") + QStringLiteral(" du journal et ") +
                QString::number(journal.pages) + plural(journal.pages, " page", " pages");
    return text;
}

// Must keep the same figures and the same condition as frenchCounts, because readme puts both in
// one text. With 3 memos, 1 entry and 0 pages this gives "3 voice memories, 1 journal entry and 0
// pages".
QString englishCounts(int memos, const VaultExporter::JournalCounts &journal)
{
    QString text =
        QString::number(memos) + englishPlural(memos, " voice memory", " voice memories");
    if (journal.entries + journal.pages > 0)
        text += QStringLiteral(", ") + QString::number(journal.entries) +
                englishPlural(journal.entries, " journal entry", " journal entries") +
                QStringLiteral(" and ") + QString::number(journal.pages) +
                englishPlural(journal.pages, " page", " pages");
    return text;
}

} // namespace

// Quotes a field only when a reader could misread it bare; any other comes back unchanged. The
// text 5" mic becomes "5"" mic".
QString VaultExporter::csvField(const QString &field)
{
    // A comma, a quote or a line break would end or distort a bare field; a space at either end is
    // quoted because some readers trim it.
    const bool quoted = field.contains(QLatin1Char(',')) || field.contains(QLatin1Char('"')) ||
                        holdsLineBreak(field) || field.startsWith(QLatin1Char(' ')) ||
                        field.endsWith(QLatin1Char(' '));
    if (!quoted)
        return field;
    QString escaped = field;
    // Inner quotes are doubled before the outer pair is added; in the other order the outer pair
    // would be doubled too.
    escaped.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + escaped + QLatin1Char('"');
}

// Must run before csvField, because the apostrophe has to be the first character of the cell's
// value. The title =A1,B1 becomes '=A1,B1 here, then "'=A1,B1" in the row.
QString VaultExporter::inertField(const QString &field)
{
    static const QString formulaStarts = QStringLiteral("=+-@\t\r");
    // front() needs a non-empty string, hence the test before it. Only the first character counts:
    // a-b stays as it is, -a becomes '-a.
    if (!field.isEmpty() && formulaStarts.contains(field.front()))
        return QLatin1Char('\'') + field;
    return field;
}

// Callers hand over raw text: a field quoted beforehand would have its quotes doubled here. An
// empty field still takes its place between two commas, which keeps the columns aligned.
QString VaultExporter::csvRow(const QStringList &fields)
{
    QStringList written;
    written.reserve(fields.size());
    for (const QString &field : fields)
        written.append(csvField(field));
    return written.join(QLatin1Char(',')) + QStringLiteral("\r\n");
}

QString VaultExporter::indexCSV(const QList<Row> &rows, const QTimeZone &timeZone)
{
    // The byte order mark, once the text is stored as UTF-8, tells spreadsheets the encoding;
    // without it some would garble accents such as the one in "durée".
    QString text = QStringLiteral("\uFEFF");
    // The order must match the cells appended in the loop below, and the English half of the
    // read-me lists and translates these names.
    text += csvRow({QStringLiteral("date"), QStringLiteral("durée"), QStringLiteral("titre"),
                    QStringLiteral("tags"), QStringLiteral("note"), QStringLiteral("fichier"),
                    QStringLiteral("identifiant")});
    for (const Row &row : rows) {
        const MemoMetadata &metadata = row.metadata;
        // Only title, tags and note, the user's own words, go through inertField. The tags work
        // and ideas join to "work, ideas", whose comma makes csvRow quote the cell, so they stay
        // in one column.
        text += csvRow({ExportNaming::indexDate(metadata.createdAt, timeZone),
                        ExportNaming::durationText(metadata.durationMs), inertField(metadata.title),
                        inertField(metadata.tags.join(QStringLiteral(", "))),
                        inertField(metadata.note), row.path, metadata.id.rawValue()});
    }
    return text;
}

// Writes the French text, then the English one, from the same figures; a change to one half needs
// its counterpart in the other.
QString VaultExporter::readme(const QDateTime &exportDate, const QTimeZone &timeZone, int exported,
                              int failed, const JournalCounts &journal)
{
    // Hour and minute come from the same date and zone as the day, so the three agree even when
    // the UTC day differs from the local one.
    const ExportNaming::LocalComponents local = ExportNaming::localComponents(exportDate, timeZone);
    const QString day = ExportNaming::indexDate(exportDate, timeZone).left(10);
    // Pads to two digits in base 10: 7 h 5 reads "07h05" in French and "07:05" in English.
    const QString hour = QStringLiteral("%1").arg(local.hour, 2, 10, QLatin1Char('0'));
    const QString minute = QStringLiteral("%1").arg(local.minute, 2, 10, QLatin1Char('0'));

    QStringList lines{
        QStringLiteral("Export de votre coffre Brivalen"),
        QStringLiteral("(English version below)"),
        QString(),
        QStringLiteral("Exporté le ") + day + QStringLiteral(" à ") + hour + QLatin1Char('h') +
            minute + QStringLiteral(" : ") + frenchCounts(exported, journal) + QLatin1Char('.'),
    };
    // No failure adds no line, one is worded without a figure, and from two on the number is
    // written.
    if (failed == 1)
        lines << QStringLiteral("Un souvenir n'a pas pu être exporté ; Brivalen l'a signalé.");
    else if (failed >= 2)
        lines << QString::number(failed) +
                     QStringLiteral(" souvenirs n'ont pas pu être exportés ; Brivalen en a donné "
                                    "la liste.");
    lines
        << QString() << QStringLiteral("CE DOSSIER EST EN CLAIR")
        << QStringLiteral("Tout ce qu'il contient est lisible par quiconque y accède. Rangez-le en")
        << QStringLiteral("conséquence, et supprimez-le quand vous n'en avez plus besoin.")
        << QString() << QStringLiteral("Contenu") << QString()
        << QStringLiteral(
               "AAAA/MM/          un dossier par mois d'enregistrement, à l'heure locale")
        << QStringLiteral("  … .m4a          l'enregistrement, lisible par tout lecteur audio")
        << QStringLiteral(
               "  … .wav          idem, en qualité Archive (PCM 24 bits, sans compression)")
        << QStringLiteral("  … .json         ses métadonnées : titre, tags, note, repères, lieu")
        << QStringLiteral("index.csv         la liste des souvenirs, à ouvrir dans un tableur")
        << QStringLiteral("Journal/, Pages/  le journal et les pages, en fichiers Markdown")
        << QString()
        << QStringLiteral(
               "Les fichiers .json suivent le format de métadonnées de Brivalen, en clair.")
        << QStringLiteral("« createdAt » est la date d'enregistrement en UTC,")
        << QStringLiteral("« durationMs » la durée en millisecondes, « markers » les repères posés")
        << QStringLiteral(
               "pendant l'enregistrement, en millisecondes depuis le début, « location » le")
        << QStringLiteral(
               "lieu en millionièmes de degré. « audio.sha256 » est l'empreinte SHA-256 du")
        << QStringLiteral(
               "fichier audio voisin : elle permet de vérifier qu'il n'a pas été altéré.")
        << QString()
        << QStringLiteral("Ne sont pas exportés : la corbeille et les copies de conflit.")
        << QString() << QString(76, QLatin1Char('-')) << QString()
        << QStringLiteral("Your Brivalen vault export") << QString()
        << QStringLiteral("Exported on ") + day + QStringLiteral(" at ") + hour + QLatin1Char(':') +
               minute + QStringLiteral(": ") + englishCounts(exported, journal) + QLatin1Char('.');
    if (failed == 1)
        lines << QStringLiteral("One memory could not be exported; Brivalen reported it.");
    else if (failed >= 2)
        lines << QString::number(failed) +
                     QStringLiteral(" memories could not be exported; Brivalen listed them.");
    // This half also explains the column names, because indexCSV writes them in French only.
    lines << QString() << QStringLiteral("THIS FOLDER IS NOT ENCRYPTED")
          << QStringLiteral("Everything in it can be read by anyone who has access to it. Store it")
          << QStringLiteral("accordingly, and delete it once you no longer need it.") << QString()
          << QStringLiteral("Contents") << QString()
          << QStringLiteral("YYYY/MM/          one folder per recording month, in local time")
          << QStringLiteral("  … .m4a          the recording, playable by any audio player")
          << QStringLiteral("  … .wav          same, in Archive quality (24-bit PCM, uncompressed)")
          << QStringLiteral("  … .json         its metadata: title, tags, note, markers, location")
          << QStringLiteral("index.csv         the list of memories, to open in a spreadsheet")
          << QStringLiteral("Journal/, Pages/  the journal and the pages, as Markdown files")
          << QString()
          << QStringLiteral("The column names of index.csv are in French: date, durée (duration),")
          << QStringLiteral("titre (title), tags, note, fichier (file), identifiant (identifier).")
          << QString()
          << QStringLiteral("The .json files follow Brivalen's metadata format, unencrypted.")
          << QStringLiteral("\"createdAt\" is the recording date in UTC,")
          << QStringLiteral(
                 "\"durationMs\" the duration in milliseconds, \"markers\" the markers set")
          << QStringLiteral(
                 "while recording, in milliseconds from the start, \"location\" the place in")
          << QStringLiteral(
                 "millionths of a degree. \"audio.sha256\" is the SHA-256 hash of the audio")
          << QStringLiteral(
                 "file next to it: it lets you check that the file has not been altered.")
          << QString() << QStringLiteral("Not exported: the trash and conflict copies.");
    // Lines end with a single LF, the last one included, whereas the index uses CR LF.
    return lines.join(QLatin1Char('\n')) + QLatin1Char('\n');
}

} // namespace brivalen
