/*
 * Checks the text layer of iCalendar in both directions: bytes are limited in size, unfolded,
 * decoded and parsed into a tree of components, and a tree is written back with quoting, escaping
 * and folding. Most cases compare a parsed tree or a written text with a literal one. Malformed
 * input goes through malformedText(), which returns the message so that its exact wording can be
 * compared.
 */
#include "core/calendar/ICalendar.h"

#include <gtest/gtest.h>

using namespace brivalen;

namespace {

QString malformedText(const std::function<void()> &run)
{
    try {
        run();
    } catch (const ICalendarError &error) {
        EXPECT_EQ(error.errorCase(), ICalendarError::Case::malformed);
        return error.text();
    }
    // ADD_FAILURE() is used because FAIL() returns without a value and so does not compile in a
    // function that returns a QString.
    ADD_FAILURE() << "no error";
    return {};
}

// The body has to bring its own final line end, since END:VEVENT follows directly.
QByteArray event(const QByteArray &body)
{
    return "BEGIN:VCALENDAR\r\nBEGIN:VEVENT\r\n" + body + "END:VEVENT\r\nEND:VCALENDAR\r\n";
}

} // namespace

TEST(ICalendarTest, SizeLimitIsTestedBeforeParsing)
{
    QByteArray data = "BEGIN:VCALENDAR\r\nX-PAD:";
    const QByteArray tail = "\r\nEND:VCALENDAR\r\n";
    // The padding fills what the head and the tail leave, so the data is exactly at the limit,
    // which is still accepted.
    data += QByteArray(ICalendar::maximumByteCount - data.size() - tail.size(), 'a') + tail;
    ASSERT_EQ(data.size(), ICalendar::maximumByteCount);
    EXPECT_EQ(ICalendar::parse(data).name, "VCALENDAR");
    // Offset 30 lies inside the padding, as the head takes 23 bytes. The line stays well formed
    // and only the size changes, to one byte over the limit, and the error carries that size.
    data.insert(30, 'a');
    try {
        ICalendar::parse(data);
        FAIL();
    } catch (const ICalendarError &error) {
        EXPECT_EQ(error, ICalendarError::tooLarge(1048577));
    }
    // The value alone is as long as the limit, so the name and the BEGIN and END lines take the
    // text over it. serialize() refuses that, while text() has no limit.
    ICalendarComponent big{
        "VCALENDAR", {{"X-PAD", {}, QString(ICalendar::maximumByteCount, 'b')}}, {}};
    EXPECT_THROW(ICalendar::serialize(big), ICalendarError);
    EXPECT_GT(ICalendar::text(big).size(), ICalendar::maximumByteCount);
}

TEST(ICalendarTest, MalformedInputGivesFrenchMessages)
{
    struct Row {
        QByteArray data;
        QString message;
    };
    // The message quotes the offending line or name. A last line without a line end is still read:
    // in the final row END:B closes B, so A is the one reported as open.
    const QList<Row> rows{
        {"", "aucun composant"},
        {"\r\n\n\r", "aucun composant"},
        {"BEGIN:VCALENDAR\r\n\xff\xfe\r\nEND:VCALENDAR\r\n", "encodage autre qu'UTF-8"},
        {"BEGIN:VCALENDAR\r\nSUMMARY\r\nEND:VCALENDAR", "ligne sans deux-points : SUMMARY"},
        {"BEGIN:VCALENDAR\r\n;X=1:v\r\nEND:VCALENDAR", "propriété sans nom : ;X=1:v"},
        {"BEGIN:VCALENDAR\r\nA;B:v\r\nEND:VCALENDAR", "paramètre sans valeur : B"},
        {"END:VCALENDAR", "END sans BEGIN correspondant : VCALENDAR"},
        {"BEGIN:A\r\nEND:B", "END sans BEGIN correspondant : B"},
        {"SUMMARY:x\r\nBEGIN:A\r\nEND:A", "propriété hors composant : SUMMARY"},
        {"BEGIN:A\r\nEND:A\r\nBEGIN:B\r\nEND:B", "deux composants racine"},
        {"BEGIN:A\r\nBEGIN:B\r\nEND:B", "composant non refermé : A"},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.data.toStdString());
        EXPECT_EQ(malformedText([&] { ICalendar::parse(row.data); }), row.message);
    }
}

