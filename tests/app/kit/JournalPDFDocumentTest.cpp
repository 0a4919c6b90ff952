#include "app/kit/JournalPDFDocument.h"
#include "tests/support/TestFiles.h"
#include "tests/support/TestWait.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

namespace brivalen {
namespace {

QByteArray pdfTestData(const char *name)
{
    return test::readFile(QStringLiteral(BRIVALEN_TEST_DATA "/media/") + QLatin1String(name));
}

void expectRegion(const JournalPDFMarkup::Region &actual, const JournalPDFMarkup::Region &expected,
                  double tolerance = 1e-9)
{
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

TEST(JournalPDFRegionTest, LinesBecomeFractionsOfTheCropBoxAndBack)
{
    const struct {
        QRectF crop;
        QRectF line;
        std::optional<JournalPDFMarkup::Region> region;
        QRectF drawn;
    } rows[] = {
        {{0, 0, 600, 800},
         {60, 400, 300, 20},
         JournalPDFMarkup::Region{0.1, 0.5, 0.5, 0.025},
         {60, 400, 300, 20}},
        // Measured from the box's own origin; drawing adds it back.
        {{10, 20, 600, 800},
         {70, 420, 300, 20},
         JournalPDFMarkup::Region{0.1, 0.5, 0.5, 0.025},
         {70, 420, 300, 20}},
        // Cut to the box.
        {{0, 0, 600, 800},
         {500, 790, 200, 20},
         JournalPDFMarkup::Region{500. / 600, 790. / 800, 100. / 600, 10. / 800},
         {500, 790, 100, 10}},
        // Outside the box, or without area: no region.
        {{0, 0, 600, 800}, {700, 10, 50, 10}, std::nullopt, {}},
        {{0, 0, 600, 800}, {60, 400, 0, 20}, std::nullopt, {}},
        {{0, 0, 600, 800}, {60, 400, 300, 0}, std::nullopt, {}},
        {{0, 0, 0, 800}, {60, 400, 300, 20}, std::nullopt, {}},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.line.x());
        const auto region = pdfRegion(row.line, row.crop);
        ASSERT_EQ(region.has_value(), row.region.has_value());
        if (!region)
            continue;
        expectRegion(*region, *row.region);
        const QRectF drawn = pdfRegionRect(*region, row.crop);
        EXPECT_NEAR(drawn.x(), row.drawn.x(), 1e-9);
        EXPECT_NEAR(drawn.y(), row.drawn.y(), 1e-9);
        EXPECT_NEAR(drawn.width(), row.drawn.width(), 1e-9);
        EXPECT_NEAR(drawn.height(), row.drawn.height(), 1e-9);
    }
}

TEST(JournalPDFRegionTest, OnlyUnlockedPdfsThatPassTheVetOpen)
{
    const auto pages = PDFDocument::open(pdfTestData("pages.pdf"));
    ASSERT_NE(pages, nullptr);
    EXPECT_EQ(pages->pageCount(), 3);
    EXPECT_EQ(pages->pageSize(0), QSizeF(600, 800));
    EXPECT_EQ(PDFDocument::open(pdfTestData("encrypted.pdf")), nullptr);
    EXPECT_EQ(PDFDocument::open("pas un PDF"), nullptr);
    EXPECT_EQ(PDFDocument::open(pdfTestData("pages.pdf"), [](const QByteArray &) { return false; }),
              nullptr);
    // The vet of the windows is the extraction process.
    EXPECT_TRUE(JournalPDFDocument::vet()(pdfTestData("pages.pdf")));
    EXPECT_FALSE(JournalPDFDocument::vet()(pdfTestData("encrypted.pdf")));
}

TEST(JournalPDFRegionTest, APageOfAbsurdSizeIsRenderedWithinThePixelLimit)
{
    // One page 14,400 points square (the largest a PDF allows), asked at 4 pixels per point.
    const QByteArray body = "BT /F1 12 Tf 10 10 Td (x) Tj ET";
    QByteArray pdf = "%PDF-1.4\n";
    QList<qsizetype> offsets;
    const QList<QByteArray> objects = {
        "<< /Type /Catalog /Pages 2 0 R >>",
        "<< /Type /Pages /Count 1 /Kids [3 0 R] >>",
        "<< /Type /Page /Parent 2 0 R /MediaBox [0 0 14400 14400] /Contents 4 0 R >>",
        "<< /Length " + QByteArray::number(body.size()) + " >>\nstream\n" + body + "\nendstream",
    };
    for (qsizetype index = 0; index < objects.size(); ++index) {
        offsets.append(pdf.size());
        pdf += QByteArray::number(index + 1) + " 0 obj\n" + objects[index] + "\nendobj\n";
    }
    const qsizetype xref = pdf.size();
    pdf += "xref\n0 5\n0000000000 65535 f \n";
    for (const qsizetype offset : offsets)
        pdf += QByteArray::number(offset).rightJustified(10, '0') + " 00000 n \n";
    pdf +=
        "trailer\n<< /Size 5 /Root 1 0 R >>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";
    const auto document = PDFDocument::open(pdf);
    ASSERT_NE(document, nullptr);
    const QImage image = document->render(0, 4);
    ASSERT_FALSE(image.isNull());
    EXPECT_LE(double(image.width()) * image.height(), PDFDocument::maximumPixels * 1.01);
}

class JournalPDFDocumentTest : public ::testing::Test {
protected:
    static std::unique_ptr<JournalPDFDocument> make(const char *name, int page = 1)
    {
        auto view =
            std::make_unique<JournalPDFDocument>(PDFDocument::open(pdfTestData(name)), page);
        view->resize(640, 500);
        return view;
    }
    static void show(JournalPDFDocument &view)
    {
        view.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    static std::unique_ptr<JournalPDFDocument> show(const char *name, int page = 1)
    {
        auto view = make(name, page);
        show(*view);
        return view;
    }

    // A drag between two points of pages (from 1), in points from their top-left corners.
    static void drag(JournalPDFDocument &view, int fromPage, QPointF from, int toPage, QPointF to)
    {
        QWidget *pages = view.pagesWidget();
        const QPoint start = view.pointOnPage(fromPage, from);
        const QPoint end = view.pointOnPage(toPage, to);
        QTest::mousePress(pages, Qt::LeftButton, {}, start);
        QMouseEvent move(QEvent::MouseMove, QPointF(end), pages->mapToGlobal(QPointF(end)),
                         Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(pages, &move);
        QTest::mouseRelease(pages, Qt::LeftButton, {}, end);
    }
};

TEST_F(JournalPDFDocumentTest, ADragSelectsWholeLinesOfItsPage)
{
    auto view = show("pages.pdf");
    // Lines start at x = 60 and lie 30 points apart from y = 100 (shown from the top).
    drag(*view, 2, {62, 93}, 2, {250, 123});
    const auto reading = view->read();
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->page, 2);
    EXPECT_EQ(reading->text, QStringLiteral("Ligne 1 de la page 2\nLigne 2 de la page 2"));
    ASSERT_EQ(reading->regions.size(), 2);
    EXPECT_NEAR(reading->regions[0].x, 0.1, 0.002);
    EXPECT_GT(reading->regions[0].y, reading->regions[1].y);
    EXPECT_NEAR(reading->regions[0].y + reading->regions[0].height, 710. / 800, 0.006);
}

TEST_F(JournalPDFDocumentTest, ASelectionOverTwoPagesKeepsTheFirst)
{
    auto view = show("pages.pdf");
    drag(*view, 2, {62, 153}, 3, {100, 93});
    const auto reading = view->read();
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->page, 2);
    EXPECT_EQ(reading->text, QStringLiteral("Ligne 3 de la page 2\nLigne 4 de la page 2\n"
                                            "Ligne 5 de la page 2"));
    EXPECT_EQ(reading->regions.size(), 3);
}

TEST_F(JournalPDFDocumentTest, ACropBoxWithItsOwnOriginGivesRegionsFromThatOrigin)
{
    auto view = show("cropped.pdf");
    EXPECT_EQ(view->document().pageSize(0), QSizeF(600, 800));
    // "Bonjour le monde" sits at x = 70, baseline 420 in page space; the box starts at (10, 20).
    drag(*view, 1, {61, 390}, 1, {210, 390});
    const auto reading = view->read();
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->text, QStringLiteral("Bonjour le monde"));
    ASSERT_EQ(reading->regions.size(), 1);
    EXPECT_NEAR(reading->regions[0].x, 0.1, 0.002);
    EXPECT_NEAR(reading->regions[0].y, (420 - 4.14 - 20) / 800, 0.006);
}

TEST_F(JournalPDFDocumentTest, WithoutSelectionTheCurrentPageIsReadEmpty)
{
    auto view = show("pages.pdf", 3);
    EXPECT_EQ(view->currentPage(), 3);
    const auto reading = view->read();
    ASSERT_TRUE(reading.has_value());
    EXPECT_EQ(reading->page, 3);
    EXPECT_TRUE(reading->text.isEmpty());
    EXPECT_TRUE(reading->regions.isEmpty());
    // A click clears a selection.
    drag(*view, 3, {62, 93}, 3, {150, 93});
    EXPECT_TRUE(view->hasSelection());
    QTest::mouseClick(view->pagesWidget(), Qt::LeftButton, {}, view->pointOnPage(3, {500, 700}));
    EXPECT_FALSE(view->hasSelection());
    EXPECT_TRUE(view->read()->text.isEmpty());
}

TEST_F(JournalPDFDocumentTest, PagesRenderAwayFromTheWindowAndHighlightsAreOverlays)
{
    // Listened to before the window is shown: the first page may be rendered while it is.
    auto view = make("pages.pdf");
    QSignalSpy rendered(view.get(), &JournalPDFDocument::pageRendered);
    show(*view);
    if (rendered.isEmpty())
        ASSERT_TRUE(rendered.wait(brivalen::test::waitLimitMs));
    EXPECT_EQ(rendered.first().first().toInt(), 1);
    view->setHighlights({{1, {{0.1, 0.5, 0.5, 0.025}}}});
    const QImage picture = view->pagesWidget()->grab().toImage();
    const QPoint inside = view->pointOnPage(1, {200, 395});
    const QColor colour = picture.pixelColor(inside);
    EXPECT_GT(colour.red(), 200);
    EXPECT_LT(colour.blue(), 180);
    // The page's text is in the picture: dark pixels along the first line.
    int dark = 0;
    const QPoint lineStart = view->pointOnPage(1, {60, 92});
    const QPoint lineEnd = view->pointOnPage(1, {200, 102});
    for (int x = lineStart.x(); x < lineEnd.x(); ++x)
        for (int y = lineStart.y(); y < lineEnd.y(); ++y)
            dark += qGray(picture.pixel(x, y)) < 100;
    EXPECT_GT(dark, 20);
    // The document itself is untouched: a new reading has no annotation of ours.
    EXPECT_EQ(PDFDocument::open(pdfTestData("pages.pdf"))->words(0).size(),
              view->document().words(0).size());
}

} // namespace
} // namespace brivalen
