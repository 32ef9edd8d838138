// The gallery's pages of panel views at 2x match their golden images: the scope tab's looks, and
// the shelf's cards per density and kind.
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/Rendering.h"

#include "TavloUIGallery/GalleryPage.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(PanelGalleryPages, EachPageMatchesItsGolden)
{
    struct Case {
        const char* page;
        int allowedPixels;
    };
    for (const Case& c : {Case{"scope-tabs", 200}, Case{"shelf-cards", 400}}) {
        SCOPED_TRACE(c.page);
        const gallery::GalleryPage* page = gallery::galleryPage(c.page);
        ASSERT_NE(page, nullptr);
        const ui::RasterImage image =
            testing::renderView(page->build(testing::testRenderer()), page->size, {.scale = 2, .background = testing::white});
        testing::expectMatchesGolden(image, testing::sourceTree() / "tests/TavloPanelUIViews/goldens" / (std::string(c.page) + "@2x.png"),
                                     8, c.allowedPixels);
    }
}

} // namespace
} // namespace tavlo
