#include "core/knowledge/JournalSourcePassages.h"
#include "core/knowledge/SourceTextReader.h"
#include "core/notes/JournalTextFolding.h"

#include <QStringEncoder>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

// PDFs and images described by their bytes: "pdf:locked", "pdf:<n>:<text>" (n pages, each with
// that text, "" for a scan whose recognised text is "scan <page>"), and "image:<text>".
class ScriptedReader : public SourceTextReader {
public:
    class Document : public SourcePDF {
    public:
        Document(int pages, QString text, ScriptedReader &owner)
            : m_pages(pages)
            , m_text(std::move(text))
            , m_owner(owner)
        {
        }
        int pageCount() const override { return m_pages; }
        std::optional<QString> pageText(int) override { return m_text; }
        QString recognizedPageText(int index) override
        {
            ++m_owner.recognizedPages;
            return QStringLiteral("scan %1").arg(index + 1);
        }

    private:
        int m_pages;
        QString m_text;
        ScriptedReader &m_owner;
    };

    std::unique_ptr<SourcePDF> openPDF(const QByteArray &bytes) override
    {
        const QList<QByteArray> parts = bytes.split(':');
        if (parts.size() != 3 || parts[0] != "pdf")
            return nullptr;
        return std::make_unique<Document>(parts[1].toInt(), QString::fromUtf8(parts[2]), *this);
    }
    std::optional<QString> imageText(const QByteArray &bytes) override
    {
        if (!bytes.startsWith("image:"))
            return std::nullopt;
        return QString::fromUtf8(bytes.mid(6));
    }

    int recognizedPages = 0;
};

JournalAttachment attachment(const QString &name, const QByteArray &data)
{
    return {QUuid::createUuid(), name, data};
}

JournalEntry entryWith(QList<JournalAttachment> attachments)
{
    JournalEntry entry;
    entry.attachments = std::move(attachments);
    return entry;
}

JournalBoard::Card card(const QString &text)
{
    JournalBoard::Card card;
    card.id = QUuid::createUuid();
    card.text = text;
    return card;
}

qsizetype characters(const QList<JournalSourcePassage> &passages)
{
    qsizetype total = 0;
    for (const auto &passage : passages)
        total += JournalTextFolding::characterCount(passage.text);
    return total;
}

TEST(JournalSourcePassageTest, AnEmptyEntryGivesNothing)
{
    ScriptedReader reader;
    EXPECT_TRUE(JournalSourcePassages::passages(JournalEntry{}, &reader).isEmpty());
}

TEST(JournalSourcePassageTest, BoardCardsAreTrimmedAndCut)
{
    JournalEntry entry;
    entry.knowledge = JournalKnowledge{};
    entry.knowledge->board = JournalBoard{};
    entry.knowledge->board->cards = {card(QStringLiteral("  \n ")), card(QString(20000, 'a')),
                                     card(QStringLiteral(" Idée \n"))};
    const auto passages = JournalSourcePassages::passages(entry, nullptr);
    ASSERT_EQ(passages.size(), 2);
    EXPECT_EQ(passages[0].text, QString(12000, 'a'));
    EXPECT_EQ(passages[0].label, QStringLiteral("Tableau blanc"));
    EXPECT_EQ(passages[1].text, QStringLiteral("Idée"));
    EXPECT_FALSE(passages[1].attachment.has_value());
    EXPECT_NE(passages[0].id, passages[1].id);
}

TEST(JournalSourcePassageTest, TranscriptSegmentsAreLabelledByTheirStart)
{
    JournalEntry entry;
    entry.knowledge = JournalKnowledge{};
    entry.knowledge->transcript = QList<JournalTranscriptSegment>{{59.5, QStringLiteral("Bonjour")},
                                                                  {3725, QStringLiteral("Suite")}};
    const auto passages = JournalSourcePassages::passages(entry, nullptr);
    ASSERT_EQ(passages.size(), 2);
    EXPECT_EQ(passages[0].label, QStringLiteral("1:00"));
    EXPECT_EQ(passages[0].seconds, 59.5);
    EXPECT_EQ(passages[1].label, QStringLiteral("1:02:05"));
}

