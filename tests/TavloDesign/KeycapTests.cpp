// The keycap from its layout, what it draws and how it reads.
#include "DesignTesting.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironment.h"
#include "TavloDesign/TavloKeycap.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/LayoutDump.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

using Style = TavloKeycap::Style;

// A keycap in a tree of its own, placed at its ideal size.
class KeyTree {
public:
    // Checks the keycap through a small tree that tags it, gives it its ideal size and lays it out
    // in an area of 300 by 300 points. The tests read its frame, its display list and its
    // accessibility label, and the press test also steps a frame clock with at(). A new root set
    // on the tree has to carry the same tag, or frame() cannot find the key.
    explicit KeyTree(ui::View key, ui::EnvironmentValues environment = {})
        : tree_(key.testTag("key").fixedSize(), executor_, measurer_, std::move(environment))
    {
        tree_.setFrameClock(&frames_);
        tree_.layout({300, 300});
    }

    ui::Rect frame() const { return tree_.dump().find("key").frame; }
    ui::DisplayList list() const { return tree_.displayList(); }
    ui::ViewTree& tree() { return tree_; }
    // The order matters: the tick comes first, then the work it queued runs, and the layout comes
    // last so that frame() and list() show the state at that time.
    void at(double seconds)
    {
        frames_.moveTo(seconds);
        executor_.runUntilIdle();
        tree_.layout({300, 300});
    }

private:
    inline static const ui::FixedAdvanceMeasurer measurer_;
    ManualExecutor executor_;
    testing::SteppedFrameClock frames_;
    // Declared last, so the executor and the clock exist before the tree and are destroyed after
    // it.
    ui::ViewTree tree_;
};

TEST(TavloKeycap, InlineKeySizeAndFontFollowTheTextScale)
{
    struct Case {
        TavloTextScale scale;
        double fontSize;
        double keySize;
    };
    for (const Case& test :
         {Case{TavloTextScale::small, 9, 15}, Case{TavloTextScale::medium, 10, 16}, Case{TavloTextScale::large, 11.5, 18},
          Case{TavloTextScale::extraLarge, 13, 21}, Case{TavloTextScale::largest, 14.5, 23}}) {
        SCOPED_TRACE(test.keySize);
        const KeyTree key(ui::View(TavloKeycap{"⌘K"}).modifier(tavloTextScale(test.scale)));
        // The height alone is compared with the key size, because the label's width can make the
        // key wider than it is high.
        EXPECT_EQ(key.frame().height(), test.keySize);
        const ui::DisplayList list = key.list();
        const ui::TextItem& text = *list.all<ui::TextItem>().front();
        EXPECT_EQ(text.font, (ui::Font{ui::Font::Design::rounded, test.fontSize, ui::Font::Weight::semibold, false}));
        // The label starts with a modifier glyph and has more after it, which selects the wide
        // tracking.
        EXPECT_EQ(text.tracking, 1.0);
        EXPECT_NEAR(key.frame().width(), text.width + 8, 1e-9) << "padded 4 points each side";
    }
    // An empty label keeps a key of the minimum size.
    const KeyTree empty(ui::View(TavloKeycap{""}));
    // At the default scale the minimum is 16 in both directions, the same as the medium key size.
    EXPECT_EQ(empty.frame().size, (ui::Size{16, 16}));
}

TEST(TavloKeycap, OnlyALabelStartingWithAModifierGlyphIsTrackedWide)
{
    struct Case {
        const char* label;
        double tracking;
    };
    // A modifier glyph must come first and be followed by something: "⌘K" is tracked wide, while
    // "⌘" alone and "K⌘" are not.
    for (const Case& test :
         {Case{"⌘K", 1.0}, Case{"⌥⇧V", 1.0}, Case{"⌘", 0.2}, Case{"K⌘", 0.2}, Case{"Ctrl+K", 0.2}, Case{"Esc", 0.2}, Case{"", 0.2}}) {
        SCOPED_TRACE(test.label);
        EXPECT_EQ(TavloKeycap::tracking(test.label), test.tracking);
    }
}