// Repeated BEGIN lines used to build a tree as deep as the resource allowed, and writing,
// comparing or destroying it overflowed the stack.
TEST(ICalendarTest, DeepNestingIsRefusedAsMalformed)
{
    QByteArray data;
    // 100000 lines of 8 bytes are 800000 bytes, under the size limit, so it is the depth that is
    // refused and not the size.
    for (int i = 0; i < 100000; ++i)
        data += "BEGIN:X\n";
    EXPECT_EQ(malformedText([&] { ICalendar::parse(data); }), "imbrication trop profonde : X");

    // A depth equal to the maximum is still allowed.
    QByteArray allowed;
    for (int i = 0; i < ICalendar::maximumNestingDepth; ++i)
        allowed += "BEGIN:X\n";
    for (int i = 0; i < ICalendar::maximumNestingDepth; ++i)
        allowed += "END:X\n";
    EXPECT_NO_THROW(ICalendar::parse(allowed));
}

TEST(ICalendarTest, LineEndsAndFolding)
{
    // Unfolding removes the line end and one space, nothing more, so the two words are joined:
    // "Réunion" and "des" become "Réuniondes".
    const QByteArray crlf = event("SUMMARY:Réunion\r\n des amis\r\n");
    QByteArray mixed = crlf;
    // Each line end is replaced, the fold included, so LF alone and CR alone must both work for
    // folding as well as for ending lines.
    mixed.replace("\r\n", "\n");
    QByteArray cr = crlf;
    cr.replace("\r\n", "\r");
    EXPECT_EQ(ICalendar::parse(crlf), ICalendar::parse(mixed));
    EXPECT_EQ(ICalendar::parse(crlf), ICalendar::parse(cr));
    EXPECT_EQ(*ICalendar::parse(crlf).children[0].text("summary"), "Réuniondes amis");

    // An empty line does not end a folded line.
    EXPECT_EQ(ICalendar::unfold("A:1\r\n\r\n 2"), QStringList{"A:12"});
    // A leading space before any line is kept.
    EXPECT_EQ(ICalendar::unfold(" A:1"), QStringList{" A:1"});
    // A space followed by a combining mark is no continuation.
    EXPECT_EQ(ICalendar::unfold(QString::fromUtf8("A:1\n \xcc\x81x")).size(), 2);
}

// Folds are undone before the bytes are decoded: a writer that folds at 75 octets without regard
// for characters may cut one in two, which RFC 5545 tells readers to join again.
TEST(ICalendarTest, FoldsInsideAUtf8SequenceAreJoined)
{
    struct Row {
        const char *name;
        QByteArray summary; // the SUMMARY line as sent
        QString expected;
    };
    // The hex bytes are single characters cut by the fold: C3 A9 is "é", E2 82 AC is "€", and the
    // four octets of the emoji are spread over three lines. Decoding line by line would find
    // invalid UTF-8 in each row.
    const QList<Row> rows{
        {"two octets", "SUMMARY:Caf\xc3\r\n \xa9 au lait\r\n", QString::fromUtf8("Café au lait")},
        {"three octets, tab", "SUMMARY:10 \xe2\x82\r\n\t\xac\r\n", QString::fromUtf8("10 €")},
        {"four octets, two folds", "SUMMARY:\xf0\x9f\r\n \x8e\r\n \x89 f\xc3\xaate\r\n",
         QString::fromUtf8("🎉 fête")},
        {"lone LF", "SUMMARY:\xc3\n \xa0 la plage\n", QString::fromUtf8("à la plage")},
        {"after an empty line", "SUMMARY:\xc3\r\n\r\n \xa0 la plage\r\n",
         QString::fromUtf8("à la plage")},
    };
    for (const Row &row : rows) {
        SCOPED_TRACE(row.name);
        const ICalendarComponent root = ICalendar::parse(event(row.summary));
        EXPECT_EQ(root.children[0].text("SUMMARY"), row.expected);
    }

    // A space before a combining mark still starts its own line, and bytes that stay invalid
    // once joined are still refused.
    EXPECT_EQ(ICalendar::parse(event("X-A:1\r\n \xcc\x81x:2\r\n")).children[0].properties.size(),
              2);
    EXPECT_EQ(malformedText([] { ICalendar::parse(event("SUMMARY:Caf\xc3\r\n au lait\r\n")); }),
              "encodage autre qu'UTF-8");
    EXPECT_EQ(malformedText([] { ICalendar::parse(event("SUMMARY:\xa9\r\n")); }),
              "encodage autre qu'UTF-8");
}

