// Pictures of copied files, from their bytes: a picture by its content, a PDF's first page when
// its type says PDF, and nothing drawn of anything else; Quick Look's picture of either.
#include "MediaFixtures/MediaFixtures.h"
#include "TavloMediaHelper/FilePictures.h"
#include "TavloMediaHelper/MediaWorkError.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using namespace testing;

// Returns the failure that drawing the file throws. If it is drawn after all, the test is marked
// as failed and encodingFailed comes back, which none of the checks below expects.
MediaFailure failureOf(const Bytes& file, bool pdfIfNotPicture)
{
    try {
        FilePictures::thumbnailVariants(file, pdfIfNotPicture);
    } catch (const MediaWorkError& error) {
        return error.failure();
    }
    ADD_FAILURE() << "drawn";
    return MediaFailure::encodingFailed;
}

TEST(FilePictures, ThumbnailsOfAPictureAndOfAPDFThatSaysItIsOne)
{
    // The preview's longer side is limited to 1600, so 2000 × 1000 becomes 1600 wide. The mark
    // still in the top left corner shows that nothing was flipped or turned.
    const ThumbnailVariants photo = FilePictures::thumbnailVariants(markedPicture(2000, 1000, ".jpg"), false);
    EXPECT_EQ(photo.preview.image->width, 1600);
    EXPECT_EQ(photo.card.image->width, 512);
    EXPECT_EQ(darkCorner(*photo.row.image), Corner::topLeft);

    const ThumbnailVariants letter = FilePictures::thumbnailVariants(pdfDocument(2, 612, 792), true);
    // The page is enlarged until its height is 1600, and the width follows: 612 × 1600 / 792 =
    // 1236.4, giving 1236.
    EXPECT_EQ(letter.preview.image->height, 1600);
    EXPECT_EQ(letter.preview.image->width, 1236);
    EXPECT_EQ(darkCorner(*letter.card.image), Corner::topLeft);
}

TEST(FilePictures, WhatIsNoPictureIsSaidSoAndWhatDoesNotDecodeFails)
{
    const std::string text = "a,b\n1,2\n";
    // The flag decides the answer for the same text: without it the content is no picture, with it
    // the content is taken for a PDF that fails to open.
    EXPECT_EQ(failureOf(Bytes(text.begin(), text.end()), false), MediaFailure::notAPicture);
    EXPECT_EQ(failureOf(pdfDocument(1, 100, 100), false), MediaFailure::notAPicture) << "a PDF whose type does not say so";
    EXPECT_EQ(failureOf(Bytes(text.begin(), text.end()), true), MediaFailure::filePreviewFailed) << "no PDF, though its type says so";
    // The start of the file still identifies it as a PNG, so this is a failed picture and not
    // notAPicture.
    EXPECT_EQ(failureOf(truncated(noisePicture(300, 200, ".png")), false), MediaFailure::filePreviewFailed);
}

TEST(FilePictures, FilePreviewDrawsAPictureOrAPDFsFirstPageWithinTheSize)
{
    const std::optional<SharedBitmap> png = FilePictures::preview(encoded(solidBitmap(300, 200, Colour{200, 20, 20}), ".png"), 150);
    ASSERT_TRUE(png);
    EXPECT_EQ(png->image->width, 150);
    EXPECT_EQ(png->image->height, 100);

    // The scale is 400 / 792, so the width is 612 × 400 / 792 = 309.1, giving 309.
    const std::optional<SharedBitmap> page = FilePictures::preview(pdfDocument(1, 612, 792), 400);
    ASSERT_TRUE(page);
    EXPECT_EQ(page->image->height, 400);
    EXPECT_EQ(page->image->width, 309);

    const std::string text = "Some notes.";
    // Here content that cannot be drawn gives an empty result, where thumbnailVariants throws.
    EXPECT_FALSE(FilePictures::preview(Bytes(text.begin(), text.end()), 400));
    EXPECT_FALSE(FilePictures::preview(pngHeaderClaiming(60'000, 60'000), 400)) << "past the pixel budget";
}

} // namespace
} // namespace tavlo
