// Holding a press on a masked preview, with real pointer events on a shown view widget and the
// controller's reveal delay on the virtual clock: a short hold reveals nothing, a long one reveals
// until release (also dragged outside, also when the view goes away mid-press), nothing while
// blocked or locked; unmasked content passes unchanged; a screen reader meets one element.
#include "TavloPanelUI/Clips/MaskedRevealSurface.h"

#include "TavloPanelUI/PanelControllerTesting.h"

#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/ViewTree.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "UITestSupport/WidgetHarness.h"

#include <gtest/gtest.h>

namespace tavlo {
namespace {

// Shows its content while `shown` holds.
struct WhileShown {
    Observable<bool>* shown;
    ui::View content;

    ui::View body(ui::Context& context) const
    {
        context.observe(*shown);
        return shown->get() ? content : ui::View();
    }
    bool operator==(const WhileShown&) const = default;
};

class MaskedRevealSurfaceTest : public testing::PanelControllerTest {
protected:
    MaskedRevealSurfaceTest() : masked(testing::summary(1, "••••"))
    {
        masked.sensitivity = Sensitivity::sensitive;
        panel().results.set({masked});
        controller = make();
    }

    // A masked preview 100 × 60 in a 200 × 100 window; the transparent middle takes the press too.
    ui::View preview(bool isMasked)
    {
        const ui::View content = ui::Text("••••").frame(ui::FixedFrame{100, 60});
        return ui::View(WhileShown{&shown, content.modifier(MaskedRevealSurface{controller, masked, isMasked})})
            .frame(ui::FixedFrame{200, 100});
    }

    std::optional<ClipID> revealed() { return controller->pressRevealID.get(); }

    ClipSummary masked;
    Observable<bool> shown{true};
};

TEST_F(MaskedRevealSurfaceTest, AHoldRevealsAfterTheDelayUntilReleaseWhereverThePointerGoes)
{
    testing::WidgetHarness harness(preview(true), {200, 100});
    harness.press({100, 50});
    advance(Duration::milliseconds(100));
    harness.release({100, 50});
    advance(Duration::seconds(1));
    EXPECT_EQ(revealed(), std::nullopt) << "held 0.1 s";

    harness.press({100, 50});
    advance(Duration::milliseconds(200));
    EXPECT_EQ(revealed(), masked.id) << "held 0.2 s";
    harness.move({190, 95});
    harness.move({5, 5});
    EXPECT_EQ(revealed(), masked.id) << "dragged outside";
    harness.release({5, 5});
    EXPECT_EQ(revealed(), std::nullopt) << "released";

    harness.press({100, 50});
    advance(Duration::milliseconds(200));
    ASSERT_EQ(revealed(), masked.id);
    shown.set(false);
    harness.settle();
    EXPECT_EQ(revealed(), std::nullopt) << "the view went away mid-press";
}

TEST_F(MaskedRevealSurfaceTest, NothingWhileBlockedOrLockedAndNothingSpecialUnmasked)
{
    for (const auto& [name, blocked, locked, isMasked] :
         {std::tuple{"blocked", true, false, true}, std::tuple{"locked", false, true, true}, std::tuple{"unmasked", false, false, false}}) {
        SCOPED_TRACE(name);
        controller->setRevealBlocked(blocked);
        app->appLock->isLocked.set(locked);
        testing::WidgetHarness harness(preview(isMasked), {200, 100});
        harness.press({100, 50});
        advance(Duration::seconds(1));
        EXPECT_EQ(revealed(), std::nullopt);
        harness.release({100, 50});
    }
}

TEST_F(MaskedRevealSurfaceTest, AScreenReaderMeetsOneElementWithTheClipsDescription)
{
    const ui::FixedAdvanceMeasurer measurer;
    const Locale english("en_US");
    for (const bool isMasked : {true, false}) {
        ui::ViewTree tree(preview(isMasked), main, measurer, ui::EnvironmentValues().with(ui::env::locale, english));
        main.runUntilIdle();
        tree.layout(ui::Proposal::exactly({200, 100}));
        const std::string expected =
            isMasked ? ClipDescriptor(masked, std::nullopt, *controller->previewCache).accessibilityLabel(english, time.now()) : "••••";
        const ui::AccessibilityElement root = tree.accessibility();
        ASSERT_NE(root.find(expected), nullptr) << root.text();
        EXPECT_TRUE(root.find(expected)->children.empty()) << root.text();
    }
}

} // namespace
} // namespace tavlo
