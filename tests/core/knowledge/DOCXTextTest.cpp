/*
 * Checks that text is taken from a DOCX container only when the container is sound, and that
 * anything else gives nullopt rather than partial text. A script writes the containers once for
 * the whole suite into a temporary folder, and the fixture's tests read them from there by name.
 * The last two tests need no container: they call the inflating and the XML steps directly.
 */
#include "core/knowledge/DOCXText.h"
#include "tests/support/TestFiles.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <zlib.h>

namespace brivalen {
namespace {

// The containers are written by Python's zipfile, then patched where a case needs a broken field.
class DOCXTextTest : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_folder = new QTemporaryDir;
        QProcess python;
        python.start(
            "/usr/bin/python3",
            {QStringLiteral(BRIVALEN_TEST_DATA "/knowledge/make-docx-cases.py"), s_folder->path()});
        ASSERT_TRUE(python.waitForFinished(30000));
        ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    }
    // Destroying the QTemporaryDir also deletes the folder and the containers in it.
    static void TearDownTestSuite()
    {
        delete s_folder;
        s_folder = nullptr;
    }
    static QByteArray container(const char *name)
    {
        return test::readFile(s_folder->path() + "/" + name + ".docx");
    }
    static inline QTemporaryDir *s_folder = nullptr;
};

TEST_F(DOCXTextTest, ReadsEachContainerOfTheTable)
{
    struct Row {
        const char *name;
        std::optional<QString> text;
    };
    const Row rows[] = {
        {"short", std::nullopt},
        {"two-paragraphs", QStringLiteral("Un\nDeux\n")},
        {"stored", QStringLiteral("Un\nDeux\n")},
        {"stored-sizes-differ", std::nullopt},
        {"declared-too-large", std::nullopt},
        {"inflates-short", std::nullopt},
        {"encrypted", std::nullopt},
        {"unknown-method", std::nullopt},
        {"stray-after-comment", std::nullopt},
        {"with-comment", QStringLiteral("Un\nDeux\n")},
        {"tab-and-break", QStringLiteral("A\tB\nC\n")},
        {"field-instruction", QStringLiteral("Vu\n")},
        {"no-document", std::nullopt},
        {"dtd", std::nullopt},
        {"external-entity", std::nullopt},
        {"malformed-xml", std::nullopt},
    };
    for (const Row &row : rows) {
        const QByteArray bytes = container(row.name);
        // An empty array gives nullopt as well, so without this check a container that could not
        // be read would pass for one that was rightly refused.
        ASSERT_FALSE(bytes.isEmpty()) << row.name;
        EXPECT_EQ(DOCXText::documentText(bytes), row.text) << row.name;
    }
}

TEST_F(DOCXTextTest, TruncatedContainersGiveNoText)
{
    const QByteArray whole = container("two-paragraphs");
    // Stops one byte short of the whole. A ZIP archive is found through the record at its end,
    // which each of these cuts damages.
    for (qsizetype length = 0; length < whole.size(); ++length)
        EXPECT_EQ(DOCXText::documentText(whole.left(length)), std::nullopt) << length;
}

TEST(DOCXTextInflate, RequiresTheExactSize)
{
    const QByteArray plain = QByteArray("Bonjour le monde. ").repeated(40);
    z_stream stream{};
    // Negative window bits make zlib write raw deflate data without its header and checksum, the
    // form ZIP entries hold. deflateBound covers the worst case, so a single Z_FINISH call can
    // reach Z_STREAM_END.
    ASSERT_EQ(deflateInit2(&stream, 9, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY), Z_OK);
    QByteArray compressed(int(deflateBound(&stream, uLong(plain.size()))), '\0');
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = uInt(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(compressed.data());
    stream.avail_out = uInt(compressed.size());
    ASSERT_EQ(deflate(&stream, Z_FINISH), Z_STREAM_END);
    compressed.resize(qsizetype(stream.total_out));
    deflateEnd(&stream);

    // The text is 18 bytes repeated 40 times, so 720 is accepted while 721 and 719 are both
    // refused.
    EXPECT_EQ(DOCXText::inflateRaw(compressed, quint32(plain.size())), plain);
    EXPECT_EQ(DOCXText::inflateRaw(compressed, quint32(plain.size() + 1)), std::nullopt);
    EXPECT_EQ(DOCXText::inflateRaw(compressed, quint32(plain.size() - 1)), std::nullopt);
    EXPECT_EQ(DOCXText::inflateRaw(QByteArray("pas du deflate"), 10), std::nullopt);
}

TEST(DOCXTextRuns, CollectsTextOfAnyNamespaceAndIgnoresBreaksOutsideRuns)
{
    // The first break stands before the run and adds nothing, and z lies outside a text element.
    // What remains is x, a line end for cr, y, and a line end for the paragraph.
    const QByteArray xml = "<d xmlns:a='urn:a' xmlns:b='urn:b'><a:p><a:br/><a:r><b:t>x</b:t>"
                           "<a:cr/><a:t>y</a:t></a:r>z</a:p></d>";
    EXPECT_EQ(DOCXText::runText(xml), QStringLiteral("x\ny\n"));
}

} // namespace
} // namespace brivalen
