/*
 * Builds the Split Lift's view from one snapshot of the controller's state: a header, a scrolling
 * list of numbered parts and a row of rule chips. Nothing here cuts text or changes the rule. A
 * chip only sends an errand with its index, and the modifier on the outer stack is given the
 * controller to handle it.
 */
#include "TavloPanelUI/Lifts/SplitLiftBody.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Text/TruncationMode.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloSectionHeader.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"
#include "TavloPanelUI/Lifts/LiftErrandHandler.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <limits>

namespace tavlo {
namespace {

// `index` counts from zero: the badge adds one, so index 0 reads 1, while the view's id keeps the
// raw index. Identity follows position and not text, so two equal parts still get different ids.
ui::View partLine(std::int64_t index, const std::string& text)
{
    return ui::HStack(ui::HStackLayout{.spacing = 8},
                      {TavloOrderBadge{.position = index + 1, .diameter = 16},
                       ui::Text(text)
                           .modifier(tavloFont(TavloFont::body))
                           .foregroundStyle(TavloColor::textPrimary())
                           .lineLimit(1)
                           .truncationMode(ui::TruncationMode::tail)})
        .id(ui::ViewID(index))
        .testTag("split.part");
}

} // namespace

ui::View SplitLiftBody::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // The body keeps no state of its own, so observing the controller's state is what ties this
    // view to later changes.
    context.observe(lifts->state);
    const SplitLiftState state = lifts->current<SplitLiftState>();
    std::vector<ui::View> parts;
    for (std::size_t index = 0; index < state.parts.size(); ++index)
        parts.push_back(partLine(static_cast<std::int64_t>(index), state.parts[index]));
    // The label is the first item of the same list as the chips, so it must go in before the loop.
    std::vector<ui::View> rule{ui::Text(PanelUIStrings::liftSplitOn(locale) + " Tab")
                                   .modifier(tavloFont(TavloFont::sectionHeader))
                                   .foregroundStyle(TavloColor::textSecondary())
                                   .fixedSize()};
    const auto& choices = SplitLiftState::rules();
    // A chip's index in `rules()` is at once its id, the errand's argument and the value compared
    // with `state.rule`, so the three must keep one order. With `state.rule` at 2 the third chip
    // is selected; a value that matches no index selects none.
    for (std::size_t index = 0; index < choices.size(); ++index)
        rule.push_back(
            ui::View(TavloChip{.label = separatorLabel(choices[index], locale),
                               .variant = TavloChip::Variant::filterTray(),
                               .isSelected = static_cast<std::int64_t>(index) == state.rule,
                               .action = ui::Errand(LiftErrand{LiftErrand::Action::chooseSplitRule, static_cast<std::int64_t>(index)})})
                .fixedSize()
                .id(ui::ViewID(static_cast<std::int64_t>(index)))
                .testTag("split.rule"));
    return ui::VStack(
               ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
               {TavloSectionHeader{PanelUIStrings::liftParts(locale)},
                ui::ScrollView(
                    ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(parts))
                        .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = ui::Alignment::leading})),
                ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(rule))})
        .padding(ui::EdgeInsets{.top = 12, .bottom = 12})
        .modifier(onLiftErrand(lifts));
}

} // namespace tavlo
