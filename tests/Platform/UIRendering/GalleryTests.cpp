// The gallery's pages render, and the primitives page at 2x matches its golden image.
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/Rendering.h"

#include "TavloUIGallery/GalleryPage.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

namespace tavlo::gallery {
namespace {

TEST(Gallery, ThePrimitivesPageAtTwiceMatchesItsGolden)
{
    const GalleryPage* page = galleryPage("primitives");
    // Stops here on an unknown name, since the page is dereferenced next.
    ASSERT_NE(page, nullptr);
    ui::RasterImage image =
        testing::renderView(page->build(testing::testRenderer()), page->size, {.scale = 2, .background = testing::white});
    testing::expectMatchesGolden(image, testing::sourceTree() / "tests/Platform/UIRendering/goldens/primitives@2x.png", 8, 200);
}

// A smoke check without goldens: at 1x a page's width in points is its width in pixels, and some
// pixel must differ from the white background.
TEST(Gallery, EveryPageRendersSomething)
{
    for (const GalleryPage& page : galleryPages()) {
        SCOPED_TRACE(page.name);
        ui::RasterImage image =
            testing::renderView(page.build(testing::testRenderer()), page.size, {.scale = 1, .background = testing::white});
        EXPECT_EQ(image.width(), static_cast<int>(page.size.width));
        EXPECT_TRUE(testing::inkBounds(image));
    }
    // An unknown name gives null rather than some default page, so callers have to check before
    // using the result.
    EXPECT_EQ(galleryPage("no such page"), nullptr);
}

} // namespace
} // namespace tavlo::gallery
