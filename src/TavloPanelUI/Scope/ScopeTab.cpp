/*
 * Builds a tab's view from its fields and four pieces of local state: hover, shake offset, sweep
 * progress and a refusal counter. `body` gathers the visible parts into a row, wraps it in a
 * button drawn by `ScopeTabButtonStyle`, then attaches the effects. A refusal reaches the screen
 * in two steps: `onChange` raises the counter, and the counter, as the task's id, starts
 * `runShake`, which writes the offset that `body` reads. The sweep goes from the overlay's
 * appearance through its own state to the trimmed capsule.
 */
#include "TavloPanelUI/Scope/ScopeTab.h"

#include "Platform/Text/LocalizedInteger.h"
#include "Platform/Concurrency/Task.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/NumericText.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Animation/Transaction.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloMotionToken.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Organization/PinboardMark.h"
#include "TavloPanelUI/Scope/ScopeTabButtonStyle.h"

namespace tavlo {
namespace {

constexpr double labelSpacing = 6;
constexpr double labelInset = 10;
// Negative, so it takes back part of `labelSpacing`: the count sits 6 − 2 = 4 points after the
// title.
constexpr double countLeadingInset = -2;
constexpr double pinboardMarkSize = 8;

std::string_view builtInSymbol(ScopeItem::Kind kind)
{
    switch (kind) {
    case ScopeItem::Kind::history:
        return TavloSymbol::history;
    case ScopeItem::Kind::pinned:
        return TavloSymbol::pin;
    // Reached only by kinds without a board, because `body` draws a `PinboardMark` whenever the
    // item has one.
    default:
        return TavloSymbol::snippets;
    }
}

ui::Animation linear(double seconds)
{
    // Control points on the diagonal make the curve a straight line, so the speed is constant and
    // consecutive shake steps join without easing between them.
    return ui::Animation::timingCurve(0, 0, 1, 1, seconds);
}

// Shake number `episode` (none for 0, the tab's first showing). A cancelled sleep ends early and the
// next step follows at once, so the tab always comes to rest at 0.
Task<void> runShake(std::uint64_t episode, ui::State<double> shake, PanelTiming::Sleep sleep)
{
    if (episode == 0 || !sleep)
        co_return;
    // Each offset gets an equal share of the motion: a duration of 0.3 s over six offsets would
    // give 0.05 s a step.
    const double step = TavloMotion::shake().duration() / static_cast<double>(ScopeTab::shakeOffsets.size());
    for (const double offset : ScopeTab::shakeOffsets) {
        // The animation lasts exactly as long as the sleep after it, so one offset is reached as
        // the next begins. The closing 0 in `shakeOffsets` is what brings the tab back to its
        // place.
        ui::withAnimation(linear(step), [&shake, offset] { shake.set(offset); });
        co_await sleep(Duration::secondsDouble(step));
    }
}

// The accent line round the capsule while spring loading: drawn from nothing each time it appears.
ui::View springLoadingSweep(const ui::State<double>& sweep)
{
    return ui::Capsule()
        .trim(0, sweep.get())
        .stroke(TavloColor::accent(), ui::StrokeStyle{.lineWidth = ScopeTab::sweepLineWidth})
        .allowsHitTesting(false)
        .onAppear([sweep] {
            sweep.set(0);
            ui::withAnimation(linear(ScopeTab::sweepDuration), [sweep] { sweep.set(1); });
        })
        .onDisappear([sweep] { sweep.set(0); })
        .testTag("scope.tab.sweep");
}

} // namespace

ui::View ScopeTab::body(ui::Context& context) const
{
    const bool reduceMotion = context.environment(ui::env::reduceMotion);
    const Locale& locale = context.environment(ui::env::locale);
    const ui::State<bool> isHovered = context.state(false);
    const ui::State<double> shake = context.state(0.0);
    const ui::State<double> sweep = context.state(0.0);
    const ui::State<std::uint64_t> shakes = context.state(std::uint64_t{0});
    // Active or hovered brightens both the symbol and the title; being a drop target brightens the
    // title alone.
    const bool lit = appearance.isActive || isHovered.get();

    std::vector<ui::View> parts;
    if (item.board) {
        parts.push_back(ui::View(PinboardMark::of(*item.board, pinboardMarkSize)));
    } else {
        parts.push_back(ui::Symbol(std::string(builtInSymbol(item.kind)), 12, ui::Font::Weight::medium)
                            .foregroundStyle(lit ? TavloColor::glyphPrimary() : TavloColor::glyphSecondary())
                            .accessibilityHidden());
    }
    parts.push_back(ui::Text(title)
                        .modifier(tavloFont(appearance.isActive ? TavloFont::controlEmphasis : TavloFont::control))
                        .foregroundStyle(lit || appearance.isDropTarget ? TavloColor::textPrimary() : TavloColor::textSecondary())
                        .lineLimit(1)
                        .truncationMode(ui::TruncationMode::middle)
                        .frame(ui::FrameLimits{.maxWidth = titleMaximumWidth})
                        .testTag("scope.tab.title"));
    if (appearance.count) {
        // The animation is keyed on the number itself, so other changes to the tab do not roll the
        // digits. The text is hidden from accessibility because `ScopeTabAccessibility::value`
        // speaks the clip count.
        parts.push_back(ui::View(ui::NumericText{localizedInteger(*appearance.count, locale)})
                            .animation(TavloMotion::digitRoll().animation(reduceMotion), *appearance.count)
                            .modifier(tavloFont(TavloFont::meta))
                            .foregroundStyle(TavloColor::textSecondary())
                            .lineLimit(1)
                            .fixedSize()
                            .padding(ui::EdgeInsets{.leading = countLeadingInset})
                            .accessibilityHidden()
                            .testTag("scope.tab.count"));
    }
    if (appearance.keyHint) {
        parts.push_back(
            ui::View(TavloKeycap{.label = *appearance.keyHint, .style = TavloKeycap::Style::onSwatch(), .accessibilityLabel = std::nullopt})
                .fixedSize()
                .accessibilityHidden()
                .testTag("scope.tab.keycap"));
    }

    const double tabHeight = height(layout);
    // Fixed horizontally only: the row keeps its ideal width instead of being squeezed, so a long
    // title is shortened by its own 160-point limit. The height comes from the layout, 26 or 28.
    const ui::View label = ui::HStack(ui::HStackLayout{.spacing = labelSpacing}, std::move(parts))
                               .padding(ui::EdgeInsets{.leading = labelInset, .trailing = labelInset})
                               .fixedSize(true, false)
                               .frame(ui::FixedFrame{.height = tabHeight});
    const double scale = appearance.isDropTarget && !reduceMotion ? dropTargetScale : 1;
    return ui::Button(action, label)
        .buttonStyle(std::make_shared<const ScopeTabButtonStyle>(appearance, isHovered.get(), tabHeight, reduceMotion))
        .onHover([isHovered](bool hovering) { isHovered.set(hovering); })
        .scaleEffect(scale)
        .animation(TavloMotion::snappy().animation(reduceMotion), appearance.isDropTarget)
        .offset(shake.get(), 0)
        .overlay(appearance.isSpringLoading && !reduceMotion ? springLoadingSweep(sweep) : ui::View())
        .onChange(appearance.isRefusing,
                  [shakes, reduceMotion](bool, bool refusing) {
                      if (refusing && !reduceMotion)
                          shakes.set(shakes.get() + 1);
                  })
        .task(static_cast<std::int64_t>(shakes.get()),
              [episode = shakes.get(), shake, sleep = sleep] { return runShake(episode, shake, sleep); });
}

} // namespace tavlo
