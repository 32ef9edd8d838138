/*
 * Builds the view for splitting a clip into parts: a header, a scrolling list of numbered parts
 * and a row of separator chips. Both the list and the selected chip come from the controller's
 * lift state. A chip doesn't touch that state itself; it sends a SelectRule intent, which the
 * handler on the outer stack turns into a new state and a refresh of the parts.
 */
#include "TavloPanelUI/SplitLiftBody.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Intent.h"
#include "Platform/UI/ScrollView.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Text.h"
#include "Platform/UI/TruncationMode.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloOrderBadge.h"
#include "TavloDesign/TavloSectionHeader.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PanelLabels.h"
#include "TavloPanelUI/PanelUIStrings.h"

#include <limits>

namespace tavlo {
namespace {

// Carries a position in LiftState::splitRules(), not the separator itself, so the order of that
// list gives the index its meaning.
struct SelectRule {
    std::int64_t index = 0;
    bool operator==(const SelectRule&) const = default;
};

// The index counts from 0 and the badge from 1. The view's identity is the position, so two parts
// with equal text remain separate rows.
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
    context.observe(controller->lifts);
    const LiftState& state = controller->lifts.get();
    std::vector<ui::View> parts;
    for (std::size_t index = 0; index < state.splitParts.size(); ++index)
        parts.push_back(partLine(static_cast<std::int64_t>(index), state.splitParts[index]));
    // The label takes the first place in the row and the chips follow it. The key's name is
    // appended after the localised text, so it reads the same in every language.
    std::vector<ui::View> rule{ui::Text(PanelUIStrings::liftSplitOn(locale) + " Tab")
                                   .modifier(tavloFont(TavloFont::sectionHeader))
                                   .foregroundStyle(TavloColor::textSecondary())
                                   .fixedSize()};
    const auto& choices = LiftState::splitRules();
    for (std::size_t index = 0; index < choices.size(); ++index)
        rule.push_back(ui::View(TavloChip{.label = separatorLabel(choices[index], locale),
                                          .variant = TavloChip::Variant::filterTray(),
                                          .isSelected = static_cast<std::int64_t>(index) == state.splitRule,
                                          .action = ui::Intent(SelectRule{static_cast<std::int64_t>(index)})})
                           .fixedSize()
                           .id(ui::ViewID(static_cast<std::int64_t>(index)))
                           .testTag("split.rule"));
    // The handler gets a weak reference, so the closure alone does not keep the controller alive.
    const std::weak_ptr<PanelController> weak = controller;
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                      {TavloSectionHeader{PanelUIStrings::liftParts(locale)},
                       ui::ScrollView(ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4}, std::move(parts))
                                          .frame(ui::FrameLimits{.maxWidth = std::numeric_limits<double>::infinity(), .alignment = ui::Alignment::leading})),
                       ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(rule))})
        .padding(ui::EdgeInsets{.top = 12, .bottom = 12})
        .modifier(ui::onIntent<SelectRule>([weak](const SelectRule& select) {
            const std::shared_ptr<PanelController> alive = weak.lock();
            if (!alive)
                return;
            // Works on a copy and hands it back whole, so the other fields of the state carry over
            // and observers are told once.
            LiftState next = alive->lifts.get();
            next.splitRule = select.index;
            alive->lifts.setNotifying(std::move(next));
            // The lift may have closed or changed kind by now. The case is checked before
            // std::get, which throws if the payload holds another type. The refresh receives the
            // clip but not the rule, so the new index has to be stored before this point.
            const std::optional<PanelLift> lift = alive->app->panel->lift.get();
            if (lift && lift->liftCase == PanelLift::Case::split)
                alive->refreshSplitParts(std::get<ClipID>(lift->payload));
        }));
}

} // namespace tavlo