TEST(JournalSourcePassageTest, LongTextsAreCutAfterALineBreakInTheSecondHalf)
{
    QString text;
    for (int line = 0; text.size() < 30000; ++line)
        text +=
            QStringLiteral("Ligne numéro %1 d'un long texte\n").arg(line, 5, 10, QLatin1Char('0'));
    const auto file = attachment(QStringLiteral("notes.txt"), text.toUtf8());
    const auto passages = JournalSourcePassages::passages(entryWith({file}), nullptr);
    ASSERT_GE(passages.size(), 3);
    QString joined;
    for (const auto &passage : passages) {
        EXPECT_LE(passage.text.size(), 12000);
        EXPECT_TRUE(passage.text.endsWith(QStringLiteral("texte")))
            << passage.text.right(20).toStdString();
        EXPECT_EQ(passage.attachment, file.id);
        EXPECT_EQ(passage.label, QStringLiteral("notes.txt"));
        joined += passage.text + QLatin1Char('\n');
    }
    EXPECT_EQ(joined, text);
    EXPECT_GE(passages[0].text.size(), 6000);
}

TEST(JournalSourcePassageTest, TextWithoutSpacesIsCutHard)
{
    const auto passages = JournalSourcePassages::passages(
        entryWith({attachment(QStringLiteral("a.md"), QByteArray(15000, 'x'))}), nullptr);
    ASSERT_EQ(passages.size(), 2);
    EXPECT_EQ(passages[0].text.size(), 12000);
    EXPECT_EQ(passages[1].text.size(), 3000);
}

TEST(JournalSourcePassageTest, EachAttachmentKeepsItsShareOfTheBudget)
{
    // 75 cards of 12,000 characters leave 100,000 for five attachments of 200,000 each.
    JournalEntry entry;
    entry.knowledge = JournalKnowledge{};
    entry.knowledge->board = JournalBoard{};
    for (int index = 0; index < 75; ++index)
        entry.knowledge->board->cards.append(card(QString(12000, 'c')));
    QList<JournalAttachment> files;
    QString words;
    while (words.size() < 200000)
        words += QStringLiteral("mot ");
    for (int index = 0; index < 5; ++index)
        files.append(attachment(QStringLiteral("f%1.txt").arg(index), words.toUtf8()));
    entry.attachments = files;

    const auto passages = JournalSourcePassages::passages(entry, nullptr);
    auto ofAttachment = [&](int index) {
        QList<JournalSourcePassage> result;
        for (const auto &passage : passages)
            if (passage.attachment == files[index].id)
                result.append(passage);
        return result;
    };
    EXPECT_LE(characters(ofAttachment(0)), 36000);
    EXPECT_GT(characters(ofAttachment(0)), 35000);
    EXPECT_FALSE(ofAttachment(4).isEmpty());
    EXPECT_LE(characters(passages), JournalSourcePassages::entryBudget);

    // With the whole budget left, one of five attachments uses at most 650,000 characters.
    QString huge;
    while (huge.size() < 900000)
        huge += QStringLiteral("texte ");
    QList<JournalAttachment> five{attachment(QStringLiteral("big.txt"), huge.toUtf8())};
    for (int index = 0; index < 4; ++index)
        five.append(attachment(QStringLiteral("small%1.txt").arg(index), "court"));
    const auto bigPassages = JournalSourcePassages::passages(entryWith(five), nullptr);
    qsizetype big = 0;
    for (const auto &passage : bigPassages)
        if (passage.attachment == five[0].id)
            big += passage.text.size();
    EXPECT_LE(big, 650000);
    EXPECT_GT(big, 640000);
    EXPECT_EQ(bigPassages.last().text, QStringLiteral("court"));
}

