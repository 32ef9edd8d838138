// The gallery's code and JSON details, and its colour, date and phone number details, at 2x match
// their golden images, loosely: syntax-coloured
// text, whose antialiasing may differ between library builds.
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/Rendering.h"

#include "TavloUIGallery/GalleryPage.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(DetailsGolden, TheGalleryDetailsMatchTheirGoldens)
{
    for (const char* name : {"details-code", "details-rich"}) {
        SCOPED_TRACE(name);
        const gallery::GalleryPage* page = gallery::galleryPage(name);
        ASSERT_NE(page, nullptr);
        const ui::RasterImage image =
            testing::renderView(page->build(testing::testRenderer()), page->size, {.scale = 2, .background = testing::white});
        testing::expectMatchesGolden(
            image, testing::sourceTree() / "tests/TavloPreviewsRendering/goldens" / (std::string(name) + "@2x.png"), 24, 1500);
    }
}

} // namespace
} // namespace tavlo
