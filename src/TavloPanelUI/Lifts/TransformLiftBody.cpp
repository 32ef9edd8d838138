/*
 * Builds the Transform Lift's view from one snapshot of the controller's state: the row of steps,
 * the diff below it and, for several clips, a note. Removing a step travels as an errand to the
 * handler on the outer stack, while the add button calls the controller directly. The diff's
 * layout is chosen only once the width is known, inside the geometry reader.
 */
#include "TavloPanelUI/Lifts/TransformLiftBody.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/GeometryReader.h"
#include "Platform/UI/Errand.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDesign/TavloCapsuleButtonStyle.h"
#include "TavloDesign/TavloChip.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloKeycap.h"
#include "TavloPanelUI/Lifts/DiffColumn.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"
#include "TavloPanelUI/Lifts/LiftErrandHandler.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/Lifts/LiftKeys.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <algorithm>

namespace tavlo {
namespace {

// Shared by the step chips and the add button's capsule, so that the row keeps one height.
constexpr double chipHeight = 24;

// What a step chip's remove control asks of the body.
bool hasChanges(const TextDiff& diff)
{
    // A diff with no runs, as two empty texts give, counts as unchanged. So does a token that
    // differs only in its canonical spelling, since it lands in a `same` run.
    return std::ranges::any_of(diff.runs, [](const TextDiff::Run& run) { return run.kind != TextDiff::Kind::same; });
}

ui::View stepsRow(const std::shared_ptr<LiftController>& lifts, const TransformLiftState& state, const Locale& locale)
{
    std::vector<ui::View> items;
    // A step is known by its position, not by its transform, so one transform added twice gives
    // two chips that can be removed separately: the second sends 1. Removing a step shifts the
    // ones after it, so a position holds only for the list it was built from.
    for (std::size_t position = 0; position < state.steps.size(); ++position)
        items.push_back(ui::View(TavloChip{.label = lifts->reads().transformTitle(state.steps[position]),
                                           .variant = TavloChip::Variant::query(chipHeight),
                                           .onRemove = ui::Errand(
                                               LiftErrand{LiftErrand::Action::removeTransformStep, static_cast<std::int64_t>(position)}),
                                           .leading = ui::Symbol("wand.and.stars", 10)})
                            .fixedSize()
                            .id(ui::ViewID(static_cast<std::int64_t>(position)))
                            .testTag("transform.step"));
    // The button's closure holds its own shared pointer, which keeps the controller alive for as
    // long as the action exists.
    const std::shared_ptr<LiftController> owner = lifts;
    items.push_back(
        ui::Button([owner] { owner->perform(LiftErrand{LiftErrand::Action::addTransform}); },
                   ui::HStack(ui::HStackLayout{.spacing = 4},
                              {ui::Symbol("plus", 10, ui::Font::Weight::semibold), ui::Text(PanelUIStrings::liftTransformAdd(locale)),
                               TavloKeycap{.label = LiftKeys::keycap(LiftKeys::transform(), LiftKeys::Transform::addTransform,
                                                                     PanelKeycaps::of(owner->reads().keycapInputs())),
                                           .style = TavloKeycap::Style::onSwatch(),
                                           .accessibilityLabel = std::nullopt}})
                       .modifier(tavloFont(TavloFont::control))
                       .foregroundStyle(TavloColor::textSecondary())
                       .padding(ui::EdgeInsets{.leading = 6, .trailing = 6}))
            .buttonStyle(std::make_shared<TavloCapsuleButtonStyle>(chipHeight))
            .fixedSize()
            .testTag("transform.add"));
    // The spacer takes the width left over, so the steps stay at the leading side and the note
    // goes to the far end.
    items.push_back(ui::Spacer(0));
    // An absent diff says nothing about change, so the note waits until there is a diff to look
    // at.
    if (state.diff && !hasChanges(*state.diff))
        items.push_back(ui::Text(PanelUIStrings::liftTransformNoChange(locale))
                            .modifier(tavloFont(TavloFont::meta))
                            .foregroundStyle(TavloColor::textSecondary())
                            .testTag("transform.noChange"));
    return ui::HStack(ui::HStackLayout{.spacing = 6}, std::move(items));
}

// The order of the cases matters: `unavailable` wins even when a diff is present, then comes the
// diff, and the plain before text is the last resort.
ui::View diffArea(const TransformLiftState& state, bool wide, const Locale& locale)
{
    if (state.unavailable)
        return ui::Text(PanelUIStrings::liftTransformUnavailable(locale))
            .modifier(tavloFont(TavloFont::body))
            .foregroundStyle(TavloColor::textSecondary())
            .frame(ui::FrameLimits{.maxWidth = ui::Proposal::infinity, .maxHeight = ui::Proposal::infinity})
            .testTag("transform.unavailable");
    if (const std::optional<TextDiff>& diff = state.diff) {
        // For "a cat" turned into "a dog" the runs are same "a ", removed "cat" and inserted
        // "dog". The narrow layout shows all three on one line; the wide one shows "a cat" on the
        // left and "a dog" on the right.
        if (!wide)
            return DiffColumn{std::nullopt, diff->lines(TextDiff::Side::both)};
        // Each side is cut into lines on its own, so the columns can differ in line count; top
        // alignment makes them start level.
        return ui::HStack(ui::HStackLayout{.alignment = ui::VerticalAlignment::top, .spacing = 12},
                          {DiffColumn{PanelUIStrings::liftBefore(locale), diff->lines(TextDiff::Side::before)},
                           DiffColumn{PanelUIStrings::liftAfter(locale), diff->lines(TextDiff::Side::after)}});
    }
    // With no diff, the before text is compared with itself to get lines in the form `DiffColumn`
    // takes. Within the token limit that yields only `same` runs, so nothing is marked. A missing
    // text becomes an empty one, which still gives one empty line.
    const std::string before = state.before.value_or("");
    return DiffColumn{wide ? std::optional(PanelUIStrings::liftBefore(locale)) : std::nullopt,
                      TextDiff::diff(before, before).lines(TextDiff::Side::before)};
}

} // namespace

ui::View TransformLiftBody::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    context.observe(lifts->state);
    const TransformLiftState state = lifts->current<TransformLiftState>();
    // The reader's closure copies the state and the locale, so it does not depend on this call's
    // locals. A width equal to `wideWidth` already counts as wide.
    std::vector<ui::View> column{stepsRow(lifts, state, locale), ui::View(ui::GeometryReader{[state, locale](ui::Size size) {
                                                                     return diffArea(state, size.width >= wideWidth, locale);
                                                                 }}).testTag("transform.diff")};
    // One clip, or none, needs no note; from two on, the note is given the count of all ids.
    if (ids.size() >= 2)
        column.push_back(ui::Text(PanelUIStrings::liftTransformFirstOf(static_cast<std::int64_t>(ids.size()), locale))
                             .modifier(tavloFont(TavloFont::meta))
                             .foregroundStyle(TavloColor::textSecondary())
                             .testTag("transform.firstOf"));
    return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::leading, .spacing = 8}, std::move(column))
        .padding(ui::EdgeInsets{.top = 12, .bottom = 12})
        .modifier(onLiftErrand(lifts));
}

} // namespace tavlo
