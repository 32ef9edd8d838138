/*
 * Draws the settings row and lays an animated pointer over its choice menu. body decides whether
 * the picture is static, choiceMenu then attaches either a resting pointer or a timeline, and the
 * timeline asks pointerProgress for a value on every frame, which pointer turns into a position
 * and an opacity. No animation state is kept: the frame clock alone determines what is drawn, so a
 * rebuilt view carries on at the same point.
 */
#include "TavloOnboardingUI/SystemSettingsMock.h"

#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloEnvironmentTraits.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSelectionRingModifier.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Drawing/Color.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Drawing/Path.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Animation/TimelineView.h"
#include "Platform/UI/Text/TruncationMode.h"
#include "Platform/UI/Layout/ZStack.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace tavlo {

namespace {

// The wait and the glide together must stay below cycleSeconds, or the next cycle would cut the
// glide short. With 0.2 and 0.6 of 2.4 seconds, 1.6 seconds are left for resting on the menu.
constexpr double waitSeconds = 0.2;
constexpr double glideSeconds = 0.6;
constexpr double mockInfinity = std::numeric_limits<double>::infinity();

// The classic left-pointing arrow, 12 by 19 points, tip at the top-left corner.
ui::Path arrowOutline()
{
    // The outline runs down the left edge, around the tail and out to the right shoulder; closing
    // the subpath draws the long diagonal back to the tip. All points lie within the 12 by 19
    // frame that pointer gives it, so a changed shape may need a changed frame.
    ui::Path path;
    path.moveTo({0, 0});
    path.lineTo({0, 16});
    path.lineTo({4, 12.5});
    path.lineTo({7, 19});
    path.lineTo({9.5, 18});
    path.lineTo({6.5, 11.5});
    path.lineTo({11.5, 11.5});
    path.closeSubpath();
    return path;
}

ui::View pointer(double progress)
{
    const ui::Path outline = arrowOutline();
    // The offsets count from the menu's bottom trailing corner, where choiceMenu aligns the
    // overlay, with y growing downwards. Progress 0 gives (-110, 36), one half gives (-50, 26) and
    // 1 gives (10, 16).
    const double x = -110 + 120 * progress;
    const double y = 36 - 20 * progress;
    // The black stroke goes over the white fill, so the arrow shows on light and dark cards alike.
    // The opacity follows the progress but stops at 0.0001, so it never becomes exactly zero.
    return ui::ZStack({ui::PathShape(outline).fill(ui::Color{1, 1, 1, 1}), ui::PathShape(outline).stroke(ui::Color{0, 0, 0, 1}, 1)})
        .frame(ui::FixedFrame{12, 19, ui::Alignment::topLeading})
        .testTag("onboarding.pasteboard.pointer")
        .offset(x, y)
        .opacity(std::max(progress, 0.0001))
        .allowsHitTesting(false);
}

ui::View choiceMenu(const OnboardingCopy& copy, bool isStatic)
{
    // The 2-point padding leaves a gap between the border and the selection ring, and the ring's
    // radius of 8 is the border's 6 plus that gap, which keeps the corners concentric.
    const ui::View menu =
        ui::HStack({ui::VerticalAlignment::center, 6},
                   {ui::Text(copy.text("onboarding.pasteboard.mock.allow"))
                        .modifier(tavloFont(TavloFont::body))
                        .foregroundStyle(TavloColor::textPrimary()),
                    ui::Symbol("chevron.up.chevron.down", 9, ui::Font::Weight::semibold).foregroundStyle(TavloColor::glyphSecondary())})
            .padding(ui::EdgeInsets{.top = 3, .leading = 8, .bottom = 3, .trailing = 6})
            .background(ui::RoundedRectangle(6).fill(TavloColor::surfaceCard()))
            .modifier(tavloBorder(TavloColor::lineCard(), 6))
            .fixedSize()
            .padding(2)
            .modifier(tavloSelectionRing(TavloSelectionState::selected, 8))
            .testTag("onboarding.pasteboard.menu");
    // The static case creates no timeline, so nothing is redrawn per frame; pointer(1) is exactly
    // where the glide ends.
    if (isStatic)
        return menu.overlay(pointer(1), ui::Alignment::bottomTrailing);
    return menu.overlay(
        ui::TimelineView(ui::TimelineSchedule::everyFrame(), [](double now) { return pointer(SystemSettingsMock::pointerProgress(now)); }),
        ui::Alignment::bottomTrailing);
}

} // namespace

