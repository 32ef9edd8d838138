// The toast's layout, its surface and how it reads.
#include "DesignTesting.h"

#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloToast.h"

#include "Platform/UI/EnvironmentKeys.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Glyph = TavloToast::Glyph;
using testing::PlacedView;

// A toast offered the width of a wide window, and what of it the tests read.
struct PlacedToast {
    // Everything is measured once, here, and kept as plain values. The 1000 points offered are far
    // more than a toast may take, so a width limit seen in a test is the toast's own.
    explicit PlacedToast(const ui::View& toast, ui::EnvironmentValues environment = {}) : placed(toast, std::move(environment), {1000, 200})
    {
        // Held in a local because the items are reached through pointers, which are read until the
        // constructor ends.
        const ui::DisplayList list = placed.list();
        // The first fill drawn is taken as the toast's surface. A fill drawn before it would shift
        // every inset measured below, and a toast without any fill cannot be read this way.
        surface = list.all<ui::FillItem>().front()->path.bounds();
        const auto symbols = list.all<ui::SymbolItem>();
        if (!symbols.empty())
            glyph = symbols.front()->frame;
        // The first text is taken as the message. If nothing is drawn as text, the rectangle keeps
        // its default value.
        const auto texts = list.all<ui::TextItem>();
        if (!texts.empty())
            text = texts.front()->bounds();
        drawnText = placed.dump().text();
        shadowed = false;
        // A layer whose shadow is fully transparent does not count as shadowed.
        for (const ui::LayerItem* layer : list.all<ui::LayerItem>())
            shadowed = shadowed || (layer->shadow && layer->shadow->color.alpha > 0);
        const ui::AccessibilityElement root = placed.accessibility();
        elements = root.children.size();
        // The children are read only when the toast forms a single accessibility element.
        // Otherwise `read` stays empty, and tests that compare it fail.
        if (elements == 1) {
            for (const ui::AccessibilityElement& child : root.children.front().children) {
                read.push_back(child.label);
                // Overwritten on each pass, so it ends as the frame of the last child, which is
                // the button when there is one.
                lastChild = child.frame;
            }
        }
    }

    PlacedView placed;
    ui::Rect surface;
    // Empty when no symbol is drawn, which is how a toast without a glyph is told apart.
    std::optional<ui::Rect> glyph;
    ui::Rect text;
    std::string drawnText;
    bool shadowed;
    std::size_t elements = 0;
    std::vector<std::string> read;
    ui::Rect lastChild;
};

TEST(TavloToast, GlyphMessageAndButtonPlacement)
{
    const PlacedToast plain(ui::View(TavloToast{"Copied", Glyph::none}));
    EXPECT_FALSE(plain.glyph);
    EXPECT_EQ(plain.text.minX() - plain.surface.minX(), 16) << "no glyph and no gap before the message";
    EXPECT_EQ(plain.surface.maxX() - plain.text.maxX(), 16);

    const PlacedToast success(ui::View(TavloToast{"Copied", Glyph::success}));
    ASSERT_TRUE(success.glyph);
    EXPECT_EQ(success.glyph->minX() - success.surface.minX(), 16);
    // The 8 point gap belongs to the glyph: the message starts 16 + glyph width + 8 from the edge
    // here, but just 16 in the toast without one.
    EXPECT_EQ(success.text.minX() - success.glyph->maxX(), 8);

    const ui::Errand undo = std::string("undo");
    const PlacedToast withButton(ui::View(TavloToast{"Deleted", Glyph::undo, "Undo", undo}));
    EXPECT_EQ(withButton.read, (std::vector<std::string>{"Deleted", "Undo"})) << "one element holding the message and the button";
    EXPECT_EQ(withButton.surface.maxX() - withButton.lastChild.maxX(), 6) << "6 points after the button";

    // A title without an action, or an action without a title, shows no button.
    for (const TavloToast& halfAction :
         {TavloToast{"Deleted", Glyph::info, "Undo", {}}, TavloToast{"Deleted", Glyph::info, std::nullopt, undo}}) {
        const PlacedToast toast{ui::View(halfAction)};
        EXPECT_EQ(toast.read, (std::vector<std::string>{"Deleted"}));
        // The trailing inset must be the 16 of a plain toast, not the 6 used after a button, so no
        // room is left for the missing button.
        EXPECT_EQ(toast.surface.maxX() - toast.text.maxX(), 16);
    }

    // Right to left the glyph stands on the right.
    const PlacedToast mirrored(ui::View(TavloToast{"Copied", Glyph::success}),
                               ui::EnvironmentValues().with(ui::env::layoutDirection, ui::LayoutDirection::rightToLeft));
    EXPECT_EQ(mirrored.surface.maxX() - mirrored.glyph->maxX(), 16);
}

TEST(TavloToast, ThirtySixHighAtEveryTextScaleAndWidensToAtMost420)
{
    for (TavloTextScale scale : {TavloTextScale::small, TavloTextScale::medium, TavloTextScale::largest}) {
        // The empty message checks that the height does not come from the text.
        for (const char* message : {"Copied", ""}) {
            SCOPED_TRACE(message);
            const PlacedToast toast(ui::View(TavloToast{message, Glyph::success}).modifier(tavloTextScale(scale)));
            EXPECT_EQ(toast.surface.height(), 36);
            // Two insets of 16 and the gap of 8 make 40, a lower bound that leaves the glyph's own
            // width out.
            EXPECT_GE(toast.surface.width(), 16 + 8 + 16);
        }
    }
    const PlacedToast long_(ui::View(TavloToast{std::string(300, 'm'), Glyph::info}));
    // The cut line is as wide as the characters that fit, so the toast ends within one of 420.
    EXPECT_LE(long_.surface.width(), 420);
    // The lower bound shows that the long message fills the toast up to its limit, where a toast
    // that was merely narrow would also pass the check above.
    EXPECT_GT(long_.surface.width(), 410);
    EXPECT_NE(long_.drawnText.find("…\" truncated"), std::string::npos) << long_.drawnText;
}

TEST(TavloToast, SolidFallbackCastsThePanelShadowOnlyWhenTransparencyIsReduced)
{
    const ui::View toast = TavloToast{"Copied", Glyph::success};
    EXPECT_FALSE(PlacedToast(toast).shadowed);
    EXPECT_TRUE(PlacedToast(toast, ui::EnvironmentValues().with(ui::env::reduceTransparency, true)).shadowed);
    // Increased contrast alone brings no shadow; of the settings tried here, reduced transparency
    // is the one that does.
    EXPECT_FALSE(
        PlacedToast(toast, ui::EnvironmentValues().with(ui::env::colorSchemeContrast, ui::ColorSchemeContrast::increased)).shadowed);
    EXPECT_EQ(PlacedToast(toast).elements, 1u);
    EXPECT_EQ(PlacedToast(toast).read, (std::vector<std::string>{"Copied"})) << "the glyph is not read";
}

} // namespace
} // namespace tavlo
