/*
 * Exports a vault of voice memos and checks the two text files written beside the audio: the CSV
 * index and the bilingual read-me. A test fills the fixture's store through add, runs exportAll,
 * then compares the files byte for byte with golden ones. The index is also parsed by Python's csv
 * module, so its quoting is judged by an independent reader and not only by its bytes. The last
 * two tests call the exporter's static helpers directly for the field rules and the counting
 * sentences.
 */
#include "core/transfer/VaultExporter.h"
#include "tests/core/transfer/TransferFixtures.h"

namespace brivalen {
namespace {

// Reads an index the way a spreadsheet script would: Python's csv module, after the byte-order
// mark; gives the rows as JSON.
QJsonArray readWithPython(const QString &path)
{
    // The utf-8-sig codec drops the byte-order mark, which would otherwise stick to the first
    // header name. The empty newline setting hands line breaks to the csv module untouched, so
    // those inside quoted fields survive.
    const QByteArray script = "import csv, json, sys\n"
                              "with open(sys.argv[1], encoding='utf-8-sig', newline='') as f:\n"
                              "    print(json.dumps(list(csv.reader(f))))\n";
    // With -c, Python puts the first argument after the script in sys.argv[1], so the path needs
    // no quoting inside the script. The JSON printed is plain ASCII by default, so accents do not
    // depend on the locale.
    const QByteArray output =
        test::runTool(QStringLiteral("/usr/bin/python3"),
                      {QStringLiteral("-c"), QString::fromUtf8(script), path});
    // Output that is not JSON gives an empty array, which then fails the caller's comparison.
    return QJsonDocument::fromJson(output).array();
}

// Builds the expected rows in the same nested shape that the Python reader returns, so the two can
// be compared directly.
QJsonArray rowsOf(const QList<QStringList> &rows)
{
    QJsonArray array;
    for (const QStringList &row : rows)
        array.append(QJsonArray::fromStringList(row));
    return array;
}

// The column order of the index; every expected row below lists its fields in this order.
const QStringList header{QStringLiteral("date"),       QStringLiteral("durée"),
                         QStringLiteral("titre"),      QStringLiteral("tags"),
                         QStringLiteral("note"),       QStringLiteral("fichier"),
                         QStringLiteral("identifiant")};

class ExportIndexTest : public test::MemoVaultFixture {
protected:
    // A fixed date keeps the read-me identical from run to run. It lies in March while the memos
    // date from February, which shows that the month folders follow the memo and not the export.
    QDateTime exportDate = test::paris(2024, 3, 3, 9, 7);

