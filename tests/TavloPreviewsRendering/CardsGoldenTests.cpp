// The gallery's cards page at 2x matches its golden image, loosely: the page holds a great deal of
// text, whose antialiasing may differ between library builds.
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/Rendering.h"

#include "TavloUIGallery/GalleryPage.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(CardsGolden, TheCardsPageMatchesItsGolden)
{
    const gallery::GalleryPage* page = gallery::galleryPage("cards");
    ASSERT_NE(page, nullptr);
    const ui::RasterImage image =
        testing::renderView(page->build(testing::testRenderer()), page->size, {.scale = 2, .background = testing::white});
    testing::expectMatchesGolden(image, testing::sourceTree() / "tests/TavloPreviewsRendering/goldens/cards@2x.png", 24, 4000);
}

} // namespace
} // namespace tavlo