TEST(JournalSourcePassageTest, PDFPagesAreLabelledAndScansRecognisedUpToSixteenPages)
{
    ScriptedReader reader;
    const auto locked = attachment(QStringLiteral("secret.pdf"), "locked");
    const auto scan = attachment(QStringLiteral("Scan.PDF"), "pdf:40:");
    const auto paper = attachment(QStringLiteral("article.pdf"), "pdf:2:Texte de page");
    const auto passages =
        JournalSourcePassages::passages(entryWith({locked, scan, paper}), &reader);
    ASSERT_EQ(passages.size(), 18);
    EXPECT_EQ(reader.recognizedPages, 16);
    EXPECT_EQ(passages[0].text, QStringLiteral("scan 1"));
    EXPECT_EQ(passages[0].label, QStringLiteral("Scan.PDF · 1"));
    EXPECT_EQ(passages[15].page, 16);
    EXPECT_EQ(passages[16].label, QStringLiteral("article.pdf · 1"));
    EXPECT_EQ(passages[17].page, 2);
    EXPECT_EQ(passages[17].attachment, paper.id);
}

TEST(JournalSourcePassageTest, PhotosKeepTheirNumbersAndImagesAreRecognised)
{
    ScriptedReader reader;
    JournalEntry entry =
        entryWith({attachment(QStringLiteral("tableau.png"), "image:Ordre du jour"),
                   attachment(QStringLiteral("archive.zip"), "PK")});
    entry.photo = QByteArray("image:   ");
    entry.extraPhotos = QList<QByteArray>{"image: Menu du jour "};
    const auto passages = JournalSourcePassages::passages(entry, &reader);
    ASSERT_EQ(passages.size(), 2);
    EXPECT_EQ(passages[0].label, QStringLiteral("tableau.png"));
    EXPECT_EQ(passages[1].label, QStringLiteral("Photo 2"));
    EXPECT_EQ(passages[1].text, QStringLiteral("Menu du jour"));
    EXPECT_FALSE(passages[1].attachment.has_value());
}

TEST(JournalSourcePassageTest, TextAttachmentsDecodeStrictly)
{
    const QString text = QStringLiteral("Été à Brest");
    QStringEncoder little(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    QStringEncoder big(QStringConverter::Utf16BE, QStringConverter::Flag::WriteBom);
    QStringEncoder bare(QStringConverter::Utf16LE);
    struct Row {
        const char *name;
        QByteArray bytes;
        std::optional<QString> text;
    };
    const Row rows[] = {
        {"utf-8", text.toUtf8(), text},
        {"utf-16 little-endian with mark", QByteArray(little.encode(text)), text},
        {"utf-16 big-endian with mark", QByteArray(big.encode(text)), text},
        {"utf-16 without mark", QByteArray(bare.encode(text)), std::nullopt},
        {"cut utf-8 sequence", text.toUtf8().left(1), std::nullopt},
        {"odd utf-16", QByteArray(little.encode(text)).left(5), std::nullopt},
    };
    for (const Row &row : rows)
        EXPECT_EQ(JournalSourcePassages::decodedText(row.bytes), row.text) << row.name;
}

TEST(JournalSourcePassageTest, CancellationStopsBeforeTheNextAttachment)
{
    ScriptedReader reader;
    JournalEntry entry = entryWith({attachment(QStringLiteral("a.txt"), "premier"),
                                    attachment(QStringLiteral("b.txt"), "second")});
    entry.knowledge = JournalKnowledge{};
    entry.knowledge->board = JournalBoard{};
    entry.knowledge->board->cards = {card(QStringLiteral("carte"))};
    int checks = 0;
    const auto passages =
        JournalSourcePassages::passages(entry, &reader, [&] { return ++checks > 2; });
    ASSERT_EQ(passages.size(), 2);
    EXPECT_EQ(passages[1].text, QStringLiteral("premier"));
}

} // namespace
} // namespace brivalen
