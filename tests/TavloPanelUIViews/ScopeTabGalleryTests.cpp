// The gallery's page of the scope tab's looks at 2x matches its golden image.
#include "UITestSupport/GoldenImage.h"
#include "UITestSupport/Rendering.h"

#include "TavloUIGallery/GalleryPage.h"
#include "TestSupport/SourceTree.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

TEST(ScopeTabGallery, ThePageOfTabLooksMatchesItsGolden)
{
    const gallery::GalleryPage* page = gallery::galleryPage("scope-tabs");
    ASSERT_NE(page, nullptr);
    const ui::RasterImage image = testing::renderView(page->build(testing::testRenderer()), page->size, {.scale = 2, .background = testing::white});
    testing::expectMatchesGolden(image, testing::sourceTree() / "tests/TavloPanelUIViews/goldens/scope-tabs@2x.png", 8, 200);
}

} // namespace
} // namespace tavlo