double SystemSettingsMock::pointerProgress(double seconds)
{
    // Taking the floor keeps the result from 0 up to the cycle's length, for negative times as
    // well: 5.3 seconds is 0.5 into its cycle, and -1 is 1.4 into it.
    const double intoCycle = seconds - cycleSeconds * std::floor(seconds / cycleSeconds);
    // Clamping yields 0 during the wait and 1 during the rest. At 0.5 into the cycle t is (0.5 -
    // 0.2) / 0.6 = 0.5 and the eased result is 0.5; a t of 0.25 eases to about 0.156, a slow
    // start.
    const double t = std::clamp((intoCycle - waitSeconds) / glideSeconds, 0.0, 1.0);
    // Ease in and out.
    return t * t * (3 - 2 * t);
}

ui::View SystemSettingsMock::body(ui::Context& context) const
{
    const OnboardingCopy copy = onboardingCopy(context);
    const TavloEnvironmentTraits traits(context);
    const bool isStatic = traits.reduceMotion() || context.environment(env::onboardingRendersStatically);
    // The path stays on one line and is shortened in the middle, so both its beginning and its end
    // remain readable when space is short.
    const ui::View pathRow =
        ui::HStack({ui::VerticalAlignment::center, 6},
                   {ui::Symbol("hand.raised.fill", 12, ui::Font::Weight::medium).foregroundStyle(TavloColor::glyphSecondary()),
                    ui::Text(copy.text("onboarding.pasteboard.mock.path"))
                        .modifier(tavloFont(TavloFont::meta))
                        .foregroundStyle(TavloColor::textSecondary())
                        .lineLimit(1)
                        .truncationMode(ui::TruncationMode::middle),
                    ui::Spacer(0)})
            .padding(ui::EdgeInsets{.leading = 16, .trailing = 16})
            .frame(ui::FixedFrame{std::nullopt, 40})
            .testTag("onboarding.pasteboard.pathRow");
    // The unbounded height lets this row take what the 40-point path row and the hairline leave of
    // the card's 120 points.
    const ui::View appRow =
        ui::HStack(
            {ui::VerticalAlignment::center, 10},
            {ui::Symbol(std::string(TavloSymbol::tavloGlyph), 20).foregroundStyle(TavloColor::accent()).frame(ui::FixedFrame{20, 20}),
             ui::Text("Tavlo").modifier(tavloFont(TavloFont::body)).foregroundStyle(TavloColor::textPrimary()), ui::Spacer(16),
             choiceMenu(copy, isStatic)})
            .padding(ui::EdgeInsets{.leading = 16, .trailing = 16})
            .frame(ui::FrameLimits{.maxHeight = mockInfinity});
    // The layout direction is set outside the stack so that it reaches both rows and the pointer's
    // overlay. The children are hidden from accessibility, which makes the label the only thing
    // read.
    return ui::VStack(
               {ui::HorizontalAlignment::leading, 0},
               {pathRow, ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{std::nullopt, traits.hairline()}), appRow})
        .frame(ui::FixedFrame{520, 120})
        .background(ui::RoundedRectangle(12).fill(TavloColor::surfaceCard()))
        .modifier(tavloBorder(TavloColor::lineCard(), 12))
        .modifier(tavloShadow(TavloShadow::e1()))
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight)
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(copy.text("onboarding.pasteboard.mock.label"))
        .testTag("onboarding.pasteboard.mock");
}

} // namespace tavlo
