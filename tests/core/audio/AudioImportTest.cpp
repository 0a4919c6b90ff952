/*
 * Checks the rules that turn an audio file into a memo: the title and date read from its name, the
 * conversion its format calls for, the date finally kept, and whether a memo already holds the
 * same recording. Most cases are rows of input and expected result, run through the function under
 * test. Names are read in a fixed time zone, so the expected instants don't depend on the machine.
 */
#include "core/audio/AudioImport.h"

#include <gtest/gtest.h>

namespace brivalen {
namespace {

using namespace AudioImport;

const QTimeZone paris("Europe/Paris");

// The final Z makes the result UTC, and milliseconds are optional. A malformed text gives an
// invalid date rather than an error.
QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODateWithMs);
}

TEST(AudioImportTest, namesOfTheExportGiveTitleAndDateOthersTheirStem)
{
    struct Row {
        const char *name;
        QString title;
        std::optional<QDateTime> date;
    };
    // Paris is two hours ahead of UTC in May, so 14:05 there is 12:05 UTC.
    const QDateTime may3 = QDateTime(QDate(2024, 5, 3), QTime(14, 5), paris).toUTC();
    // An en dash and a hyphen both separate the title, and a date alone leaves it empty. An hour
    // of 24, a 30 February or text without a dash makes the whole name an ordinary one: its stem
    // becomes the title and no date is given.
    const Row rows[] = {
        {"2024-05-03 14h05 – Réunion d'équipe.m4a", QStringLiteral("Réunion d'équipe"), may3},
        {"2024-05-03 14h05 - Réunion d'équipe.m4a", QStringLiteral("Réunion d'équipe"), may3},
        {"2024-05-03 14h05.wav", QString(), may3},
        {"2024-05-03 24h00 – x.m4a", QStringLiteral("2024-05-03 24h00 – x"), std::nullopt},
        {"2024-02-30 10h00.m4a", QStringLiteral("2024-02-30 10h00"), std::nullopt},
        {"2024-05-03 14h05 x.m4a", QStringLiteral("2024-05-03 14h05 x"), std::nullopt},
        {" dictée .mp3", QStringLiteral("dictée"), std::nullopt},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const NameHints hints = NameHints::fromFileName(QString::fromUtf8(row.name), paris);
        EXPECT_EQ(hints.title, row.title);
        EXPECT_EQ(hints.createdAt, row.date);
    }
    // Only the last suffix goes. A leading dot doesn't start an extension, and "backup2024" isn't
    // taken for one.
    EXPECT_EQ(stem(QStringLiteral("entretien.final.wav")), QStringLiteral("entretien.final"));
    EXPECT_EQ(stem(QStringLiteral(".profile")), QStringLiteral(".profile"));
    EXPECT_EQ(stem(QStringLiteral("notes.backup2024")), QStringLiteral("notes.backup2024"));
}

TEST(AudioImportTest, lossyFilesBecomeVoiceLosslessOnesArchiveAndMpeg4AacIsKept)
{
    struct Row {
        SourceFormat format;
        Conversion expected;
    };
    // Lossless sources keep their rate up to 48000, so 44100 stays and 384000 comes down; channels
    // are held between 1 and 2, so 0 becomes 1 and 6 becomes 2. Lossy ones go to 48000 whatever
    // their rate. The last field decides for AAC: true keeps the file, false transcodes it, while
    // Apple Lossless is archived even with true.
    const Row rows[] = {
        {{SourceCodec::flac, 44100, 2, false},
         Conversion::transcode(AudioProfile::archive, 44100, 2)},
        {{SourceCodec::linearPCM, 384000, 6, false},
         Conversion::transcode(AudioProfile::archive, 48000, 2)},
        {{SourceCodec::appleLossless, 8000, 0, true},
         Conversion::transcode(AudioProfile::archive, 8000, 1)},
        {{SourceCodec::aacLC, 44100, 2, true}, Conversion::keepFile()},
        {{SourceCodec::aacLC, 44100, 2, false},
         Conversion::transcode(AudioProfile::voice, 48000, 2)},
        {{SourceCodec::other, 44100, 1, false},
         Conversion::transcode(AudioProfile::voice, 48000, 1)},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(int(row.format.codec));
        EXPECT_EQ(conversion(row.format), row.expected);
    }
    EXPECT_EQ(Conversion::transcode(AudioProfile::voice, 48000, 2).bitrateBps(), 192000);
    // The archive profile has no bitrate to report, which is not the same as a bitrate of zero.
    EXPECT_EQ(Conversion::transcode(AudioProfile::archive, 48000, 2).bitrateBps(), std::nullopt);
    EXPECT_EQ(Conversion::keepFile().profile(), AudioProfile::voice);
}

