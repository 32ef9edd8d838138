// Text with the real fonts: the same widths at any resolution, what is measured is what is drawn
// (whether measured before it is drawn or after), digits of equal width where asked for, and the
// faces each design and weight is drawn in.
#include "UITestSupport/QtTestApplication.h"
#include "UITestSupport/Rendering.h"

#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/Text/Characters.h"
#include "Platform/UI/Text/Elision.h"
#include "Platform/UI/Text/QtFonts.h"
#include "Platform/UI/Text/QtShapedLine.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TextParagraphs.h"
#include "Platform/UI/Text/TextSetter.h"
#include "Platform/UI/ViewTree.h"

#include <QFontInfo>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace tavlo::ui {
namespace {

using testing::renderView;

RenderOptions options(double scale, double dotsPerInch = 72)
{
    return {.scale = scale, .background = testing::white, .dotsPerInch = dotsPerInch};
}

TEST(TextRendering, DrawsTheSameWidthsAtAnyResolution)
{
    View label = Text("Clipboard history, 1,204 clips").font(Font::system(13)).padding(4);
    std::optional<testing::InkBounds> reference;
    for (double dotsPerInch : {72.0, 96.0, 192.0}) {
        SCOPED_TRACE(dotsPerInch);
        std::optional<testing::InkBounds> ink = testing::inkBounds(renderView(label, {240, 24}, options(1, dotsPerInch)));
        ASSERT_TRUE(ink);
        if (!reference) {
            reference = ink;
            continue;
        }
        EXPECT_EQ(ink->minX, reference->minX);
        EXPECT_EQ(ink->maxX, reference->maxX);
    }
}

TEST(TextRendering, InkEndsWhereTheMeasuredWidthEnds)
{
    const QtTextMeasurer& measurer = testing::testMeasurer();
    for (Font font : {Font::system(13), Font::system(12, Font::Weight::semibold, Font::Design::rounded),
                      Font::system(11, Font::Weight::regular, Font::Design::monospaced),
                      Font::system(15, Font::Weight::regular, Font::Design::serif)}) {
        SCOPED_TRACE(static_cast<int>(font.design));
        std::string text = "Measured and drawn alike";
        double width = measurer.advance(text, font, 0);
        std::optional<testing::InkBounds> ink = testing::inkBounds(
            renderView(Text(text).font(font).fixedSize().padding(EdgeInsets{.leading = 10}), {width + 20, 30}, options(2)));
        ASSERT_TRUE(ink);
        // The last glyph's ink ends within its advance, less at most its right side bearing.
        EXPECT_LE(ink->maxX, std::ceil((10 + width) * 2));
        EXPECT_GE(ink->maxX, std::floor((10 + width) * 2) - 4);
    }
}

TEST(TextRendering, ALineMeasuredBeforeItIsDrawnIsAsWideAsItsDrawnGlyphs)
{
    struct Case {
        Font font;
        double tracking;
    };
    for (const Case& line : {Case{Font::system(13), 0}, Case{Font::system(13).monospacedDigit(), 0.5},
                             Case{Font::system(11, Font::Weight::regular, Font::Design::monospaced), 1}}) {
        SCOPED_TRACE(static_cast<int>(line.font.design));
        const std::string text = "Copied 12:05, 1,204 clips";
        // Measured first on one measurer, drawn first on the other: neither knows the line yet.
        const QtTextMeasurer measuredFirst;
        const QtTextMeasurer drawnFirst;
        const double measured = measuredFirst.advance(text, line.font, line.tracking);
        const double drawn = drawnFirst.shape(text, line.font, line.tracking)->width;
        EXPECT_DOUBLE_EQ(measured, drawn);
        EXPECT_DOUBLE_EQ(measuredFirst.shape(text, line.font, line.tracking)->width, drawn);
        // The glyphs drawn are the same whether their line was measured first or not.
        const QList<QGlyphRun> measuredRuns = measuredFirst.shape(text, line.font, line.tracking)->runs;
        const QList<QGlyphRun> drawnRuns = drawnFirst.shape(text, line.font, line.tracking)->runs;
        EXPECT_FALSE(measuredRuns.isEmpty());
        ASSERT_EQ(measuredRuns.size(), drawnRuns.size());
        for (qsizetype run = 0; run < measuredRuns.size(); ++run) {
            EXPECT_EQ(measuredRuns[run].glyphIndexes(), drawnRuns[run].glyphIndexes());
            EXPECT_EQ(measuredRuns[run].positions(), drawnRuns[run].positions());
        }
    }
}

TEST(TextRendering, ALineCutShortAtItsTailKeepsTheLongestStartThatFitsBesideTheEllipsis)
{
    // Widths read off the whole line's setting must pick the start that setting each one apart
    // picks, in text whose characters take several bytes and Qt's units alike.
    testing::ensureQtApplication();
    const QtTextMeasurer measurer;
    const TextSetter setter(measurer, Font::system(13), 0);
    for (const std::string text :
         {"client meeting #4812 for the backup deploy", "Grüße aus Köln — naïve café, déjà vu, 東京タワー 🙂 ok"}) {
        const double whole = setter.width(text);
        for (double maxWidth = 30; maxWidth < whole; maxWidth += 9.5) {
            SCOPED_TRACE(text + " in " + std::to_string(maxWidth));
            std::string longest = "\u2026";
            CharacterIterator characters(text);
            while (auto character = characters.next()) {
                const std::size_t end = static_cast<std::size_t>(character->data() - text.data()) + character->size();
                const std::string candidate = std::string(withoutTrailingSpace(std::string_view(text).substr(0, end))) + "\u2026";
                if (TextSetter::fits(setter.width(candidate), maxWidth))
                    longest = candidate;
            }
            setter.width(text);
            EXPECT_EQ(elidedLine(text, text, maxWidth, TruncationMode::tail, setter), longest);
        }
    }
}

TEST(TextRendering, MonospacedDigitsMeasureAlikeAndProportionalOnesDoNot)
{
    const QtTextMeasurer& measurer = testing::testMeasurer();
    for (Font::Design design : {Font::Design::default_, Font::Design::rounded}) {
        Font plain = Font::system(13, Font::Weight::regular, design);
        SCOPED_TRACE(static_cast<int>(design));
        // M+ 2, the rounded face, draws its digits in equal cells already.
        if (design == Font::Design::default_) {
            EXPECT_NE(measurer.advance("1111", plain, 0), measurer.advance("8888", plain, 0));
        }
        EXPECT_DOUBLE_EQ(measurer.advance("1111", plain.monospacedDigit(), 0), measurer.advance("8888", plain.monospacedDigit(), 0));
        // Digits keep their cells with tracking and among letters.
        EXPECT_DOUBLE_EQ(measurer.advance("a1b", plain.monospacedDigit(), 0.5), measurer.advance("a8b", plain.monospacedDigit(), 0.5));
    }
    // Drawn, each digit sits centred in its cell: "1" is inked inside the cell of "8".
    Font tabular = Font::system(20).monospacedDigit();
    std::optional<testing::InkBounds> ones = testing::inkBounds(renderView(Text("1").font(tabular).fixedSize(), {30, 30}, options(2)));
    std::optional<testing::InkBounds> eights = testing::inkBounds(renderView(Text("8").font(tabular).fixedSize(), {30, 30}, options(2)));
    ASSERT_TRUE(ones && eights);
    EXPECT_GT(ones->minX, eights->minX);
    EXPECT_LT(ones->maxX, eights->maxX);
}

TEST(TextRendering, EachDesignAndWeightIsDrawnInItsPackagedFace)
{
    testing::testMeasurer();
    struct Case {
        Font::Design design;
        Font::Weight weight;
        std::string family;
        int weightAtLeast;
    };
    for (const Case& test : {Case{Font::Design::default_, Font::Weight::regular, "Inter", 400},
                             Case{Font::Design::default_, Font::Weight::semibold, "Inter", 600},
                             Case{Font::Design::rounded, Font::Weight::medium, "M PLUS 2", 500},
                             Case{Font::Design::rounded, Font::Weight::semibold, "M PLUS 2", 600},
                             Case{Font::Design::monospaced, Font::Weight::medium, "DejaVu Sans Mono", 400},
                             Case{Font::Design::serif, Font::Weight::semibold, "DejaVu Serif", 700}}) {
        QFontInfo info(qtFont(Font::system(13, test.weight, test.design)));
        SCOPED_TRACE(info.family().toStdString());
        EXPECT_TRUE(info.family().startsWith(QString::fromStdString(test.family)));
        EXPECT_GE(info.weight(), test.weightAtLeast);
    }
    // Rounded text takes what M+ 2 lacks (Cyrillic, arrows) from Inter, and the rest from M+ 2.
    const QtTextMeasurer& measurer = testing::testMeasurer();
    Font rounded = Font::system(16, Font::Weight::regular, Font::Design::rounded);
    Font standard = Font::system(16);
    EXPECT_DOUBLE_EQ(measurer.advance("Ж→", rounded, 0), measurer.advance("Ж→", standard, 0));
    EXPECT_NE(measurer.advance("Round", rounded, 0), measurer.advance("Round", standard, 0));
}

} // namespace
} // namespace tavlo::ui
