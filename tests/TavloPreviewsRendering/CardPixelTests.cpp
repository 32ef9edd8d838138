// Cards drawn with the real painter at 2x, at single pixels: the code block's last 12 points fade
// to the background, the CSV header's band in the table kinds' fill, and the masked card's hatch.
#include "UITestSupport/Rendering.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloTypeColor.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloPreviews/CSVCard.h"
#include "TavloPreviews/ClipAnalysis.h"
#include "TavloPreviews/CodeCard.h"
#include "TavloPreviews/MaskedCard.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include "Platform/UI/EnvironmentKeys.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

namespace tavlo {
namespace {

using testing::PixelNear;

ClipSummary pixelSummary(ContentKind kind, std::string text, std::optional<Facet> facet = std::nullopt,
                         Sensitivity sensitivity = Sensitivity::none)
{
    return ClipSummary{.id = ClipID(*UUID::parse("00000000-0000-4000-8000-000000000001")),
                       .kind = kind,
                       .title = std::nullopt,
                       .previewText = std::move(text),
                       .primaryFacet = std::move(facet),
                       .sourceApp = std::nullopt,
                       .createdAt = Timestamp(0),
                       .lastUsedAt = Timestamp(0),
                       .copyCount = 1,
                       .isPinned = false,
                       .sensitivity = sensitivity,
                       .byteSize = 0,
                       .thumbnailKey = std::nullopt,
                       .expiresAt = std::nullopt,
                       .hasRecognizedText = false,
                       .isLocked = false,
                       .isEdited = false};
}

ui::PixelColor pixelOf(ui::Color color)
{
    const auto channel = [](double value) { return static_cast<int>(std::lround(std::clamp(value, 0.0, 1.0) * 255)); };
    return {channel(color.red), channel(color.green), channel(color.blue), 255};
}

const CardMetrics comfortable(ClipCardDensity::comfortable, TavloTextScale::medium, std::nullopt);

TEST(CardPixels, ALongCodeLineFadesOverItsLast12Points)
{
    // One line of full blocks, wider than the card: ink up to the band, nothing at the block's end.
    std::string blocks;
    for (int index = 0; index < 60; ++index)
        blocks += "\u2588";
    const ClipDescriptor code(pixelSummary(ContentKind::code, blocks), std::nullopt, std::optional<ClipAnalysis>());
    const ui::RasterImage image =
        testing::renderView(CodeCard{code, comfortable}, comfortable.size, {.scale = 2, .background = testing::white});
    // The block runs from 12 to 196 points; its band from 184 on. Row 8 points down, inside the
    // first line's glyphs.
    const int row = 16;
    const ui::PixelColor ink = image.pixel(2 * 100, row);
    EXPECT_TRUE(testing::isInked(ink)) << ::testing::PrintToString(ink);
    EXPECT_TRUE(testing::isInked(image.pixel(2 * 183, row)));
    EXPECT_THAT(image.pixel(2 * 196 - 1, row), PixelNear(ui::PixelColor{255, 255, 255, 255}, 24));
    // Halfway through the band the ink is about half as dark.
    const ui::PixelColor middle = image.pixel(2 * 190, row);
    EXPECT_GT(middle.red, ink.red + 40);
    EXPECT_LT(middle.red, 230);
    // Nothing beyond the block's width.
    EXPECT_THAT(image.pixel(2 * 200, row), PixelNear(ui::PixelColor{255, 255, 255, 255}, 1));
}

TEST(CardPixels, TheCSVHeaderSitsOnTheTableKindsFill)
{
    const ClipSummary table = pixelSummary(ContentKind::text, "a,b\n1,2\n", Facet{FacetKind::csv, ""});
    const ClipDescriptor csv(table, std::nullopt, std::optional(ClipAnalysis::analyze(table)));
    const ui::EnvironmentValues environment;
    const ui::RasterImage image =
        testing::renderView(CSVCard{csv, comfortable}, comfortable.size, {.scale = 2, .background = testing::white}, environment);
    const ui::Color fill = TavloTypeColor::moss().fill.resolve(environment);
    // The header band spans the first row (18 points) from the text inset; a pixel left of the
    // header's text, and one in the second row, which has no band.
    EXPECT_THAT(image.pixel(2 * 13, 2 * 9), PixelNear(pixelOf(fill), 3));
    EXPECT_THAT(image.pixel(2 * 13, 2 * 27), PixelNear(ui::PixelColor{255, 255, 255, 255}, 3));
}

TEST(CardPixels, TheMaskedCardIsHatched)
{
    const ClipDescriptor secret(pixelSummary(ContentKind::text, "hunter2", std::nullopt, Sensitivity::sensitive), std::nullopt,
                                std::optional<ClipAnalysis>());
    const ui::RasterImage image =
        testing::renderView(MaskedCard{secret, comfortable}, comfortable.size, {.scale = 2, .background = testing::white});
    // Along a row near the top, away from the lock and the texts, the stripes alternate with the
    // well: several distinct shades within 12 points.
    int changes = 0;
    for (int x = 2 * 20; x < 2 * 32; ++x) {
        if (std::abs(image.pixel(x, 2 * 8).red - image.pixel(x + 1, 2 * 8).red) > 6)
            ++changes;
    }
    EXPECT_GE(changes, 2);
}

} // namespace
} // namespace tavlo