TEST(TavloKeycap, FacesLinesAndOutlineOfTheInlineStyles)
{
    const TavloAppearance light = TavloAppearance::light;
    const KeyTree standard(ui::View(TavloKeycap{"K"}), ui::EnvironmentValues().with(ui::env::displayScale, 2.0));
    const KeyTree onSwatch(ui::View(TavloKeycap{"K", Style::onSwatch()}), ui::EnvironmentValues().with(ui::env::displayScale, 2.0));
    const ui::DisplayList plain = standard.list();
    const ui::DisplayList swatch = onSwatch.list();
    const auto fills = [](const ui::DisplayList& list) { return list.all<ui::FillItem>(); };
    // The face is drawn first and the bottom line second; the indices below depend on this.
    ASSERT_EQ(fills(plain).size(), 2u);
    EXPECT_EQ(fills(plain)[0]->paint, ui::Paint(TavloColor::surfaceCard().reference(light).color()));
    // On a swatch the face is the card colour scaled by 0.85, so more of the swatch shows through.
    EXPECT_EQ(fills(swatch)[0]->paint, ui::Paint(TavloColor::surfaceCard().reference(light).opacity(0.85).color()));
    EXPECT_EQ(fills(plain)[1]->paint, ui::Paint(TavloColor::keycapInnerShadow().reference(light).color()));
    EXPECT_EQ(fills(plain)[1]->path.bounds().height(), 0.5) << "one device pixel along the bottom";
    EXPECT_EQ(fills(plain)[1]->path.bounds().maxY(), standard.frame().maxY());
    EXPECT_EQ(plain.all<ui::StrokeItem>().front()->style.lineWidth, 0.5) << "a hairline outline";
    EXPECT_TRUE(plain.all<ui::LayerItem>().empty()) << "no drop shadow";
}

TEST(TavloKeycap, LargeKeyIsAtLeastFiftySixSquareAndSinksWhenPressed)
{
    // One letter is narrower than the minimum, so the key stays square; the long label on the next
    // line widens it.
    EXPECT_EQ(KeyTree(ui::View(TavloKeycap{"K", Style::large(false)})).frame().size, (ui::Size{56, 56}));
    EXPECT_GT(KeyTree(ui::View(TavloKeycap{"Backspace", Style::large(false)})).frame().width(), 56);

    for (bool reduceMotion : {false, true}) {
        SCOPED_TRACE(reduceMotion);
        KeyTree key(ui::View(TavloKeycap{"K", Style::large(false)}), ui::EnvironmentValues().with(ui::env::reduceMotion, reduceMotion));
        // Taken before the press, as the point from which the sinking is measured.
        const double resting = key.frame().minY();
        EXPECT_EQ(key.list().all<ui::FillItem>().size(), 2u) << "face and bottom line";
        // The pressed key replaces the root with the same tag and wrapping, so the style is the
        // one thing that changes and the tree can animate from the old state.
        key.tree().setRoot(ui::View(TavloKeycap{"K", Style::large(true)}).testTag("key").fixedSize());
        key.tree().layout({300, 300});
        key.at(0.03);
        const ui::DisplayList list = key.list();
        // Measured on the drawn face, not the key's frame, since the face is what moves.
        const double sunk = list.all<ui::FillItem>().front()->path.bounds().minY() - resting;
        if (reduceMotion) {
            EXPECT_EQ(sunk, 2) << "at once under reduce motion";
        } else {
            // Halfway through, the expected distance is 2 * 0.685 = 1.37 points. A linear movement
            // would be at 1, outside the tolerance of 0.05.
            EXPECT_NEAR(sunk, 2 * 0.685, 0.05) << "an ease-out of 0.06 s, at half time";
        }
        // Well after the 0.06 seconds, so the movement has ended and the exact distance can be
        // compared.
        key.at(0.2);
        const ui::DisplayList pressed = key.list();
        EXPECT_EQ(pressed.all<ui::FillItem>().front()->path.bounds().minY() - resting, 2);
        EXPECT_EQ(pressed.all<ui::FillItem>().size(), 1u) << "the bottom line is gone";
    }
}

TEST(TavloKeycap, ReadsAsOneElementByItsLabelOrTheGivenOne)
{
    const auto read = [](const TavloKeycap& keycap) {
        KeyTree key{ui::View(keycap)};
        const ui::AccessibilityElement root = key.tree().accessibility();
        EXPECT_EQ(root.children.size(), 1u);
        // Returns an empty text when there is no element, so a failed count above does not lead to
        // reading from an empty list.
        return root.children.empty() ? std::string() : root.children.front().label;
    };
    EXPECT_EQ(read(TavloKeycap{"⌘K"}), "⌘K");
    // The third field replaces the visible label when the key is read; without it the label itself
    // is used.
    EXPECT_EQ(read(TavloKeycap{"Ctrl+K", Style::large(false), "Control K"}), "Control K");
}

} // namespace
} // namespace tavlo
