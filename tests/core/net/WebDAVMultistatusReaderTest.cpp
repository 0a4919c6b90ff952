// A multistatus read from the scanner's events, whole or while it arrives, gives what its
// document's tree gives: the same entries, anomalies and token, or the same error.
#include "core/net/SyncError.h"
#include "core/net/WebDAVMultistatus.h"
#include "core/net/XMLScanner.h"

#include <QFile>

#include <gtest/gtest.h>

#include <random>
#include <variant>

using namespace brivalen;

namespace brivalen {

// What a failed comparison shows of a reading.
void PrintTo(const WebDAVMultistatus &read, std::ostream *out)
{
    *out << read.entries.size() << " entries";
    for (const WebDAVEntry &entry : read.entries)
        *out << "\n  " << entry.path.toStdString() << (entry.isDeleted ? " deleted" : "")
             << (entry.isCollection ? " folder" : "")
             << " etag=" << entry.etag.value_or(QStringLiteral("-")).toStdString()
             << " length=" << entry.contentLength.value_or(-1)
             << " modified=" << entry.lastModified.value_or(QStringLiteral("-")).toStdString()
             << " fileid=" << entry.fileID.value_or(QStringLiteral("-")).toStdString()
             << " checksums=" << QStringList(entry.checksums.values()).join(u',').toStdString();
    for (const WebDAVAnomaly &anomaly : read.anomalies)
        *out << "\n  anomaly " << anomaly.href.toStdString() << ": "
             << anomaly.reason.toStdString();
    *out << "\n  token " << read.syncToken.value_or(QStringLiteral("-")).toStdString();
}

void PrintTo(const XMLParseError &error, std::ostream *out)
{
    *out << error.what();
}

void PrintTo(const SyncError &error, std::ostream *out)
{
    *out << error.what();
}

} // namespace brivalen

