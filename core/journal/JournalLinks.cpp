#include "core/journal/JournalLinks.h"

#include "core/journal/JournalEntryError.h"

#include <QLocale>
#include <QUrl>

namespace brivalen {

namespace {

// The parts of a "brivalen://" link as written: host, decoded path, fragment; absent when the
// scheme is not exactly "brivalen" or the link has a query, a user, a password or a port.
struct LinkParts {
    QString host;
    QString path;
    std::optional<QString> fragment;
};

std::optional<LinkParts> splitLink(const QString &text)
{
    static const QString prefix = QStringLiteral("brivalen://");
    if (!text.startsWith(prefix))
        return std::nullopt;
    QString rest = text.mid(prefix.size());
    LinkParts parts;
    // The fragment is cut off before the query check, so a question mark after the hash belongs to
    // the fragment and does not refuse the link.
    if (const qsizetype hash = rest.indexOf(QLatin1Char('#')); hash >= 0) {
        parts.fragment = rest.mid(hash + 1);
        rest.truncate(hash);
    }
    if (rest.contains(QLatin1Char('?')))
        return std::nullopt;
    // Without a slash the path stays empty, which the note and memo parsers refuse because they
    // need a leading slash.
    const qsizetype slash = rest.indexOf(QLatin1Char('/'));
    parts.host = slash < 0 ? rest : rest.left(slash);
    if (parts.host.contains(QLatin1Char('@')) || parts.host.contains(QLatin1Char(':')))
        return std::nullopt;
    const QString rawPath = slash < 0 ? QString() : rest.mid(slash);
    // Only the path is percent-decoded. An encoded slash therefore becomes a real one here, and
    // noteID refuses it as a second path piece.
    parts.path = QUrl::fromPercentEncoding(rawPath.toUtf8());
    return parts;
}

std::optional<QUuid> anyCaseUuid(const QString &text)
{
    if (text.size() != 36)
        return std::nullopt;
    return JournalEntryFile::parseLowerUuid(text.toLower());
}

} // namespace

QString JournalNoteLink::url(const QUuid &id)
{
    return QStringLiteral("brivalen://note/") + JournalEntryFile::uuidText(id);
}

std::optional<QUuid> JournalNoteLink::noteID(const QString &url)
{
    const auto parts = splitLink(url);
    if (!parts || parts->host != QStringLiteral("note") ||
        !parts->path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    const QString name = parts->path.mid(1);
    if (name.isEmpty() || name.contains(QLatin1Char('/')))
        return std::nullopt;
    return anyCaseUuid(name);
}

std::optional<QUuid> JournalNoteLink::targetNote(const QString &url)
{
    const auto parts = splitLink(url);
    if (parts && parts->fragment) {
        const auto link = JournalSourceLink::parse(url);
        if (!link)
            return std::nullopt;
        return link->revision.id;
    }
    return noteID(url);
}

QString JournalMemoLink::url(const MemoID &memoID)
{
    return QStringLiteral("brivalen://memo/") + memoID.rawValue();
}

bool JournalMemoLink::isMemoIdentifier(QStringView text)
{
    return MemoID::validated(text).has_value();
}

std::optional<MemoID> JournalMemoLink::memoID(const QString &url)
{
    const auto parts = splitLink(url);
    if (!parts || parts->host != QStringLiteral("memo") || parts->fragment)
        return std::nullopt;
    // 27 bytes are the slash and the 26 characters of the identifier.
    if (parts->path.toUtf8().size() != 27 || !parts->path.startsWith(QLatin1Char('/')))
        return std::nullopt;
    return MemoID::validated(QStringView(parts->path).mid(1));
}

QString JournalSourceLink::secondsText(double seconds)
{
    // Fixed notation would give tiny values long runs of zeros, so 0.00005 is written "5e-05".
    // Zero takes the branch below and becomes "0.0", as 12 becomes "12.0".
    if (seconds != 0 && std::abs(seconds) < 0.0001)
        return QString::number(seconds, 'g', QLocale::FloatingPointShortest);
    QString text = QString::number(seconds, 'f', QLocale::FloatingPointShortest);
    if (!text.contains(QLatin1Char('.')))
        text += QStringLiteral(".0");
    return text;
}

QString JournalSourceLink::url() const
{
    QString text =
        JournalNoteLink::url(revision.id) + QLatin1Char('#') + revision.filename + QLatin1Char('/');
    if (const auto *audio = std::get_if<Audio>(&position)) {
        text += QStringLiteral("audio/") + secondsText(audio->seconds);
    } else {
        const auto &attachment = std::get<Attachment>(position);
        text += QStringLiteral("file/") + JournalEntryFile::uuidText(attachment.id);
        if (attachment.page)
            text += QLatin1Char('/') + QString::number(*attachment.page);
    }
    return text;
}

std::optional<JournalSourceLink> JournalSourceLink::parse(const QString &url)
{
    const auto entry = JournalNoteLink::noteID(url);
    if (!entry)
        return std::nullopt;
    const auto parts = splitLink(url);
    if (!parts || !parts->fragment)
        return std::nullopt;
    // The pieces are file name, kind, value and an optional page. Split keeps empty pieces, so a
    // trailing slash yields an empty page, which is refused below.
    const QStringList pieces = parts->fragment->split(QLatin1Char('/'));
    if (pieces.size() != 3 && pieces.size() != 4)
        return std::nullopt;
    JournalEntryFile revision;
    try {
        revision = JournalEntryFile::make(pieces[0]);
    } catch (const JournalEntryError &) {
        return std::nullopt;
    }
    // The entry id stands in both the path and the file name; without this test a link could name
    // one note and a revision of another.
    if (revision.id != *entry)
        return std::nullopt;
    if (pieces[1] == QStringLiteral("file")) {
        const auto attachment = anyCaseUuid(pieces[2]);
        if (!attachment)
            return std::nullopt;
        std::optional<int> page;
        if (pieces.size() == 4) {
            const QString &pageText = pieces[3];
            // The scan admits ASCII digits after an optional sign. "+3" gives page 3, "-3" passes
            // the scan but fails the range, and a lone "+" fails the conversion.
            bool digits = !pageText.isEmpty();
            for (qsizetype index = 0; index < pageText.size(); ++index) {
                const QChar character = pageText[index];
                const bool sign =
                    index == 0 && (character == QLatin1Char('+') || character == QLatin1Char('-'));
                if (!sign && !(character >= QLatin1Char('0') && character <= QLatin1Char('9')))
                    digits = false;
            }
            bool ok = false;
            const qint64 value = pageText.toLongLong(&ok);
            if (!digits || !ok || value < 1 || value > 100000)
                return std::nullopt;
            page = int(value);
        }
        return JournalSourceLink{revision, Attachment{*attachment, page}};
    }
    if (pieces[1] == QStringLiteral("audio")) {
        if (pieces.size() != 3)
            return std::nullopt;
        bool ok = false;
        const double seconds = pieces[2].toDouble(&ok);
        // Negating the whole range test also refuses NaN, for which both comparisons are false.
        if (!ok || !(seconds >= 0 && seconds <= 1200))
            return std::nullopt;
        return JournalSourceLink{revision, Audio{seconds}};
    }
    return std::nullopt;
}

} // namespace brivalen