TEST(ICalendarTest, ContentLinesRoundTrip)
{
    // The quoted CN holds both ":" and ";", which must end neither the parameter nor the name
    // part. The space at the end belongs to the value and has to survive.
    const QString line = "ATTENDEE;CN=\"Doe: Jane; Sr\";ROLE=CHAIR:mailto:a@b.c ";
    const ICalendarProperty property = ICalendar::contentLine(line);
    EXPECT_EQ(property.name, "ATTENDEE");
    ASSERT_EQ(property.parameters.size(), 2);
    EXPECT_EQ(property.parameters[0], (ICalendarParameter{"CN", "Doe: Jane; Sr", true}));
    EXPECT_EQ(property.value, "mailto:a@b.c ");
    EXPECT_EQ(*property.parameter("cn"), "Doe: Jane; Sr");

    // text() follows the quoted flag as it is set and does not look at the value. The choice to
    // quote is made earlier, in ICalendarParameter::written().
    const ICalendarComponent quote{"X", {{"A", {{"P", "\"", false}}, "v"}}, {}};
    EXPECT_EQ(ICalendar::text(quote), "BEGIN:X\r\nA;P=\":v\r\nEND:X\r\n");

    // Component names are turned into upper case, but a property name keeps its spelling when
    // written, and lookup ignores case.
    const ICalendarComponent root =
        ICalendar::parse("begin:vevent\r\n" + line.toUtf8() + "\r\nsummary:x\r\nEND:VEVENT\r\n");
    EXPECT_EQ(root.name, "VEVENT");
    EXPECT_EQ(ICalendar::text(root), "BEGIN:VEVENT\r\n" + line + "\r\nsummary:x\r\nEND:VEVENT\r\n");
    EXPECT_NE(root.property("SUMMARY"), nullptr);
}

// A value the application writes is quoted where it holds a character that would end it, and
// reads back whole.
TEST(ICalendarTest, WrittenParametersAreQuotedWhereTheyMustBe)
{
    struct Row {
        QString value;
        bool quoted;
    };
    // A colon, a comma or a semicolon calls for quotes; a slash or an empty value does not.
    const QList<Row> rows{{"Europe/Paris", false}, {"DATE", false}, {"(UTC+01:00) Amsterdam", true},
                          {"Paris, Berlin", true}, {"a;b", true},   {"", false}};
    for (const Row &row : rows) {
        SCOPED_TRACE(row.value.toStdString());
        const ICalendarParameter parameter = ICalendarParameter::written("TZID", row.value);
        EXPECT_EQ(parameter.quoted, row.quoted);
        const ICalendarComponent written{"X", {{"DTSTART", {parameter}, "20260311T100000"}}, {}};
        const ICalendarComponent read = ICalendar::parse(ICalendar::serialize(written));
        ASSERT_EQ(read.properties.size(), 1);
        EXPECT_EQ(read.properties[0].parameter("TZID"), row.value);
        EXPECT_EQ(read.properties[0].value, "20260311T100000");
    }
}

