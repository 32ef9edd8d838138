// The gallery's pages of the design system at 2x match their golden images.
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/Rendering.h"

#include "TavloUIGallery/GalleryPage.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Builds each named gallery page, draws it at the page's own size on white and compares it with
// the golden image of the same name.
TEST(TavloPreviewMatrix, GalleryPagesMatchTheirGoldens)
{
    for (const char* name : {"design-matrix", "components"}) {
        SCOPED_TRACE(name);
        const gallery::GalleryPage* page = gallery::galleryPage(name);
        // The page is dereferenced next, so an unknown name ends the test here, before any later
        // page is compared.
        ASSERT_NE(page, nullptr);
        const ui::RasterImage image =
            testing::renderView(page->build(testing::testRenderer()), page->size, {.scale = 2, .background = testing::white});
        const std::string golden = std::string(name) + "@2x.png";
        testing::expectMatchesGolden(image, testing::sourceTree() / "tests/TavloDesignRendering/goldens" / golden, 8, 200);
    }
}

} // namespace
} // namespace tavlo
