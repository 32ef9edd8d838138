// PDF facts: page counts, passwords, and pages drawn turned by their rotation exactly once.
#include "MediaFixtures/MediaFixtures.h"
#include "TavloMediaHelper/PDFPageCounter.h"
#include "TestSupport/TemporaryDirectory.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

TEST(PDFPageCounter, CountsPagesOfReadableDocumentsOnly)
{
    // One document serves three rows, so the encrypted ones differ from the plain one by their
    // password alone.
    const Bytes threePages = pdfDocument(3, 612, 792);
    // The text starts like a PDF, so a check of the signature alone would let it through.
    const std::string text = "%PDF-1.4 but nothing else";
    // An empty password opens the document without asking, so its pages count; a real one makes it
    // unreadable. A document without pages gives nullopt and not 0, so a count that is present is
    // at least 1.
    const struct {
        const char* name;
        Bytes pdf;
        std::optional<int> expected;
    } cases[] = {
        {"plain", threePages, 3},
        {"encrypted with the empty password", encryptedByQpdf(threePages, ""), 3},
        {"encrypted with a real password", encryptedByQpdf(threePages, "secret"), std::nullopt},
        {"no pages", pdfDocument(0, 612, 792), std::nullopt},
        {"a false PDF", Bytes(text.begin(), text.end()), std::nullopt},
        {"no bytes", Bytes{}, std::nullopt},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(PDFPageCounter::pageCount(each.pdf), each.expected);
        // Both functions must agree on what is readable: a document with a count has a first page
        // to draw, and one without has none.
        EXPECT_EQ(PDFPageCounter::firstPage(each.pdf).has_value(), each.expected.has_value());
    }
}

TEST(PDFPageCounter, FitsRectanglesIntoASquare)
{
    // The longer side becomes the maximum and the other is scaled and rounded: 792 becomes 1600
    // and 612 × 1600 / 792 = 1236.4 becomes 1236. A side never falls below 1, as 10 × 1 / 1000 =
    // 0.01 shows. A rectangle of 0 × 0 has no ratio to keep and gets the full square.
    const struct {
        int maximum;
        double width;
        double height;
        std::pair<int, int> expected;
    } cases[] = {
        {256, 4000, 3000, {256, 192}},  {256, 0, 0, {256, 256}}, {1, 1000, 10, {1, 1}},
        {1600, 612, 792, {1236, 1600}}, {3, 5, 1, {3, 1}}, // 0.6 rounds half away from zero to 1, never to 0
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(::testing::PrintToString(each.expected));
        EXPECT_EQ(PDFPageCounter::fittedPixelSize(each.maximum, each.width, each.height), each.expected);
    }
}

TEST(PDFPageCounter, DrawsThePageTurnedOnceByItsRotation)
{
    const Bytes upright = pdfDocument(1, 400, 200);
    // The 400 × 200 page is halved to 200 × 100, or to 100 × 200 after a quarter turn. Applying
    // the rotation twice would show: 90 would become 180 with the mark at the bottom right, and
    // 180 would look upright. The rows 270 and -90 must look the same.
    const struct {
        const char* name;
        Bytes pdf;
        int width;
        int height;
        Corner mark;
    } cases[] = {
        {"upright", upright, 200, 100, Corner::topLeft},
        {"turned by qpdf a quarter clockwise", rotatedByQpdf(upright, 90), 100, 200, Corner::topRight},
        {"turned by qpdf half way", rotatedByQpdf(upright, 180), 200, 100, Corner::bottomRight},
        {"stored as 270", pdfDocument(1, 400, 200, 270), 100, 200, Corner::bottomLeft},
        {"stored as -90", pdfDocument(1, 400, 200, -90), 100, 200, Corner::bottomLeft},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const std::optional<PDFPage> page = PDFPageCounter::firstPage(each.pdf);
        ASSERT_TRUE(page);
        const std::optional<SharedBitmap> image = PDFPageCounter::render(*page, 200);
        ASSERT_TRUE(image);
        EXPECT_EQ(image->image->width, each.width);
        EXPECT_EQ(image->image->height, each.height);
        EXPECT_EQ(darkCorner(*image->image), each.mark);
        // Drawn on opaque white.
        const std::uint8_t* centre = image->image->pixels.data() + (each.height / 2) * image->image->bytesPerRow + (each.width / 2) * 4;
        // The centre lies away from the corner mark, so it shows the background. Alpha is compared
        // too, as an unpainted transparent pixel would otherwise be missed.
        EXPECT_EQ(std::vector<int>(centre, centre + 4), (std::vector<int>{255, 255, 255, 255}));
    }
}

TEST(PDFPageCounter, ARotationOfMinusNinetyIsTwoHundredSeventy)
{
    const std::optional<PDFPage> minus = PDFPageCounter::firstPage(pdfDocument(1, 300, 100, -90));
    const std::optional<PDFPage> plus = PDFPageCounter::firstPage(pdfDocument(1, 300, 100, 270));
    ASSERT_TRUE(minus && plus);
    // The stored -90 is reported as its equivalent between 0 and 359: -90 + 360 = 270. The display
    // size already has the turn applied, so 300 × 100 becomes 100 × 300.
    EXPECT_EQ(minus->rotation(), 270);
    EXPECT_EQ(PDFPageCounter::displaySize(*minus), (PixelSize{100, 300}));
    // Comparing the pixels shows that both values take the same way through drawing, not only
    // through the reported facts.
    EXPECT_EQ(PDFPageCounter::render(*minus, 90)->image->pixels, PDFPageCounter::render(*plus, 90)->image->pixels);
}

} // namespace
} // namespace tavlo