TEST(ICalendarTest, FoldingCutsWholeCharacters)
{
    EXPECT_EQ(ICalendar::fold(QString(75, 'a')), QString(75, 'a'));
    EXPECT_EQ(ICalendar::fold(QString(76, 'a')), QString(75, 'a') + "\r\n a");
    // A first line takes 37 letters, 74 octets, as a 38th would make 76. On a continuation line
    // the leading space counts too: 1 + 74 = 75, so again 37, and 26 are left for the third.
    const QString letters(100, QChar(0xE9)); // two octets each
    const QStringList pieces = ICalendar::fold(letters).split("\r\n ");
    ASSERT_EQ(pieces.size(), 3);
    EXPECT_EQ(pieces[0].size(), 37);
    EXPECT_EQ(pieces[1].size(), 37);
    // A letter and its combining accent are never separated.
    const QString combining = QString(74, 'a') + QString::fromUtf8("e\xcc\x81") + "z";
    EXPECT_EQ(ICalendar::fold(combining).split("\r\n ")[1], QString::fromUtf8("e\xcc\x81z"));
}

TEST(ICalendarTest, EscapingAndLists)
{
    const QString plain = "a\\b;c,d\ne: \"q\"";
    EXPECT_EQ(ICalendar::escapeText(plain), "a\\\\b\\;c\\,d\\ne: \"q\"");
    EXPECT_EQ(ICalendar::unescapeText(ICalendar::escapeText(plain)), plain);
    // CRLF counts as one line break, so it gives one \n and not two.
    EXPECT_EQ(ICalendar::escapeText("a\r\nb\rc"), "a\\nb\\nc");
    // An unknown escape loses its backslash, \N is a line break like \n, and a lone backslash at
    // the end is kept.
    EXPECT_EQ(ICalendar::unescapeText("\\x\\N\\"), "x\n\\");
    // An empty text is a list of one empty entry, and a comma at the end adds one. Entries keep
    // their escapes, so each still has to be unescaped after the split.
    EXPECT_EQ(ICalendar::splitList(""), QStringList{""});
    EXPECT_EQ(ICalendar::splitList("a\\,b,c,"), (QStringList{"a\\,b", "c", ""}));
}

TEST(ICalendarTest, PropertyReplacement)
{
    ICalendarComponent c{
        "VEVENT", {{"DESCRIPTION", {}, "1"}, {"X", {}, "x"}, {"DESCRIPTION", {}, "2"}}, {}};
    // Only the first property of that name is removed; the second DESCRIPTION stays behind X.
    c.replaceProperty("description", std::nullopt);
    ASSERT_EQ(c.properties.size(), 2);
    EXPECT_EQ(c.properties[1].value, "2");
    // setText() takes the value first and the name second. It escapes the value and replaces an
    // existing property in place, and a missing one is appended.
    c.setText("new;", "X");
    EXPECT_EQ(c.properties[0].value, "new\\;");
    c.setText("s", "SUMMARY");
    EXPECT_EQ(c.properties.last().name, "SUMMARY");
}

TEST(ICalendarTest, ComparableFormIgnoresStampsAndFolding)
{
    const QByteArray a = event("DTSTAMP:20240101T000000Z\r\nSUMMARY:a long\r\n  line\r\n");
    // The PRODID stands before BEGIN, where parse() would refuse a property, yet the comparable
    // form is still produced. LAST-MODIFIED is dropped although it has a parameter.
    const QByteArray b =
        "PRODID:x\r\n" + event("DTSTAMP:20250101T000000Z\r\nLAST-MODIFIED;X=1:2\r\n"
                               "SUMMARY:a long line\r\n");
    EXPECT_EQ(ICalendar::comparableData(a), ICalendar::comparableData(b));
    EXPECT_FALSE(ICalendar::comparableData(a).endsWith("\r\n"));
    EXPECT_NE(ICalendar::comparableData(a), ICalendar::comparableData(event("SUMMARY:b\r\n")));
}
