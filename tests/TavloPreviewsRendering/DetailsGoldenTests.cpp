// The gallery's code and JSON details at 2x match their golden image, loosely: syntax-coloured
// text, whose antialiasing may differ between library builds.
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/Rendering.h"

#include "TavloUIGallery/GalleryPage.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(DetailsGolden, TheCodeAndJSONDetailsMatchTheirGolden)
{
    const gallery::GalleryPage* page = gallery::galleryPage("details-code");
    ASSERT_NE(page, nullptr);
    const ui::RasterImage image = testing::renderView(page->build(testing::testRenderer()), page->size, {.scale = 2, .background = testing::white});
    testing::expectMatchesGolden(image, testing::sourceTree() / "tests/TavloPreviewsRendering/goldens/details-code@2x.png", 24, 1500);
}

} // namespace
} // namespace tavlo
