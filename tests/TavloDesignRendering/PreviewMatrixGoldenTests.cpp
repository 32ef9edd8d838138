// The gallery's design matrix page at 2x matches its golden image.
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/Rendering.h"

#include "TavloUIGallery/GalleryPage.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(TavloPreviewMatrix, GalleryPageMatchesItsGolden)
{
    const gallery::GalleryPage* page = gallery::galleryPage("design-matrix");
    ASSERT_NE(page, nullptr);
    const ui::RasterImage image = testing::renderView(page->build(testing::testRenderer()), page->size, {.scale = 2, .background = testing::white});
    testing::expectMatchesGolden(image, std::filesystem::path(TAVLO_SOURCE_DIR) / "tests/TavloDesignRendering/goldens/design-matrix@2x.png", 8, 200);
}

} // namespace
} // namespace tavlo