TEST(AudioImportTest, datingTakesTheFirstPlausibleDate)
{
    const QDateTime now = utc("2025-01-10T12:00:00.750Z");
    const QDateTime embedded = utc("2024-05-03T10:15:42.900Z");
    const QDateTime named = utc("2024-05-03T10:15:00Z");
    const QDateTime onDisk = utc("2023-01-01T00:00:00Z");
    // Fractions of a second are cut, not rounded: 42.900 becomes 42. The flag is true when the
    // date comes from the file's contents or name, false when it comes from the disk or the clock.
    EXPECT_EQ(dating(embedded, named, onDisk, now), (Dating{utc("2024-05-03T10:15:42Z"), true}));
    // An embedded date one minute in the future is passed over for the one in the name.
    EXPECT_EQ(dating(now.addSecs(60), named, onDisk, now), (Dating{named, true}));
    EXPECT_EQ(dating(std::nullopt, std::nullopt, onDisk, now), (Dating{onDisk, false}));
    // A disk date before 1970 is refused as well, which leaves the current time, cut to the
    // second.
    EXPECT_EQ(dating(std::nullopt, std::nullopt, utc("1969-12-31T23:00:00Z"), now),
              (Dating{utc("2025-01-10T12:00:00Z"), false}));
}

TEST(AudioImportTest, aDuplicateIsWithinTwoSecondsAndOneSecondOfDuration)
{
    const QDateTime date = utc("2024-05-03T10:00:00Z");
    auto memo = [&](double secondsAway, qint64 durationMs, const char *title) {
        Memo m;
        m.metadata.createdAt = date.addMSecs(qint64(secondsAway * 1000));
        m.metadata.durationMs = durationMs;
        m.metadata.title = QString::fromLatin1(title);
        return m;
    };
    // Measured from the date, "far" is 2.5 s away and "second" 3 s, both too much; "first" is at
    // 1.5 s and 500 ms of duration.
    const QList<Memo> memos{memo(2.5, 60000, "far"), memo(1.5, 60500, "first"),
                            memo(-3, 60000, "second")};
    EXPECT_EQ(duplicate(date, 60000, memos)->metadata.title, QStringLiteral("first"));
    // 61501 is 1001 ms longer than "first", one too many.
    EXPECT_FALSE(duplicate(date, 61501, memos));
    // From one second earlier, "second" is exactly 2.0 s away and 1000 ms longer, while "first" is
    // now 2.5 s away.
    EXPECT_TRUE(duplicate(date.addSecs(-1), 59000, memos)) << "2.0 s and 1,000 ms are included";
}

TEST(AudioImportTest, ofSeveralTakesWithinTheBoundsTheSameOneIsNamed)
{
    // Takes of 1, 2, 3 and 4 s saved within the same second, listed newest first.
    const QDateTime date = utc("2024-05-03T10:00:00Z");
    QList<Memo> memos;
    for (int take = 4; take >= 1; --take) {
        Memo m;
        m.metadata.createdAt = date;
        // Neighbouring takes differ by exactly 1000 ms, so several are within bounds: 2017 also
        // admits 1017 and 3017. The closest duration must win over the order of the list.
        m.metadata.durationMs = take * 1000 + 17;
        m.metadata.title = QStringLiteral("note-vocale-%1").arg(take);
        memos.append(m);
    }
    for (int take = 1; take <= 4; ++take)
        EXPECT_EQ(duplicate(date, take * 1000 + 17, memos)->metadata.title,
                  QStringLiteral("note-vocale-%1").arg(take));
    // Equal durations: the nearer date.
    memos[0].metadata.durationMs = 2017;
    // Takes 4 and 2 now both last 2017 ms; asked for the later second, take 4 is 0 s away and take
    // 2 is 1 s away.
    memos[0].metadata.createdAt = date.addSecs(1);
    EXPECT_EQ(duplicate(date.addSecs(1), 2017, memos)->metadata.title,
              QStringLiteral("note-vocale-4"));
}

} // namespace
} // namespace brivalen
