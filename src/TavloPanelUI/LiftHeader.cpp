/*
 * Builds the row at the top of a Lift: its title, what the Lift's kind adds to it, and the close
 * button at the far end. The body observes both the Lift state and the panel's results, since the
 * title and word count come from the first and the clip's context line from the second. The
 * payload's type follows the Lift's case, so the case is checked before the payload is read.
 */
#include "TavloPanelUI/LiftHeader.h"

#include "Platform/Text/CharacterClasses.h"
#include "Platform/Text/Characters.h"
#include "Platform/UI/AccessibilityTraits.h"
#include "Platform/UI/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Spacer.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Symbol.h"
#include "Platform/UI/Text.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDot.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloPanelUI/AppIconView.h"
#include "TavloPanelUI/PanelController.h"
#include "TavloPanelUI/PanelUIStrings.h"
#include "TavloPanelUI/ShapeChipRow.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>

namespace tavlo {
namespace {

constexpr double rowSpacing = 8;
constexpr double closeDiameter = 28;

ui::View metaLine(std::string text)
{
    return ui::Text(std::move(text)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()).lineLimit(1);
}

// Returns a copy, or none once the clip has left the results, in which case the header goes
// without its context line.
std::optional<ClipSummary> summaryOf(const PanelController& controller, const ClipID& clip)
{
    return controller.app->panel->results.read([&](const auto& results) -> std::optional<ClipSummary> {
        const auto found = std::ranges::find(results, clip, &ClipSummary::id);
        return found == results.end() ? std::nullopt : std::optional<ClipSummary>(*found);
    });
}

} // namespace

std::string LiftHeader::title(const PanelController& controller, const PanelLift& lift, const Locale& locale)
{
    switch (lift.liftCase) {
    case PanelLift::Case::preview:
        return PanelUIStrings::actionPreview(locale);
    case PanelLift::Case::edit:
        return PanelUIStrings::actionEdit(locale);
    case PanelLift::Case::transform: {
        const LiftState& state = controller.lifts.get();
        // A named chain is titled by its name; the steps are spelled out only when there is none.
        if (state.chainName)
            return PanelUIStrings::liftTransformTitle(*state.chainName, locale);
        std::string steps;
        // The separator goes before each step but the first, so steps titled A and B give "A, B",
        // and an empty list gives an empty text.
        for (const TransformID& transform : state.transforms)
            steps += (steps.empty() ? "" : ", ") + AppModel::transformTitle(transform);
        return PanelUIStrings::liftTransformTitle(steps, locale);
    }
    case PanelLift::Case::merge:
        // The count is taken from the Lift's payload, not from `mergeParts` in the state.
        return PanelUIStrings::liftMergeTitle(static_cast<std::int64_t>(std::get<std::vector<ClipID>>(lift.payload).size()), locale);
    case PanelLift::Case::split:
        return PanelUIStrings::liftSplitTitle(locale);
    case PanelLift::Case::info:
        return PanelUIStrings::actionInfo(locale);
    // A fill-in Lift gets an empty title; LiftLayer shows it without a header.
    case PanelLift::Case::fillIn:
        break;
    }
    return {};
}

// Counts the characters the iterator yields, white space included, and a word at each step from
// white space, or from the start, into text. For "to be  or" the words begin at t, b and o, which
// gives 3 words and 9 characters; the double space adds a character but no word. An empty text
// gives 0 and 0.
std::pair<std::int64_t, std::int64_t> LiftHeader::wordAndCharacterCount(std::string_view text)
{
    std::int64_t words = 0;
    std::int64_t characters = 0;
    bool inWord = false;
    CharacterIterator iterator(text);
    while (const std::optional<std::string_view> character = iterator.next()) {
        ++characters;
        const bool space = isWhiteSpaceCharacter(*character);
        if (!space && !inWord)
            ++words;
        inWord = !space;
    }
    return {words, characters};
}

ui::View LiftHeader::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    context.observe(controller->lifts);
    context.observe(controller->app->panel->results);
    const LiftState& state = controller->lifts.get();

    std::vector<ui::View> row{ui::Text(title(*controller, lift, locale))
                                  .modifier(tavloFont(TavloFont::bodyEmphasis))
                                  .foregroundStyle(TavloColor::textPrimary())
                                  .lineLimit(1)
                                  .accessibilityAddTraits(ui::AccessibilityTraits::header)
                                  .testTag("lift.title")};
    // A changed link title alone is enough to show this mark, although the count below reads only
    // the draft.
    if (lift.liftCase == PanelLift::Case::edit && state.hasEdits()) {
        row.push_back(ui::View(TavloDot{.fill = TavloColor::accent(), .edge = std::nullopt, .diameter = 6}).testTag("lift.editedDot"));
        row.push_back(metaLine(PanelUIStrings::liftEdited(locale)).testTag("lift.edited"));
    }
    if (lift.liftCase == PanelLift::Case::edit) {
        // Counts the draft as typed, not the stored clip, and walks all of it each time the body
        // runs.
        const auto [words, characters] = wordAndCharacterCount(state.editDraft);
        row.push_back(metaLine(PanelUIStrings::liftWordCount(words, characters, locale)).testTag("lift.context"));
    } else if (lift.liftCase == PanelLift::Case::preview || lift.liftCase == PanelLift::Case::info) {
        // Preview and info Lifts carry a single clip id; transform and merge Lifts carry a list,
        // for which this `std::get` would throw.
        if (const std::optional<ClipSummary> summary = summaryOf(*controller, std::get<ClipID>(lift.payload))) {
            const ClipDescriptor descriptor(*summary, std::nullopt, *controller->previewCache);
            row.push_back(ui::HStack(ui::HStackLayout{.spacing = 4},
                                     {AppIconView{.app = summary->sourceApp, .size = 12, .remoteDevice = std::nullopt},
                                      metaLine(descriptor.subtitle(locale, controller->platform().time->now()))})
                              .testTag("lift.context"));
        }
    }
    // The spacer takes up the spare width, which keeps the chips and the close button at the
    // trailing end however short the title is.
    row.push_back(ui::Spacer(rowSpacing));
    if (lift.liftCase == PanelLift::Case::preview)
        row.push_back(ShapeChipRow{controller, false});
    // The button's action captures its own share of the controller rather than `this`, so it does
    // not depend on this header value still existing when it is pressed.
    const std::shared_ptr<PanelController> owner = controller;
    const std::string close = PanelUIStrings::liftClose(locale);
    // The key name is added to the help text only; the accessibility label stays the plain close
    // text.
    row.push_back(ui::Button([owner] { owner->closeLift(); }, ui::Symbol("xmark", 14))
                      .buttonStyle(std::make_shared<TavloIconButtonStyle>(closeDiameter))
                      .help(close + " Esc")
                      .accessibilityLabel(close)
                      .testTag("lift.close"));
    return ui::HStack(ui::HStackLayout{.spacing = rowSpacing}, std::move(row));
}

} // namespace tavlo
