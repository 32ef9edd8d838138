// The glass surface in each of its modes, read from what it draws and where clicks go.
#include "DesignTesting.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloGlassSurface.h"
#include "TavloDesign/TavloStroke.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Drawing/Shape.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Glass = TavloGlassSurface::GlassSource;
using Outline = TavloGlassSurface::Outline;
using testing::PlacedView;

// Puts a glass surface around plain grey content and reads from the display list which background,
// border, outline, shadow and clip it draws. The environment and the surface's own flags choose
// the mode, and the tests compare each mode with expected values. The helpers rely on drawing
// order: the background is the first fill, and the keep-open outline is the last stroke. The last
// test sends pointer events through the tree instead, to see that the drawn lines do not take
// clicks from the content.
const ui::Color contentColor{0.5, 0.5, 0.5, 1};

// fixedSize() holds the surface to the size of its content; otherwise it could take up the larger
// area that PlacedView offers.
ui::View surface(Outline outline, Glass glass, bool isKeepOpen, bool drawsSolidShadow, ui::Size size = {100, 60})
{
    const ui::View content = ui::Rectangle().fill(contentColor).frame(ui::FixedFrame{size.width, size.height});
    return ui::View(TavloGlassSurface{outline, glass, isKeepOpen, drawsSolidShadow, content}).fixedSize();
}

// The result refers to an item of the list, so the list must outlive it, and the list must hold at
// least one fill.
const ui::FillItem& backgroundFill(const ui::DisplayList& list)
{
    return *list.all<ui::FillItem>().front();
}

bool castsShadow(const ui::DisplayList& list)
{
    for (const ui::LayerItem* layer : list.all<ui::LayerItem>()) {
        // A layer may carry no shadow or a fully transparent one; neither counts as casting a
        // shadow.
        if (layer->shadow && layer->shadow->color.alpha > 0)
            return true;
    }
    return false;
}

TEST(TavloGlassSurface, SolidFallbackBorderAndShadowByMode)
{
    struct Case {
        const char* name;
        ui::EnvironmentValues environment;
        bool drawsSolidShadow;
        bool solid;
        // The hairline border's width at display scale 2; 0 for none.
        double border;
        bool shadow;
    };
    // At scale 2 a device pixel is 0.5 points, which is the hairline's width below; increased
    // contrast doubles it to 1.
    const ui::EnvironmentValues base = ui::EnvironmentValues().with(ui::env::displayScale, 2.0);
    // with() leaves its source unchanged, so each environment here adds a single setting to the
    // same base.
    const ui::EnvironmentValues reduced = base.with(ui::env::reduceTransparency, true);
    const ui::EnvironmentValues solidBackground = base.with(env::tavloSolidBackground, true);
    const ui::EnvironmentValues contrast = base.with(ui::env::colorSchemeContrast, ui::ColorSchemeContrast::increased);
    const ui::EnvironmentValues forced = base.with(env::tavloForcesIncreasedContrast, true);
    // Any of the settings makes the background solid and adds the border. The shadow needs more:
    // reduced transparency or a solid background, and also drawsSolidShadow. Increased contrast
    // alone therefore casts none, but together with reduced transparency it does.
    const std::vector<Case> cases{
        {"normal", base, true, false, 0, false},
        {"reduce transparency", reduced, true, true, 0.5, true},
        {"reduce transparency, no shadow", reduced, false, true, 0.5, false},
        {"solid background", solidBackground, true, true, 0.5, true},
        {"solid background, no shadow", solidBackground, false, true, 0.5, false},
        {"increased contrast", contrast, true, true, 1, false},
        {"forced increased contrast", forced, true, true, 1, false},
        {"increased contrast and reduce transparency", contrast.with(ui::env::reduceTransparency, true), true, true, 1, true},
        {"increased contrast and reduce transparency, no shadow", contrast.with(ui::env::reduceTransparency, true), false, true, 1, false},
        {"forced contrast and solid background", forced.with(env::tavloSolidBackground, true), true, true, 1, true},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        // Both glass sources must give the same background, border and shadow in each case.
        for (Glass glass : {Glass::drawnInView, Glass::hostedByWindow}) {
            const ui::DisplayList list =
                PlacedView(surface(Outline::roundedRectangle(12), glass, false, test.drawsSolidShadow), test.environment).list();
            // The normal mode still has a fill, the legibility layer, so backgroundFill finds an
            // item in every case.
            const TavloColorToken& fill = test.solid ? TavloColor::surfaceSolid() : TavloColor::legibilityLayer();
            EXPECT_EQ(backgroundFill(list).paint, ui::Paint(fill.resolve(test.environment)));
            const auto strokes = list.all<ui::StrokeItem>();
            if (test.border == 0) {
                EXPECT_TRUE(strokes.empty()) << list.dump();
            } else {
                // The surface is not kept open here, so the border is the one stroke expected. The
                // count is asserted because the stroke is indexed next.
                ASSERT_EQ(strokes.size(), 1u) << list.dump();
                EXPECT_EQ(strokes[0]->style.lineWidth, test.border);
                EXPECT_EQ(strokes[0]->paint, ui::Paint(TavloColor::lineHairline().resolve(test.environment)));
            }
            EXPECT_EQ(castsShadow(list), test.shadow) << list.dump();
        }
    }
}

