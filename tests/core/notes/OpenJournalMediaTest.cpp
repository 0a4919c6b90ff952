#include "tests/core/notes/OpenJournalMirrorFixture.h"

#include "core/drawing/DrawingSVG.h"

#include <QJsonDocument>

namespace brivalen {
namespace {

using test::MirrorFixture;

TEST(OpenJournalWebVTTTest, CuesEndAtTheNextStartAndEscapeText)
{
    const QList<JournalTranscriptSegment> segments{{0.0, "a < b\n\nc"}, {2.5, "fin & suite"}};
    EXPECT_EQ(OpenJournalDocument::webVTT(segments, 2.5004),
              "WEBVTT\n\n00:00:00.000 --> 00:00:02.500\na &lt; b\nc\n\n"
              "00:00:02.500 --> 00:00:02.501\nfin &amp; suite\n");
    EXPECT_EQ(OpenJournalDocument::webVTTTimestamp(100 * 3600000LL + 61001), "100:01:01.001");
}

TEST(OpenJournalCanvasTest, NodesRoundAndLinkTheirTargets)
{
    const QUuid note = QUuid::createUuid();
    JournalBoard::Card card{QUuid::createUuid(),       "Idée", 10.5,        20.4,
                            JournalBoard::Color::pink, note,   std::nullopt};
    const QHash<QUuid, QString> notes{{note, "Notes/Plan.md"}};
    QJsonObject node = OpenJournalDocument::canvasNode(card, notes, {});
    EXPECT_EQ(node.value("x").toInteger(), 11);
    EXPECT_EQ(node.value("y").toInteger(), 20);
    EXPECT_EQ(node.value("color").toString(), "#e995b6");
    EXPECT_EQ(node.value("text").toString(), "Idée\n\n[Source](../Notes/Plan.md)");
    card.text.clear();
    node = OpenJournalDocument::canvasNode(card, notes, {});
    EXPECT_EQ(node.value("type").toString(), "file");
    EXPECT_EQ(node.value("file").toString(), "Notes/Plan.md");
    EXPECT_FALSE(node.contains("text"));
    card.note = QUuid::createUuid();
    card.memo = MemoID::validated(u"01HZX3K2M4N5P6Q7R8S9T0V1W2");
    ASSERT_TRUE(card.memo);
    node = OpenJournalDocument::canvasNode(card, notes,
                                           {{card.memo->rawValue(), "memos/2024/03/a.m4a"}});
    EXPECT_EQ(node.value("file").toString(), "memos/2024/03/a.m4a");
}

TEST_F(MirrorFixture, MediaOfAnEntryBecomeSidecarFilesAndLines)
{
    const auto s = JournalEntryStore(vault.path(), checksum, {},
                                     [](const QByteArray &bytes) { return drawingSVG(bytes); });
    const OpenJournalMirror mirror(s);
    DrawingStrokePoint from;
    from.location = {0, 0};
    from.size = {3, 3};
    DrawingStrokePoint to = from;
    to.location = {10, 10};
    DrawingStroke stroke;
    stroke.points = {from, to};
    const QByteArray drawing = Drawing{{stroke}}.dataRepresentation();

    JournalEntry entry = JournalEntry::make(test::fields("Tout"));
    entry.photo = test::jpeg(64, 'a');
    entry.extraPhotos = QList{test::jpeg(64, 'b'), test::jpeg(64, 'a')};
    entry.attachments =
        QList{JournalAttachment{QUuid::createUuid(), "sans-extension", "x"},
              JournalAttachment{QUuid::createUuid(), "n." + QString(20, QLatin1Char('e')), "y"}};
    entry.audio = JournalAudio{test::m4a(), 2.5};
    entry.handwriting = drawing;
    JournalKnowledge knowledge;
    knowledge.transcript = QList<JournalTranscriptSegment>{{0.0, "bonjour"}};
    knowledge.savedView = JournalSavedView{};
    knowledge.board = JournalBoard{};
    entry.knowledge = knowledge;

    QMap<QString, QString> assets;
    const auto media = mirror.writeOpenJournalMedia(entry, "Notes/Projets/Tout.md", {}, {}, assets);
    QStringList kinds;
    for (const QString &line : media.lines)
        kinds.append(line.section(QLatin1Char('('), 0, 0));
    EXPECT_EQ(kinds, (QStringList{"![Photo 1]", "![Photo 2]", "![Photo 3]", "[sans-extension]",
                                  "[n." + QString(20, QLatin1Char('e')) + "]", "[Audio]",
                                  "[Transcription]", "[Dessin original]", "![Dessin]",
                                  "[Métadonnées Brivalen]", "[Canevas]"}));
    // Equal photo bytes share one file; every path lies in its folder, named by its digest.
    EXPECT_EQ(media.lines[0].section('(', 1), media.lines[2].section('(', 1));
    EXPECT_TRUE(media.lines[0].startsWith("![Photo 1](../../Médias/photo-"));
    EXPECT_EQ(assets.size(), 10);
    for (const auto &[path, digest] : assets.asKeyValueRange()) {
        SCOPED_TRACE(path.toStdString());
        EXPECT_TRUE(path.contains("-" + digest));
        EXPECT_EQ(checksum->checksumOfData(read(path)), digest);
        EXPECT_EQ(modeOf(at(path)), 0600u);
    }
    EXPECT_TRUE(assets.firstKey().startsWith("Canevas/canevas-"));
    EXPECT_TRUE(
        assets.contains(mirror.openJournalAssetPath("y", "n." + QString(20, 'e'), "Médias")));
    EXPECT_TRUE(mirror.openJournalAssetPath("y", "n." + QString(20, 'e'), "Médias")
                    .endsWith("." + QString(16, 'e')));
    const QString id = JournalEntryFile::uuidText(entry.id);
    EXPECT_EQ(media.photoLinks.size(), 6);
    EXPECT_EQ(media.photoLinks.value("./" + id + "-3.jpg"), media.photoLinks.value(id + ".jpg"));
    const QString svgPath =
        mirror.openJournalAssetPath(*drawingSVG(drawing), "dessin.svg", "Médias");
    EXPECT_TRUE(read(svgPath).startsWith("<svg"));
    const QJsonObject extras =
        QJsonDocument::fromJson(
            read(mirror.openJournalAssetPath(*OpenJournalDocument::extras(knowledge),
                                             "metadonnees.json", "Médias")))
            .object();
    EXPECT_EQ(extras.keys(), QStringList{"savedView"});
}

} // namespace
} // namespace brivalen