// Named, so that its helpers stand apart from those of the other tests built with it.
namespace multistatusReading {

const QString davRoot = QStringLiteral("/remote.php/dav/files/alice");

using Outcome = std::variant<WebDAVMultistatus, XMLParseError, SyncError>;

template <typename Read> Outcome outcome(Read read)
{
    try {
        return read();
    } catch (const XMLParseError &error) {
        return error;
    } catch (const SyncError &error) {
        return error;
    }
}

// The reference: the document's tree, then its fields.
Outcome fromTree(const QByteArray &bytes)
{
    return outcome(
        [&] { return WebDAVMultistatusParser::fromDocument(XMLScanner::parse(bytes), davRoot); });
}

Outcome whole(const QByteArray &bytes)
{
    return outcome([&] { return WebDAVMultistatusParser::parse(bytes, davRoot); });
}

Outcome streamed(const QList<QByteArrayView> &pieces)
{
    WebDAVMultistatusReader reader;
    for (const QByteArrayView piece : pieces)
        reader.append(piece);
    return outcome([&] { return reader.finish(davRoot); });
}

QByteArray goldenReply(const char *name)
{
    QFile file(QStringLiteral(BRIVALEN_TEST_DATA "/net/") + QLatin1String(name));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << name;
    return file.readAll();
}

QByteArray multistatus(const QByteArray &inner)
{
    return "<?xml version=\"1.0\"?>\n<d:multistatus xmlns:d=\"DAV:\" "
           "xmlns:oc=\"http://owncloud.org/ns\">" +
           inner + "</d:multistatus>";
}

// Replies with every construct and every kind of error the scanner and the fields know.
QList<QByteArray> documents()
{
    const QByteArray file = "<d:response><d:href>/remote.php/dav/files/alice/a%20b</d:href>"
                            "<d:propstat><d:prop><d:getetag>W/\"1\"</d:getetag>"
                            "<d:getcontentlength>5</d:getcontentlength></d:prop>"
                            "<d:status>HTTP/1.1 200 OK</d:status></d:propstat></d:response>";
    return {
        goldenReply("apache-propfind-depth1.xml"),
        goldenReply("apache-propfind-infinity.xml"),
        multistatus(file),
        // Status before its prop, several propstats, a second prop, status, href and property.
        multistatus("<response><status>HTTP/1.1 200 OK</status><href> /remote.php/dav/files/"
                    "alice/x </href><href>/ignored</href><propstat><status>HTTP/1.1 201 C"
                    "</status><status>HTTP/1.1 500 E</status><prop><getetag>\"a\"</getetag>"
                    "<getetag>\"b\"</getetag><resourcetype><x/><collection/></resourcetype>"
                    "<resourcetype/></prop><prop><fileid>7</fileid></prop></propstat>"
                    "<propstat><prop><fileid>8</fileid><getlastmodified>Mon</getlastmodified>"
                    "<oc:checksums><oc:checksum>SHA1:a</oc:checksum><x><oc:checksum>MD5:b"
                    "</oc:checksum></x><oc:checksum>md5:c sha256:d</oc:checksum></oc:checksums>"
                    "<oc:checksums><oc:checksum>ADLER32:e</oc:checksum></oc:checksums></prop>"
                    "<status>HTTP/1.1 200 OK</status></propstat>"
                    "<propstat><prop><getcontentlength>9</getcontentlength></prop></propstat>"
                    "</response><sync-token>t1</sync-token><sync-token>t2</sync-token>"),
        // Elements at the wrong depth are not the fields.
        multistatus("<x><response><href>/remote.php/dav/files/alice/no</href></response></x>"
                    "<response><x><href>/no</href></x><href>/remote.php/dav/files/alice/y"
                    "</href><propstat><x><prop><getetag>no</getetag></prop></x><prop><x>"
                    "<getetag>no</getetag></x><resourcetype><x><collection/></x></resourcetype>"
                    "</prop><status><x>HTTP/1.1 500</x>HTTP/1.1 200</status></propstat>"
                    "</response><x><sync-token>no</sync-token></x>"),
        // Text in pieces: references, CDATA, comments and child elements inside a field.
        multistatus("<response><href>&#47;remote.php/dav/files/alice/<![CDATA[c&d]]>&amp;"
                    "<!-- c --><?pi?>&#x1F600;&#233;<b>no</b>&lt;</href><status>HTTP/1.1 404"
                    "</status><propstat><prop><getetag>x</getetag></prop><status>HTTP/1.1 200"
                    "</status></propstat></response>"),
        multistatus("<response><href>/remote.php/dav/files/alice/deleted</href><status>"
                    "&#32;HTTP/1.1\xC2\xA0"
                    "404 Gone</status></response>"),
        // Deletions, anomalies and the missing href, in their order.
        multistatus("<response><href>/remote.php/dav/files/alice/../x</href></response>"
                    "<response><href>/remote.php/dav/files/alice/a%2Fb</href></response>"
                    "<response><href>/remote.php/dav/files/alice/%00</href></response>"
                    "<response><href>/elsewhere</href></response>" +
                    file),
        multistatus("<response><href>/elsewhere</href></response><response><href> </href>"
                    "</response>" +
                    file),
        multistatus("<response/>"),
        multistatus(""),
        "<d:error xmlns:d=\"DAV:\"><d:response><d:href>/x</d:href></d:response></d:error>",
        "<multistatus/>",
        ":multistatus:x/>",
        "<a:b:multistatus></a:b:multistatus>",
        // Byte order mark, white space of every width around names, a character cut at the end.
        "\xEF\xBB\xBF<multistatus/>",
        "\xEF\xBB\xBF\xEF\xBB\xBF<multistatus/>",
        "<multistatus\xE2\x80\xA8x='1'\xC2\xA0/>",
        "<multistatus\xC2\xA1/>",
        "<multistatus\xE3\x80\x80></multistatus\xE1\x9A\x80>",
        "<multistatus/>\xE2\x82",
        "<multistatus/>\xF0\x9F\x98",
        "<multistatus/>\xED\xA0",
        "<multistatus>\xC3</multistatus>",
        "<multistatus/>\xC3",
        // Malformed replies.
        "",
        "  ",
        "text<multistatus/>",
        "<!DOCTYPE multistatus><multistatus/>",
        "<multistatus x=1/>",
        "<multistatus x='1'",
        "<multistatus x='&bad;'/>",
        "<multistatus x='&#xZ;'/>",
        "<multistatus x></multistatus>",
        "<multistatus/ >",
        "<multistatus><response>",
        "<multistatus></response>",
        "<multistatus></multistatus >x",
        "<multistatus></>",
        "<multistatus><response><href>/x&#xD800;</href></response></multistatus>",
        "<multistatus><response><href>&nbsp;</href></response></multistatus>",
        "<multistatus>&abcdefghijklm;</multistatus>",
        "<multistatus>&\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9"
        "\xC3\xA9\xC3\xA9\xC3\xA9\xC3\xA9;</multistatus>",
        "<multistatus>&#1234567890123;</multistatus>",
        "<multistatus><![CDATA[x</multistatus>",
        "<multistatus><!-- x</multistatus>",
        "<multistatus><?x</multistatus>",
        "<multistatus><!x/></multistatus>",
        "<multistatus/><multistatus/>",
        "<multistatus/><!-- open",
        "<multistatus>\xFF</multistatus>",
        "<multistatus>\xC0\xAF</multistatus>",
        "<multistatus>\xED\xA0\x80</multistatus>",
        QByteArray("<multistatus>", 13) + QByteArray("<a>").repeated(XMLScanner::maximumDepth) +
            "</multistatus>",
    };
}

TEST(WebDAVMultistatusReaderTest, ReadsWhatTheDocumentTreeGives)
{
    for (const QByteArray &document : documents()) {
        SCOPED_TRACE(document.left(80).toStdString());
        EXPECT_EQ(whole(document), fromTree(document));
    }
    // Deep nesting up to the limit is read; one more level is refused.
    const QByteArray deepest =
        "<multistatus>" + QByteArray("<a>").repeated(XMLScanner::maximumDepth - 1) +
        QByteArray("</a>").repeated(XMLScanner::maximumDepth - 1) + "</multistatus>";
    EXPECT_TRUE(std::holds_alternative<WebDAVMultistatus>(whole(deepest)));
    EXPECT_EQ(whole(deepest), fromTree(deepest));
}

// A character after the root's name: white space of any width ends the name there (as
// QChar::isSpace() tells), any other character belongs to it.
TEST(WebDAVMultistatusReaderTest, WhiteSpaceEndsNames)
{
    // ASCII, Latin-1 and the blocks that hold the other white space characters.
    const std::pair<char32_t, char32_t> blocks[] = {
        {0x01, 0x2FF}, {0x1600, 0x18FF}, {0x2000, 0x20FF}, {0x3000, 0x30FF}, {0xFEFF, 0xFEFF}};
    for (const auto &[first, last] : blocks) {
        for (char32_t c = first; c <= last; ++c) {
            const QString character{QChar(char16_t(c))};
            // The characters that end a name or split it.
            if (QStringLiteral("/>=:").contains(character))
                continue;
            const Outcome expected = QChar::isSpace(c)
                                         ? Outcome(WebDAVMultistatus())
                                         : Outcome(SyncError::malformedResponse(
                                               "élément « multistatus » attendu, « multistatus" +
                                               character + " » reçu"));
            ASSERT_EQ(whole("<multistatus" + character.toUtf8() + "/>"), expected)
                << std::hex << quint32(c);
        }
    }
}

TEST(WebDAVMultistatusReaderTest, StreamedRepliesReadAsWholeOnes)
{
    for (const QByteArray &document : documents()) {
        SCOPED_TRACE(document.left(80).toStdString());
        const Outcome expected = fromTree(document);
        const QByteArrayView bytes(document);
        // Cut once at every byte of the small replies, in three pieces through the large ones.
        const qsizetype step = document.size() > 2000 ? 97 : 1;
        for (qsizetype cut = 0; cut <= bytes.size(); cut += step) {
            SCOPED_TRACE(cut);
            const qsizetype second = cut + (bytes.size() - cut) / 2;
            ASSERT_EQ(streamed({bytes.first(cut), bytes.sliced(cut)}), expected);
            if (cut % 5 == 0)
                ASSERT_EQ(streamed({bytes.first(cut), bytes.sliced(cut, second - cut),
                                    bytes.sliced(second)}),
                          expected);
        }
        QList<QByteArrayView> singleBytes;
        for (qsizetype at = 0; at < bytes.size(); ++at)
            singleBytes.append(bytes.sliced(at, 1));
        EXPECT_EQ(streamed(singleBytes), expected);
    }
}

// Replies changed at random bytes: whatever they become, the three readings agree.
TEST(WebDAVMultistatusReaderTest, DamagedRepliesReadAsTheirTree)
{
    const QByteArray golden = goldenReply("apache-propfind-depth1.xml");
    const QByteArray alphabet("<>/&;#x:='\" \n!?[]-\xC3\xA9\xE2\x80\xA8\xFF");
    std::mt19937 random(46);
    for (int round = 0; round < 400; ++round) {
        QByteArray document = golden;
        const int changes = 1 + int(random() % 4);
        for (int change = 0; change < changes; ++change) {
            const qsizetype at = qsizetype(random() % quint32(document.size()));
            const char byte = alphabet[qsizetype(random() % quint32(alphabet.size()))];
            if (random() % 2)
                document[at] = byte;
            else
                document.remove(at, 1 + qsizetype(random() % 8));
        }
        SCOPED_TRACE(round);
        const Outcome expected = fromTree(document);
        ASSERT_EQ(whole(document), expected);
        const qsizetype cut = qsizetype(random() % quint32(document.size() + 1));
        ASSERT_EQ(
            streamed({QByteArrayView(document).first(cut), QByteArrayView(document).sliced(cut)}),
            expected);
    }
}

// A reader answers the same each time it is asked, and ignores bytes after it finished.
TEST(WebDAVMultistatusReaderTest, FinishAnswersTheSame)
{
    const QByteArray document = goldenReply("apache-propfind-depth1.xml");
    WebDAVMultistatusReader reader;
    reader.append(document);
    const WebDAVMultistatus first = reader.finish(davRoot);
    reader.append("<x/>");
    EXPECT_EQ(reader.finish(davRoot), first);
    EXPECT_EQ(Outcome(first), fromTree(document));

    WebDAVMultistatusReader broken;
    broken.append("<multistatus>");
    EXPECT_THROW(broken.finish(davRoot), XMLParseError);
    EXPECT_THROW(broken.finish(davRoot), XMLParseError);

    // A reply bigger than the limit is refused as a whole one is.
    WebDAVMultistatusReader large;
    large.append("<multistatus>");
    large.append(QByteArray(XMLScanner::maximumDocumentBytes, ' '));
    large.append("</multistatus>");
    EXPECT_EQ(outcome([&] { return large.finish(davRoot); }),
              Outcome(XMLParseError::malformed(QStringLiteral("document trop volumineux"))));
}

} // namespace multistatusReading