TEST(TavloGlassSurface, KeepOpenOutlineLiesAboveTheBorderInEveryMode)
{
    const ui::EnvironmentValues reduced = ui::EnvironmentValues().with(ui::env::reduceTransparency, true);
    // Resolved once under reduced transparency and compared in both environments, so the outline's
    // colour must not depend on that setting.
    const ui::Color accent = TavloColor::accent().opacity(TavloStroke::keepOpenOpacity).resolve(reduced);
    for (const ui::EnvironmentValues& environment : {ui::EnvironmentValues(), reduced}) {
        const ui::DisplayList list = PlacedView(surface(Outline::capsule(), Glass::hostedByWindow, true, true), environment).list();
        const auto strokes = list.all<ui::StrokeItem>();
        ASSERT_FALSE(strokes.empty());
        // Later items are drawn over earlier ones, so the last stroke is the topmost. With reduced
        // transparency the border lies beneath it; in the default environment the outline has no
        // border under it.
        EXPECT_EQ(strokes.back()->paint, ui::Paint(accent)) << "the accent outline on top";
        // Comparing the whole style also requires its other fields to keep their defaults.
        EXPECT_EQ(strokes.back()->style, (ui::StrokeStyle{.lineWidth = TavloStroke::keepOpen().width}));
    }
    // Neither kept open nor solid, the surface draws no stroke at all.
    EXPECT_TRUE(PlacedView(surface(Outline::capsule(), Glass::drawnInView, false, true)).list().all<ui::StrokeItem>().empty());
}

TEST(TavloGlassSurface, EveryLayerFollowsTheOutlineAndClipsTheContent)
{
    const ui::EnvironmentValues reduced = ui::EnvironmentValues().with(ui::env::reduceTransparency, true);
    struct Case {
        Outline outline;
        bool roundCorners;
    };
    for (const Case& test : {Case{Outline::capsule(), true}, Case{Outline::roundedRectangle(0), false}}) {
        SCOPED_TRACE(test.roundCorners);
        for (const ui::EnvironmentValues& environment : {ui::EnvironmentValues(), reduced}) {
            const ui::DisplayList list = PlacedView(surface(test.outline, Glass::drawnInView, true, true, {100, 40}), environment).list();
            const auto clips = list.all<ui::ClipItem>();
            ASSERT_EQ(clips.size(), 1u) << "the content is clipped";
            // Gathers the clip, the background and the strokes, so that one pair of points tests
            // them all. The pointers refer to the list, which lives until the end of the loop
            // body.
            std::vector<const ui::Path*> paths{&clips[0]->path, &backgroundFill(list).path};
            for (const ui::StrokeItem* stroke : list.all<ui::StrokeItem>())
                paths.push_back(&stroke->path);
            const ui::Rect bounds = clips[0]->path.bounds();
            EXPECT_EQ(bounds.size, (ui::Size{100, 40}));
            for (const ui::Path* path : paths) {
                // The point lies 0.3 inside each path's own bounds, since a stroke may be inset.
                // On a capsule 40 high the end's centre is about 20 away both across and down, so
                // the point is some 28 from it, beyond the radius of 20; a square corner contains
                // it.
                const ui::Point corner{path->bounds().minX() + 0.3, path->bounds().minY() + 0.3};
                EXPECT_EQ(path->contains(corner), !test.roundCorners);
                // At mid-height both outlines reach almost to the edge, so a point one in from the
                // left lies inside.
                EXPECT_TRUE(path->contains({bounds.minX() + 1, bounds.minY() + bounds.height() / 2}));
            }
        }
    }
    // Content that draws beyond its frame is cut to the outline.
    const ui::View overflowing = ui::Rectangle()
                                     .fill(ui::Color{0, 0, 0, 0})
                                     .frame(ui::FixedFrame{100, 40})
                                     .overlay(ui::Rectangle().fill(contentColor).frame(ui::FixedFrame{300, 300}));
    const ui::View kept = ui::View(TavloGlassSurface{Outline::capsule(), Glass::drawnInView, false, false, overflowing}).fixedSize();
    const ui::DisplayList clipped = PlacedView(kept).list();
    ASSERT_EQ(clipped.all<ui::ClipItem>().size(), 1u);
    EXPECT_EQ(clipped.all<ui::ClipItem>()[0]->path.bounds().size, (ui::Size{100, 40})) << clipped.dump();
    // The fill keeps its full 300 by 300 path; the cutting is left to the 100 by 40 clip.
    EXPECT_EQ(clipped.all<ui::FillItem>().back()->path.bounds().size, (ui::Size{300, 300}));
}

TEST(TavloGlassSurface, ClicksOnTheBorderAndTheOutlineReachTheContent)
{
    int taps = 0;
    const ui::View content =
        ui::Rectangle().fill(contentColor).frame(ui::FixedFrame{100, 60}).onTap([&taps](int, ui::EventModifiers) { ++taps; });
    const ui::View kept = ui::View(TavloGlassSurface{Outline::roundedRectangle(0), Glass::drawnInView, true, true, content}).fixedSize();
    // Forced contrast adds the border to the keep-open outline, so both lines lie over the
    // content. The area equals the surface's size, which lets the points below be given in the
    // surface's own coordinates.
    PlacedView placed(kept, ui::EnvironmentValues().with(env::tavloForcesIncreasedContrast, true), {100, 60});
    ui::EventRouter router(placed.tree());
    // The left edge, the bottom right corner and the middle. The corner radius of 0 keeps the
    // corner point inside the outline.
    for (const ui::Point point : {ui::Point{0.5, 30}, ui::Point{99.5, 59.5}, ui::Point{50, 30}}) {
        router.pointerPressed(point, 1, {});
        router.pointerReleased(point, {});
    }
    // One tap for each point; a border or outline that took a click would leave the count short.
    EXPECT_EQ(taps, 3);
}

} // namespace
} // namespace tavlo
