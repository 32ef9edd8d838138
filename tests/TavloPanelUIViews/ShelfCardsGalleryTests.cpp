// The gallery's page of shelf cards per density and kind at 2x matches its golden image.
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/Rendering.h"

#include "TavloUIGallery/GalleryPage.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(ShelfCardsGallery, ThePageOfCardsMatchesItsGolden)
{
    const gallery::GalleryPage* page = gallery::galleryPage("shelf-cards");
    ASSERT_NE(page, nullptr);
    const ui::RasterImage image = testing::renderView(page->build(testing::testRenderer()), page->size, {.scale = 2, .background = testing::white});
    testing::expectMatchesGolden(image, testing::sourceTree() / "tests/TavloPanelUIViews/goldens/shelf-cards@2x.png", 8, 400);
}

} // namespace
} // namespace tavlo