    // The export reads its memos from the store, so the changed metadata has to be written back
    // with update. The memo returned is the one update gives, not the one first added.
    Memo add(const QString &title, const QDateTime &createdAt, int number, qint64 durationMs,
             const QStringList &tags = {}, const QString &note = {})
    {
        Memo memo = addMemo(title, createdAt, number);
        memo.metadata.durationMs = durationMs;
        memo.metadata.tags = tags;
        memo.metadata.note = note;
        return store.update(memo.metadata);
    }
    // Exports whatever the store holds at the time of the call, so memos must be added first.
    // Returns the path of the folder created.
    QString exportAll()
    {
        const VaultExporter exporter(checksum, test::parisZone());
        return exporter.exportMemos(store.contents().memos, exports, exportDate).folder;
    }
    static QByteArray golden(const QString &name)
    {
        // The macro is a string literal, joined to the subfolder at compile time.
        return test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/transfer/") + name);
    }
};

// An empty vault still gets both files, and the index keeps its header so that a reader finds the
// columns.
TEST_F(ExportIndexTest, NoMemoGivesTheHeaderAlone)
{
    const QString folder = exportAll();
    EXPECT_EQ(test::readFile(folder + QStringLiteral("/index.csv")),
              golden(QStringLiteral("index-0.csv")));
    EXPECT_EQ(test::readFile(folder + QStringLiteral("/LISEZMOI.txt")),
              golden(QStringLiteral("LISEZMOI-0.txt")));
    EXPECT_EQ(readWithPython(folder + QStringLiteral("/index.csv")), rowsOf({header}));
}

TEST_F(ExportIndexTest, OneMemo)
{
    // 61500 ms is 61.5 s and rounds up to 62 s, shown as 0:01:02.
    const Memo memo = add(QStringLiteral("Réunion"), test::paris(2024, 2, 10, 8, 30), 1, 61500,
                          {QStringLiteral("famille")});
    const QString folder = exportAll();
    EXPECT_EQ(test::readFile(folder + QStringLiteral("/index.csv")),
              golden(QStringLiteral("index-1.csv")));
    EXPECT_EQ(test::readFile(folder + QStringLiteral("/LISEZMOI.txt")),
              golden(QStringLiteral("LISEZMOI-1.txt")));
    EXPECT_EQ(readWithPython(folder + QStringLiteral("/index.csv")),
              rowsOf({header,
                      {QStringLiteral("2024-02-10 08:30"), QStringLiteral("0:01:02"),
                       QStringLiteral("Réunion"), QStringLiteral("famille"), QString(),
                       QStringLiteral("2024/02/2024-02-10 08h30 \u2013 Réunion.m4a"),
                       memo.metadata.id.rawValue()}}));
}

TEST_F(ExportIndexTest, ThreeMemosAndTwoFailuresWithQuotingAndFormulasDisarmed)
{
    // The index keeps the title as typed. The file name turns the quotation marks into dashes and
    // the colon between two digits into h, giving "Réunion -budget- 10h30".
    const Memo a = add(QStringLiteral("Réunion \"budget\" 10:30"), test::paris(2024, 2, 10, 8, 30),
                       1, 61500, {QStringLiteral("famille"), QStringLiteral("été")},
                       QStringLiteral("Première ligne\nDeuxième ligne"));
    // Title, tag and note each begin with a character that a spreadsheet may take for a formula,
    // so each gets an apostrophe in front. The file column begins with the year and needs none,
    // even though the title's equals sign stays inside it.
    const Memo b = add(QStringLiteral("=SOMME(A1:A3)"), test::paris(2024, 2, 11, 19, 0), 2, 1499,
                       {QStringLiteral("@travail")}, QStringLiteral("-5 € à rendre"));
    // The leading space stays in the index but is trimmed from the file name. 3725000 ms is 3600 +
    // 120 + 5 seconds, hence 1:02:05.
    const Memo c =
        add(QStringLiteral(" Café, croissants"), test::paris(2024, 2, 12, 7, 15), 3, 3725000);
    // These two memos, dated 13 and 14 February, stay in the store but lose their audio before the
    // export. They get no row in the index, and the rest of the export goes on without them.
    for (int number = 4; number <= 5; ++number) {
        const Memo lost = add(QStringLiteral("Perdu %1").arg(number),
                              test::paris(2024, 2, 9 + number, 10, 0), number, 1000);
        ASSERT_TRUE(QFile::remove(lost.audioURL));
    }
    const QString folder = exportAll();
    EXPECT_EQ(test::readFile(folder + QStringLiteral("/index.csv")),
              golden(QStringLiteral("index-3.csv")));
    EXPECT_EQ(test::readFile(folder + QStringLiteral("/LISEZMOI.txt")),
              golden(QStringLiteral("LISEZMOI-3.txt")));
    EXPECT_EQ(readWithPython(folder + QStringLiteral("/index.csv")),
              rowsOf({header,
                      {QStringLiteral("2024-02-10 08:30"), QStringLiteral("0:01:02"),
                       QStringLiteral("Réunion \"budget\" 10:30"), QStringLiteral("famille, été"),
                       QStringLiteral("Première ligne\nDeuxième ligne"),
                       QStringLiteral("2024/02/2024-02-10 08h30 \u2013 Réunion -budget- 10h30.m4a"),
                       a.metadata.id.rawValue()},
                      {QStringLiteral("2024-02-11 19:00"), QStringLiteral("0:00:01"),
                       QStringLiteral("'=SOMME(A1:A3)"), QStringLiteral("'@travail"),
                       QStringLiteral("'-5 € à rendre"),
                       QStringLiteral("2024/02/2024-02-11 19h00 \u2013 =SOMME(A1-A3).m4a"),
                       b.metadata.id.rawValue()},
                      {QStringLiteral("2024-02-12 07:15"), QStringLiteral("1:02:05"),
                       QStringLiteral(" Café, croissants"), QString(), QString(),
                       QStringLiteral("2024/02/2024-02-12 07h15 \u2013 Café, croissants.m4a"),
                       c.metadata.id.rawValue()}}));
}

TEST_F(ExportIndexTest, FieldsAreQuotedOnlyWhenTheyMustBe)
{
    // A comma, a quotation mark, a line break (U+2028 included) or a plain space at either end
    // calls for quotes. A tab or a no-break space does not. Inner quotation marks are doubled, so
    // dit "oui" is written as "dit ""oui""".
    const struct {
        QString field;
        QString written;
    } rows[] = {
        {QString(), QString()},
        {QStringLiteral("simple"), QStringLiteral("simple")},
        {QStringLiteral("a,b"), QStringLiteral("\"a,b\"")},
        {QStringLiteral("dit \"oui\""), QStringLiteral("\"dit \"\"oui\"\"\"")},
        {QStringLiteral("deux\r\nlignes"), QStringLiteral("\"deux\r\nlignes\"")},
        {QStringLiteral("a\u2028b"), QStringLiteral("\"a\u2028b\"")},
        {QStringLiteral(" devant"), QStringLiteral("\" devant\"")},
        {QStringLiteral("derrière "), QStringLiteral("\"derrière \"")},
        {QStringLiteral("\tdedans"), QStringLiteral("\tdedans")},
        {QStringLiteral("\u00A0insécable"), QStringLiteral("\u00A0insécable")},
    };
    for (const auto &row : rows)
        EXPECT_EQ(VaultExporter::csvField(row.field), row.written) << row.field.toStdString();
    // A row ends in CR LF, and an empty field leaves nothing between its commas.
    EXPECT_EQ(VaultExporter::csvRow({QStringLiteral("a"), QString(), QStringLiteral("b,c")}),
              QStringLiteral("a,,\"b,c\"\r\n"));

    // Only the first character decides, so a=b is left alone. A leading tab or carriage return
    // counts as well as the four signs.
    const struct {
        QString field;
        QString written;
    } formulas[] = {
        {QStringLiteral("=1+1"), QStringLiteral("'=1+1")},
        {QStringLiteral("+33 6"), QStringLiteral("'+33 6")},
        {QStringLiteral("-moins"), QStringLiteral("'-moins")},
        {QStringLiteral("@cmd"), QStringLiteral("'@cmd")},
        {QStringLiteral("\tonglet"), QStringLiteral("'\tonglet")},
        {QStringLiteral("\rretour"), QStringLiteral("'\rretour")},
        {QStringLiteral("a=b"), QStringLiteral("a=b")},
        {QString(), QString()},
    };
    for (const auto &row : formulas)
        EXPECT_EQ(VaultExporter::inertField(row.field), row.written) << row.field.toStdString();
}

TEST_F(ExportIndexTest, TheReadMeCountsInBothLanguages)
{
    // The last two arguments are the number of memos exported and the number that failed.
    const QString one = VaultExporter::readme(exportDate, test::parisZone(), 1, 0);
    EXPECT_TRUE(
        one.contains(QStringLiteral("\nExporté le 2024-03-03 à 09h07 : 1 souvenir vocal.\n\n")));
    EXPECT_TRUE(
        one.contains(QStringLiteral("\nExported on 2024-03-03 at 09:07: 1 voice memory.\n\n")));
    // The sentence about failures comes on the line right after the count. With no failure, as
    // above, a blank line follows instead.
    const QString two = VaultExporter::readme(exportDate, test::parisZone(), 2, 1);
    EXPECT_TRUE(
        two.contains(QStringLiteral("2 souvenirs vocaux.\nUn souvenir n'a pas pu être exporté")));
    EXPECT_TRUE(
        two.contains(QStringLiteral("2 voice memories.\nOne memory could not be exported")));
    // A vault of journal entries and no voice memo: each figure names what it counts.
    const QString journal = VaultExporter::readme(exportDate, test::parisZone(), 0, 0, {10, 1});
    // Zero takes the singular in French and the plural in English, so the two languages cannot
    // share one plural rule.
    EXPECT_TRUE(journal.contains(QStringLiteral(
        "\nExporté le 2024-03-03 à 09h07 : 0 souvenir vocal, 10 entrées du journal et 1 page.\n")));
    EXPECT_TRUE(journal.contains(QStringLiteral(
        "\nExported on 2024-03-03 at 09:07: 0 voice memories, 10 journal entries and 1 page.\n")));
    // The line on the journal and page folders appears twice in each text, even when no journal
    // figures are passed.
    for (const QString &text : {one, two, journal}) {
        EXPECT_FALSE(text.contains(QStringLiteral("d'Brivalen")));
        EXPECT_FALSE(text.contains(QStringLiteral("encrypted in")));
        EXPECT_EQ(text.count(QStringLiteral("Journal/, Pages/  ")), 2);
    }
}

} // namespace
} // namespace brivalen
