/*
 * Turns a file name, a source format, candidate dates and the known memos into import decisions,
 * without file access or state kept between calls. A name goes through stem, then parseExportName,
 * and serves as a plain title when that pattern does not match. Candidate dates go through
 * plausibleDate, which dating applies to them in order of trust.
 */
#include "core/audio/AudioImport.h"

#include <cmath>

namespace brivalen::AudioImport {

namespace {

bool isAsciiAlphanumeric(QChar c)
{
    return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z');
}

QDateTime floorToSecond(const QDateTime &date)
{
    // Integer division truncates toward zero, so times before 1970 need their own formula to round
    // down: -1500 ms gives -(2499 / 1000) = -2, and exactly -1000 ms stays at -1.
    const qint64 ms = date.toMSecsSinceEpoch();
    const qint64 seconds = ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
    return QDateTime::fromSecsSinceEpoch(seconds, Qt::UTC);
}

} // namespace

QString trimSpaces(const QString &text)
{
    // A tab is a control character, not a space separator, so it is tested apart. QString::trimmed
    // would not do here, since it also removes line breaks.
    auto isSpace = [](QChar c) { return c == u'\t' || c.category() == QChar::Separator_Space; };
    qsizetype begin = 0;
    qsizetype end = text.size();
    while (begin < end && isSpace(text[begin]))
        ++begin;
    while (end > begin && isSpace(text[end - 1]))
        --end;
    return text.mid(begin, end - begin);
}

QString stem(const QString &fileName)
{
    // Without a slash lastIndexOf gives -1, so the name is taken from position 0.
    const QString name = fileName.mid(fileName.lastIndexOf(u'/') + 1);
    const qsizetype dot = name.lastIndexOf(u'.');
    // A leading dot does not start an extension: ".m4a" stays whole. So does "memo.v 2", because
    // of the space after its dot, while "a.tar.gz" loses only ".gz".
    if (dot > 0) {
        const QString extension = name.mid(dot + 1);
        if (!extension.isEmpty() && extension.size() <= 5 &&
            std::all_of(extension.begin(), extension.end(), isAsciiAlphanumeric))
            return name.left(dot);
    }
    return name;
}

std::optional<std::pair<QDateTime, QString>> parseExportName(const QString &baseName,
                                                             const QTimeZone &timeZone)
{
    // The length comes first because the fixed positions up to index 15 are read without further
    // checks; "2024-05-03 14h05" is exactly 16 characters.
    if (baseName.size() < 16 || baseName[4] != u'-' || baseName[7] != u'-' ||
        baseName[10] != u' ' || baseName[13] != u'h')
        return std::nullopt;
    // Gives -1 at the first character that is not an ASCII digit, so signs, spaces and digits of
    // other scripts are refused.
    auto number = [&](int from, int count) -> int {
        int value = 0;
        for (int i = from; i < from + count; ++i) {
            if (baseName[i] < u'0' || baseName[i] > u'9')
                return -1;
            value = value * 10 + (baseName[i].unicode() - u'0');
        }
        return value;
    };
    const int year = number(0, 4), month = number(5, 2), day = number(8, 2);
    const int hour = number(11, 2), minute = number(14, 2);
    // QDateTime turns an invalid time into midnight, so 25h00 has to be refused here.
    if (year < 0 || month < 0 || day < 0 || hour < 0 || minute < 0 || hour >= 24 || minute >= 60)
        return std::nullopt;
    const QDate date(year, month, day);
    if (!date.isValid() || date.month() != month || date.day() != day)
        return std::nullopt;
    QDateTime when(date, QTime(hour, minute), timeZone);
    if (!when.isValid()) {
        // A wall time skipped when the clocks went forward: read with the offset in force just
        // before the change, it lands as far after the change as it was meant after the last
        // valid minute (02:30 on a spring-forward night in Paris gives 03:30).
        const QDateTime wall(date, QTime(hour, minute), Qt::UTC);
        // In the Paris case the offset a day earlier is +1 h: 02:30 becomes 01:30 UTC, which the
        // new offset of +2 h shows as 03:30.
        when = wall.addSecs(-timeZone.offsetFromUtc(wall.addDays(-1)));
        if (!when.isValid())
            return std::nullopt;
    }
    QString title;
    const QString rest = baseName.mid(16);
    if (!rest.isEmpty()) {
        // Both separators are three characters long, hence mid(3) below. Any other tail, as in
        // "2024-05-03 14h05 (1)", rejects the whole name, date included.
        if (!rest.startsWith(QStringLiteral(" – ")) && !rest.startsWith(QStringLiteral(" - ")))
            return std::nullopt;
        title = trimSpaces(rest.mid(3));
    }
    return std::make_pair(when.toUTC(), title);
}

NameHints NameHints::fromFileName(const QString &fileName, const QTimeZone &timeZone)
{
    const QString base = stem(fileName);
    // The title may be empty beside a date, when the name holds nothing after the minutes.
    if (const auto parsed = parseExportName(base, timeZone))
        return {parsed->second, parsed->first};
    return {base.trimmed(), std::nullopt};
}

Conversion conversion(const SourceFormat &format)
{
    // More than two channels become stereo; zero or a negative count becomes mono.
    const int channels = format.channels >= 2 ? 2 : 1;
    switch (format.codec) {
    case SourceCodec::linearPCM:
    case SourceCodec::appleLossless:
    case SourceCodec::flac: {
        // Lossless sources keep their own rate within these bounds: 44100 stays 44100, 352800
        // becomes 48000.
        const bool usable = format.sampleRate >= 8000 && format.sampleRate <= 192000;
        return Conversion::transcode(AudioProfile::archive, usable ? format.sampleRate : 48000,
                                     channels);
    }
    case SourceCodec::aacLC:
        // AAC outside an MPEG-4 container leaves the switch and is transcoded to the voice profile
        // like an unknown codec.
        if (format.isMPEG4)
            return Conversion::keepFile();
        break;
    case SourceCodec::other:
        break;
    }
    return Conversion::transcode(AudioProfile::voice, 48000, channels);
}

std::optional<QDateTime> plausibleDate(const std::optional<QDateTime> &date, const QDateTime &now)
{
    // The bounds are inclusive: a date equal to now and 1970-01-01 00:00:00 UTC both pass.
    if (!date || !date->isValid() || *date > now || date->toMSecsSinceEpoch() < 0)
        return std::nullopt;
    return floorToSecond(*date);
}

Dating dating(const std::optional<QDateTime> &embedded, const std::optional<QDateTime> &nameHint,
              const std::optional<QDateTime> &fileDate, const QDateTime &now)
{
    // The first plausible candidate wins, even if a later one differs. Only the embedded date and
    // the name count as reliable; the file date and the current time do not.
    if (const auto date = plausibleDate(embedded, now))
        return {*date, true};
    if (const auto date = plausibleDate(nameHint, now))
        return {*date, true};
    if (const auto date = plausibleDate(fileDate, now))
        return {*date, false};
    // When now lies before 1970 no candidate can pass, and now is returned with its milliseconds.
    return {now.toMSecsSinceEpoch() < 0 ? now.toUTC() : floorToSecond(now), false};
}

std::optional<Memo> duplicate(const QDateTime &date, qint64 durationMs, const QList<Memo> &memos)
{
    // Of the memos close enough, the one nearest in duration, then in date: several takes made
    // within the same seconds all lie within the bounds, and only one of them is the same file.
    const Memo *best = nullptr;
    qint64 bestDuration = 0;
    qint64 bestApart = 0;
    for (const Memo &memo : memos) {
        const qint64 apart =
            std::llabs(memo.metadata.createdAt.toMSecsSinceEpoch() - date.toMSecsSinceEpoch());
        const qint64 duration = std::llabs(memo.metadata.durationMs - durationMs);
        // Exactly 2000 ms apart and exactly 1000 ms of difference still match.
        if (apart > 2000 || duration > 1000)
            continue;
        // Duration decides before date: 300 ms off and 1500 ms apart beats 400 ms off at the same
        // instant. The strict comparisons keep the earlier memo on a full tie.
        if (!best || duration < bestDuration || (duration == bestDuration && apart < bestApart)) {
            best = &memo;
            bestDuration = duration;
            bestApart = apart;
        }
    }
    if (!best)
        return std::nullopt;
    // The pointer refers into the caller's list, so a copy is handed out.
    return *best;
}

} // namespace brivalen::AudioImport
