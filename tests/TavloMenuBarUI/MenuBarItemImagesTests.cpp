// The item pictures: the thumbnail cache's order and limit, how a picture fills its square, and
// the badge keys that decide what is drawn again.
#include "DomainFakes/SampleSummaries.h"
#include "TavloMenuBarUI/MenuBarItemImages.h"
#include "UITestSupport/QtTestApplication.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// GoogleTest builds a new fixture for each test, so the cache starts empty and the counter at zero
// every time.
class MenuBarItemImagesTest : public ::testing::Test {
protected:
    // Runs after the members below are constructed, so nothing in their construction may depend on
    // the application.
    void SetUp() override { testing::ensureQtApplication(); }

    QImage filled(int width, int height, QColor colour)
    {
        QImage image(width, height, QImage::Format_ARGB32);
        image.fill(colour);
        return image;
    }

    // Declared before the cache because the cache's drawing function writes to it through this.
    int drawn = 0;
    // Replaces the real drawing with a counter. The picture returned has the right size but unset
    // pixels, so tests may count badges but not look at them.
    MenuBarItemImages images{[this](const MenuBarItemImages::Badge&) {
        ++drawn;
        return QImage(32, 32, QImage::Format_ARGB32_Premultiplied);
    }};
};

TEST_F(MenuBarItemImagesTest, KeepsFortyThumbnailsFirstStoredFirstOut)
{
    for (std::uint32_t n = 1; n <= 40; ++n)
        images.storeThumbnail(filled(2, 2, Qt::red), testing::clip(n));
    // Storing a known clip again swaps the picture without moving it to the back of the line. That
    // is why the forty-first clip pushes out clip 1; if the replacement counted as new, clip 2
    // would go instead.
    images.storeThumbnail(filled(2, 2, Qt::blue), testing::clip(1)); // replaced, keeps its place
    EXPECT_EQ(images.thumbnail(testing::clip(1))->toImage().pixelColor(16, 16), QColor(Qt::blue));
    images.storeThumbnail(filled(2, 2, Qt::red), testing::clip(41));
    EXPECT_FALSE(images.thumbnail(testing::clip(1)));
    for (std::uint32_t n = 2; n <= 41; ++n)
        EXPECT_TRUE(images.thumbnail(testing::clip(n))) << n;
}

TEST_F(MenuBarItemImagesTest, APictureFillsTheRoundedSquareCutEquallyAtBothEnds)
{
    // 200 × 100 pixels at scale 0.16 span 32 × 16 points, x from -8 to 24: the outer 50 pixels of
    // each side fall outside.
    QImage wide = filled(200, 100, Qt::red);
    // The two bands that must be cut off are green, so an uneven cut or a picture squeezed to fit
    // would bring green into the columns checked below, next to either edge.
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 50; ++x) {
            wide.setPixelColor(x, y, Qt::green);
            wide.setPixelColor(199 - x, y, Qt::green);
        }
    const QImage thumbnail = images.storeThumbnail(wide, testing::clip(1)).toImage();
    EXPECT_EQ(thumbnail.size(), QSize(32, 32));
    EXPECT_EQ(thumbnail.pixelColor(1, 16), QColor(Qt::red));
    EXPECT_EQ(thumbnail.pixelColor(30, 16), QColor(Qt::red));
    EXPECT_EQ(qAlpha(thumbnail.pixel(0, 0)), 0) << "the rounded corner";

    // A single pixel is stretched over the whole square. The check one row below the top shows
    // that the enlargement does not fade towards the edge.
    const QImage single = images.storeThumbnail(filled(1, 1, Qt::blue), testing::clip(2)).toImage();
    EXPECT_EQ(single.pixelColor(16, 16), QColor(Qt::blue));
    EXPECT_EQ(single.pixelColor(16, 1), QColor(Qt::blue));
}

TEST_F(MenuBarItemImagesTest, BadgesAreDrawnOncePerKey)
{
    const ClipSummary link = [] {
        ClipSummary clip = testing::summary(1, "https://example.com/a/long/path");
        clip.kind = ContentKind::link;
        return clip;
    }();
    images.typeBadge(link, false, false, nullptr);
    images.typeBadge(link, false, false, nullptr);
    images.typeBadge(link, true, false, nullptr);
    // The address in the text does not make this a link: the badge goes by the clip's kind, which
    // is still text, so it needs a drawing of its own.
    images.typeBadge(testing::summary(2, "https://example.org"), true, false, nullptr);
    images.warningBadge();
    images.warningBadge();
    images.queueBadge(false, true);
    images.queueBadge(false, true);
    // Eight calls lead to five drawings, as each of the three repeated calls finds its key already
    // drawn.
    EXPECT_EQ(drawn, 5) << "link light, link dark, text dark, warning, queue";

    // A badge without a colour has a dash in the middle part of its key.
    EXPECT_EQ(MenuBarItemImages::typeBadgeKey(TavloSymbol::Kind::link, std::nullopt, TavloAppearance::dark), "link|-|dark");
    // Opacity belongs to the key, or a half-transparent colour would get the badge of the solid
    // one.
    EXPECT_NE(MenuBarItemImages::typeBadgeKey(TavloSymbol::Kind::color, TavloRGBA{1, 0, 0, 1}, TavloAppearance::light),
              MenuBarItemImages::typeBadgeKey(TavloSymbol::Kind::color, TavloRGBA{1, 0, 0, 0.5}, TavloAppearance::light));
    // Each component is limited to 0 through 1, scaled to 255 and rounded: 0.5 gives 127.5 and so
    // 80, -1 gives 00, and 0.05 gives 12.75 and so 0D. The opacity is added only when the colour
    // is not solid.
    EXPECT_EQ(MenuBarItemImages::hexString(TavloRGBA{1, 0.5, -1, 1}), "#FF8000");
    EXPECT_EQ(MenuBarItemImages::hexString(TavloRGBA{2, 0, 0.05, 0.5}), "#FF000D @ 0.5");
}

} // namespace
} // namespace tavlo
