/*
 * Lays out the Merge Lift from one copy of its state: parts and merged text side by side,
 * separator chips below. Nothing here changes that state. The chips and the part rows send
 * errands, which the handler attached round the whole body passes to the controller; the changed
 * state then comes back through the observed values and the body is built again.
 */
#include "TavloPanelUI/Lifts/MergeLiftBody.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDashedBorderModifier.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSectionHeader.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"
#include "TavloPanelUI/Lifts/LiftErrandHandler.h"
#include "TavloPanelUI/Strings/PanelLabels.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPanelUI/Lifts/PartRow.h"

#include <algorithm>

namespace tavlo {
namespace {

// Builds one row per part in the state's order, looking each id up in the listed clips, and
// appends the waiting note when there are fewer than two parts.
ui::View partsColumn(const MergeLiftBody& merge, const MergeLiftState& state, const Locale& locale)
{
    std::vector<ui::View> rows;
    // Held for the whole loop, because `found` points into this vector and is compared with its
    // end.
    const std::vector<ClipSummary> results = merge.lifts->reads().results().get();
    for (std::size_t index = 0; index < state.parts.size(); ++index) {
        const ClipID& part = state.parts[index];
        // A clip no longer listed gives no summary, yet its row is still added, so row positions
        // keep matching positions in `state.parts`; the remove errand relies on that index.
        const auto found = std::ranges::find(results, part, &ClipSummary::id);
        // The row's id comes from the clip and not from its position, so a part keeps its id when
        // it is moved.
        rows.push_back(ui::View(PartRow{merge.previewCache, static_cast<std::int64_t>(index),
                                        found == results.end() ? std::nullopt : std::optional<ClipSummary>(*found),
                                        static_cast<std::int64_t>(index) == state.highlight})
                           .id(ui::ViewID(part.uuid().uuidString())));
    }
    // Covers none as well as one: with a single part the note stands below that part's row.
    if (state.parts.size() < 2)
        rows.push_back(ui::Text(PanelUIStrings::liftWaiting(locale))
                           .modifier(tavloFont(TavloFont::meta))
                           .foregroundStyle(TavloColor::textSecondary())
                           .padding(8)
                           .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity})
                           .modifier(tavloDashedBorder(8))
                           .testTag("merge.waiting"));
    return ui::VStack(
        ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
        {TavloSectionHeader{PanelUIStrings::liftParts(locale) + " (Alt+↑↓)"},
         ui::ScrollView(ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 0}, std::move(rows)))});
}

// Shows the preview as selectable text. The text scrolls inside the card, while the background and
// border belong to the scroll view and so stay in place.
ui::View resultColumn(const MergeLiftState& state, const Locale& locale)
{
    return ui::VStack(
        ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 4},
        {TavloSectionHeader{PanelUIStrings::liftResult(locale)},
         ui::ScrollView(ui::Text(state.preview.value_or(""))
                            .modifier(tavloFont(TavloFont::body))
                            .foregroundStyle(TavloColor::textPrimary())
                            .textSelection(true)
                            .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .alignment = ui::Alignment::topLeading})
                            .padding(12)
                            .testTag("merge.preview"))
             .background(ui::RoundedRectangle(8).fill(TavloColor::surfaceCard()))
             .modifier(tavloBorder(TavloColor::lineCard(), 8))});
}

// Makes a chip for each separator on offer. The chip's position serves as its id, as the errand's
// value and as the mark of selection, so all three follow the order of `separators()`.
ui::View separatorRow(const MergeLiftState& state, const Locale& locale)
{
    std::vector<ui::View> chips;
    const auto& choices = MergeLiftState::separators();
    // Selection compares the raw index, without reading it round the list as `options()` does, so
    // a chip is marked only while the stored index lies from 0 to 8.
    for (std::size_t index = 0; index < choices.size(); ++index)
        chips.push_back(ui::View(TavloChip{.label = separatorName(choices[index], locale),
                                           .variant = TavloChip::Variant::filterTray(),
                                           .isSelected = static_cast<std::int64_t>(index) == state.separator,
                                           .action = ui::Errand(
                                               LiftErrand{LiftErrand::Action::chooseMergeSeparator, static_cast<std::int64_t>(index)})})
                            .fixedSize()
                            .id(ui::ViewID(static_cast<std::int64_t>(index)))
                            .testTag("merge.separator"));
    // Only the chips scroll sideways; the label and its key hint stay outside the scroll view and
    // keep their full width.
    return ui::HStack(ui::HStackLayout{.spacing = 6},
                      {ui::Text(PanelUIStrings::liftSeparator(locale) + " Tab")
                           .modifier(tavloFont(TavloFont::sectionHeader))
                           .foregroundStyle(TavloColor::textSecondary())
                           .fixedSize(),
                       ui::ScrollView(ui::ScrollAxes::horizontal, ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(chips)))});
}

} // namespace

ui::View MergeLiftBody::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    context.observe(lifts->state);
    // The parts column takes its titles and badges from the results but is given no context to
    // observe them with, so they are observed here. Observing the Lift's state alone would not
    // cover a change in the listed clips.
    context.observe(lifts->reads().results());
    // One copy serves both columns and the chips, so they all show the same moment.
    const MergeLiftState state = lifts->current<MergeLiftState>();
    // Both columns may grow without limit, so they share the width left by the hairline between
    // them. The errand handler is attached outside the stack because it must enclose both senders,
    // the part rows and the separator chips.
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 8},
                      {ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::top, .spacing = 12},
                                  {partsColumn(*this, state, locale).frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity}),
                                   ui::Rectangle().fill(TavloColor::lineHairline()).frame(ui::FixedFrame{.width = 1}),
                                   resultColumn(state, locale).frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity})}),
                       separatorRow(state, locale)})
        .padding(ui::EdgeInsets{.top = 12, .bottom = 12})
        .modifier(onLiftErrand(lifts));
}

} // namespace tavlo
