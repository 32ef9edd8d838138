// The chip under real pointer events: pressing, hovering its body and its remove button. Hover
// and press animations run on a stepped clock moved past their end before a look is read.
#include "UITestSupport/WidgetHarness.h"
#include "TavloDesign/DesignTesting.h"

#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloTheme.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Errand.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tavlo {
namespace {

using Variant = TavloChip::Variant;

// A chip in a window whose errands, text values, are heard at the root.
class ShownChip {
public:
    // The errand handler is attached outside the chip, so it hears what the chip sends up and
    // keeps it in order of arrival. It captures this object, which must therefore stay where it
    // was built. The tag sits inside the padding, so the tagged frame is the chip's own.
    explicit ShownChip(const TavloChip& chip, bool reduceMotion = false, bool enabled = true)
        : harness_(ui::View(chip).disabled(!enabled).testTag("chip").padding(10).modifier(
                       ui::onErrand<std::string>([this](const std::string& errand) { sent_.push_back(errand); })),
                   {400, 60}, ui::EnvironmentValues().with(ui::env::reduceMotion, reduceMotion))
    {
        harness_.widget().tree().setFrameClock(&frames_);
    }

    testing::WidgetHarness& harness() { return harness_; }
    const std::vector<std::string>& sent() const { return sent_; }
    ui::Rect frame() { return harness_.dump().find("chip").frame; }
    ui::DisplayList settled()
    {
        // A change of hover or press is settled first so that its animation starts, then the clock
        // steps 1 ahead, past its end, and the second settling brings in the final look. Each call
        // moves the time on again.
        harness_.settle();
        frames_.moveTo(time_ += 1);
        harness_.settle();
        harness_.dump();
        return harness_.widget().tree().displayList();
    }

private:
    // Declared before the harness, whose tree holds a pointer to it, so that the clock is
    // destroyed after the tree.
    testing::SteppedFrameClock frames_;
    double time_ = 0;
    std::vector<std::string> sent_;
    testing::WidgetHarness harness_;
};

// The scale a pressed chip is drawn at: 1 when no transform is drawn.
double drawnScale(const ui::DisplayList& list)
{
    const auto transforms = list.all<ui::TransformItem>();
    return transforms.empty() ? 1 : transforms.front()->transform.a;
}

TEST(TavloChip, OnlyAPressedFilterTrayChipShrinksAndNeverUnderReduceMotion)
{
    struct Case {
        const char* name;
        Variant variant;
        bool reduceMotion;
        double scale;
    };
    // The second case changes the variant and the third the motion setting, so each shows on its
    // own that it is enough to keep the chip at full size.
    for (const Case& test : {Case{"filter tray", Variant::filterTray(), false, 0.97}, Case{"suggestion", Variant::suggestion(), false, 1},
                             Case{"filter tray under reduce motion", Variant::filterTray(), true, 1}}) {
        SCOPED_TRACE(test.name);
        ShownChip chip(TavloChip{"Images", {}, test.variant, false, {}, ui::Errand(std::string("show images"))}, test.reduceMotion);
        const ui::Rect frame = chip.frame();
        const ui::Point centre{frame.minX() + frame.width() / 2, frame.minY() + frame.height() / 2};
        chip.harness().press(centre);
        // Read while the pointer is still down; after the release the pressed look would be gone.
        const ui::DisplayList pressed = chip.settled();
        EXPECT_NEAR(drawnScale(pressed), test.scale, 1e-9);
        // The strong well is expected in all three cases: reduced motion takes away the shrinking,
        // not the pressed colour.
        EXPECT_EQ(pressed.all<ui::FillItem>().front()->paint,
                  ui::Paint(TavloColor::surfaceWellStrong().color(TavloTheme(TavloAppearance::light))));
        chip.harness().release(centre);
        // Releasing at the point of the press sends the errand exactly once, even for the chip
        // that shrank to 0.97 beneath the pointer, because the centre stays inside it.
        EXPECT_EQ(chip.sent(), std::vector<std::string>{"show images"});
    }
}

TEST(TavloChip, HoverMovesBetweenBodyAndRemoveButton)
{
    const TavloTheme light(TavloAppearance::light);
    ShownChip chip(TavloChip{"term", {}, Variant::query(24), false, {}, {}, ui::Errand(std::string("remove term"))});
    const ui::Rect frame = chip.frame();
    // The remove button is the last 16 points before the 4-point trailing padding.
    const ui::Point removeButton{frame.maxX() - 4 - 8, frame.minY() + 12};
    // The circle behind the remove button is the last fill painted. Each call settles the chip
    // again, so it can follow directly on a pointer move.
    const auto removeCircle = [&] {
        const ui::DisplayList list = chip.settled();
        return list.all<ui::FillItem>().back()->paint;
    };
    chip.harness().move({frame.minX() + 10, frame.minY() + 12});
    // With the pointer on the body the circle is still painted, but at opacity 0, so the last fill
    // is always the circle and not the chip's own well.
    EXPECT_EQ(removeCircle(), ui::Paint(TavloColor::surfaceWell().opacity(0).color(light)));
    chip.harness().move(removeButton);
    EXPECT_EQ(removeCircle(), ui::Paint(TavloColor::surfaceWellStrong().color(light)));
    // Going back to the body checks that the button's hover ends when the pointer leaves it while
    // staying on the chip.
    chip.harness().move({frame.minX() + 10, frame.minY() + 12});
    EXPECT_EQ(removeCircle(), ui::Paint(TavloColor::surfaceWell().opacity(0).color(light)));
    chip.harness().click(removeButton);
    // The list holds the remove errand alone: the click on the button did not also press the chip.
    EXPECT_EQ(chip.sent(), std::vector<std::string>{"remove term"});

    // Without onRemove the button is there and pressing it does nothing.
    ShownChip inert(TavloChip{"term", {}, Variant::query(24)});
    const ui::Rect inertFrame = inert.frame();
    // The same spot as above, 4 points of padding plus half of the 16-point button in from the
    // right edge.
    inert.harness().click({inertFrame.maxX() - 12, inertFrame.minY() + 12});
    // This chip has no other symbol, so the one counted is the remove button's, still drawn after
    // the click.
    EXPECT_EQ(inert.settled().all<ui::SymbolItem>().size(), 1u);
}

TEST(TavloChip, ADisabledToggleNeverHovers)
{
    const TavloTheme light(TavloAppearance::light);
    // The two flags are reduced motion, off, and enabled, also off.
    ShownChip chip(TavloChip{"Images", {}, Variant::filterTray(), false}, false, false);
    const ui::Rect frame = chip.frame();
    chip.harness().move({frame.minX() + frame.width() / 2, frame.minY() + 12});
    // The resting well is painted with opacity 0, so a fill is there to compare even without
    // hover.
    EXPECT_EQ(chip.settled().all<ui::FillItem>().front()->paint, ui::Paint(TavloColor::surfaceWell().opacity(0).color(light)));

    ShownChip enabled(TavloChip{"Images", {}, Variant::filterTray(), false});
    const ui::Rect enabledFrame = enabled.frame();
    enabled.harness().move({enabledFrame.minX() + enabledFrame.width() / 2, enabledFrame.minY() + 12});
    // The same move over an enabled chip does change the well, which shows that the disabled
    // chip's result is not due to a pointer that missed.
    EXPECT_EQ(enabled.settled().all<ui::FillItem>().front()->paint, ui::Paint(TavloColor::surfaceWellStrong().color(light)));
}

} // namespace
} // namespace tavlo
