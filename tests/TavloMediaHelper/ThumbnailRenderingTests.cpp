// The geometry of the three variants, and the errors of content that cannot be drawn.
#include "MediaFixtures/MediaFixtures.h"
#include "TavloMediaHelper/ThumbnailRendering.h"
#include "MediaFixtures/UndrawableContent.h"
#include "TavloMediaHelper/MediaWorkError.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

// Holds both sides as one value, so that a single EXPECT_EQ compares width and height together.
struct Dimensions {
    int width;
    int height;
    bool operator==(const Dimensions&) const = default;
};

Dimensions dimensionsOf(const SharedBitmap& image)
{
    return {image.image->width, image.image->height};
}

TEST(ThumbnailRendering, TargetsFillRowAndCardAndFitThePreview)
{
    // The values are longer sides. The row numbers follow from a shorter side of 56, rounded up:
    // 56 × 4000 / 3000 = 74.7 gives 75. The page's card follows from a width of 392: 392 × 3168 /
    // 2448 = 507.3 gives 508. The panorama would need 560 for its row and is held at 256, its card
    // at 1024. The icon stays at its own 50, and an empty source still gets 1.
    const struct {
        const char* name;
        PixelSize source;
        int preview, card, row;
    } cases[] = {
        {"a 4000 × 3000 photo", {4000, 3000}, 1600, 392, 75},
        {"a 10000 × 1000 panorama", {10000, 1000}, 1600, 1024, 256},
        {"a 50 × 50 icon", {50, 50}, 50, 50, 50},
        {"a US Letter page at four pixels per point", {2448, 3168}, 1600, 508, 73},
        {"nothing at all", {0, 0}, 1, 1, 1},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        EXPECT_EQ(thumbnailTargetSide(ThumbnailSize::preview, each.source), each.preview);
        EXPECT_EQ(thumbnailTargetSide(ThumbnailSize::card, each.source), each.card);
        EXPECT_EQ(thumbnailTargetSide(ThumbnailSize::row, each.source), each.row);
        // The decode must be as large as the largest variant, otherwise that one would have to be
        // enlarged.
        EXPECT_EQ(thumbnailDecodeSize(each.source), std::max({each.preview, each.card, each.row}));
    }
}

TEST(ThumbnailRendering, VariantsAreDrawnFromOneDecode)
{
    // The smaller variants take their ratio from the decoded preview, not from the source. The
    // page's card is 508 × 1236 / 1600 = 392.4, so 392 wide; from 612 × 792 it would be 392.5 and
    // round to 393. The last row is declared as other, yet its bytes are recognised as an image
    // and drawn.
    const struct {
        const char* name;
        Bytes data;
        DeclaredContent declared;
        Dimensions preview, card, row;
    } cases[] = {
        {"photo", markedPicture(4000, 3000, ".jpg"), DeclaredContent::image, {1600, 1200}, {392, 294}, {75, 56}},
        {"panorama", markedPicture(10000, 1000, ".png"), DeclaredContent::image, {1600, 160}, {1024, 102}, {256, 26}},
        {"icon", markedPicture(50, 50, ".png"), DeclaredContent::image, {50, 50}, {50, 50}, {50, 50}},
        {"US Letter page", pdfDocument(1, 612, 792), DeclaredContent::pdf, {1236, 1600}, {392, 508}, {56, 73}},
        {"page turned by 90", pdfDocument(1, 612, 792, 90), DeclaredContent::pdf, {1600, 1236}, {392, 303}, {73, 56}},
        {"an image of no known type", markedPicture(64, 32, ".webp"), DeclaredContent::other, {64, 32}, {64, 32}, {64, 32}},
    };
    for (const auto& each : cases) {
        SCOPED_TRACE(each.name);
        const ThumbnailVariants variants = renderThumbnailVariants(each.data, each.declared);
        EXPECT_EQ(dimensionsOf(variants.preview), each.preview);
        EXPECT_EQ(dimensionsOf(variants.card), each.card);
        EXPECT_EQ(dimensionsOf(variants.row), each.row);
        // The row is the smallest variant, so the mark must survive the strongest reduction. The
        // turned page is recognised by being a PDF wider than it is high; an unturned landscape
        // page added to the table would break this condition.
        EXPECT_EQ(darkCorner(*variants.row.image),
                  each.declared == DeclaredContent::pdf && each.preview.width > each.preview.height ? Corner::topRight : Corner::topLeft);
    }
}

TEST(ThumbnailRendering, ASmallPictureIsItsOwnVariants)
{
    const ThumbnailVariants variants = renderThumbnailVariants(markedPicture(50, 50, ".png"), DeclaredContent::image);
    // These compare the pointers, not the pixels: when no variant needs scaling, all three share
    // one bitmap.
    EXPECT_EQ(variants.preview.image, variants.card.image);
    EXPECT_EQ(variants.card.image, variants.row.image);
}

TEST(ThumbnailRendering, ContentThatCannotBeDrawnFailsWithTheRightError)
{
    for (const UndrawableContent& each : undrawableContent()) {
        SCOPED_TRACE(each.name);
        try {
            renderThumbnailVariants(each.data, each.declared);
            ADD_FAILURE() << "rendered";
        } catch (const MediaWorkError& error) {
            // The shared table names its errors as MediaError cases, while the helper throws
            // MediaFailure values. Anything in the table other than unsupportedType is expected
            // here as undecodableImage, so a new kind of error there needs its own branch.
            EXPECT_EQ(error.failure(),
                      each.expected == MediaError::Case::unsupportedType ? MediaFailure::unsupportedType : MediaFailure::undecodableImage);
        }
    }
}

} // namespace
} // namespace tavlo
