/*
 * Builds the title row of an open Lift from what the controller holds at that moment. The body
 * gets its leading text from the title function, adds a context line where the Lift's case has
 * one, and ends with the close button, which goes back to the controller as an errand. Lift state
 * is read through callbacks that hand out just the pieces needed, while the clip's summary and
 * detail come from the panel's results and loaded details. The body observes each source it draws
 * from, so the row follows edits, new results and details that load late.
 */
#include "TavloPanelUI/Lifts/LiftHeader.h"

#include "Platform/Text/CharacterBoundaries.h"
#include "Platform/Text/CharacterClasses.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDot.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloPanelUI/Clips/AppIconView.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Controller/PanelPlatform.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"
#include "TavloPanelUI/LoadedDetails.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloSupport/TimeSource.h"

#include <algorithm>
#include <vector>

namespace tavlo {
namespace {

constexpr double rowSpacing = 8;
constexpr double closeDiameter = 28;

// The row stands in a frame of fixed height (LiftLayer::headerHeight), so long text must stay on
// one line.
ui::View metaLine(std::string text)
{
    return ui::Text(std::move(text)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()).lineLimit(1);
}

// Gives nullopt when the clip is not among the results. The summary is copied inside the callback,
// so the caller holds nothing that points into the results once the read is over.
std::optional<ClipSummary> summaryOf(const LiftController& lifts, const ClipID& clip)
{
    return lifts.reads().results().read([&](const auto& results) -> std::optional<ClipSummary> {
        const auto found = std::ranges::find(results, clip, &ClipSummary::id);
        return found == results.end() ? std::nullopt : std::optional<ClipSummary>(*found);
    });
}

} // namespace

std::string LiftHeader::title(const LiftController& lifts, const PanelLift& lift, const Locale& locale)
{
    switch (lift.liftCase) {
    case PanelLift::Case::preview:
        return PanelUIStrings::actionPreview(locale);
    case PanelLift::Case::edit:
        return PanelUIStrings::actionEdit(locale);
    case PanelLift::Case::transform: {
        // The chain name and the steps are copied out in one read, so both come from the same
        // state.
        const auto [chainName, transforms] =
            lifts.read<TransformLiftState>([](const TransformLiftState& state) { return std::pair(state.chainName, state.steps); });
        if (chainName)
            return PanelUIStrings::liftTransformTitle(*chainName, locale);
        std::string steps;
        // Steps titled "A" and "B" give "A, B": the separator is left out while the string is
        // still empty. With no steps the title is built from an empty string.
        for (const TransformID& transform : transforms)
            steps += (steps.empty() ? "" : ", ") + lifts.reads().transformTitle(transform);
        return PanelUIStrings::liftTransformTitle(steps, locale);
    }
    case PanelLift::Case::merge:
        return PanelUIStrings::liftMergeTitle(static_cast<std::int64_t>(std::get<std::vector<ClipID>>(lift.payload).size()), locale);
    case PanelLift::Case::split:
        return PanelUIStrings::liftSplitTitle(locale);
    case PanelLift::Case::info:
        return PanelUIStrings::actionInfo(locale);
    case PanelLift::Case::fillIn:
        // The Fill In form brings its own header, so its title stays empty.
        break;
    }
    return {};
}

// Both paths below share wordsOf and differ in how they find a character and test it for white
// space. "one  two", with two spaces, gives 2 words and 8 characters; empty text on the byte path
// gives 0 and 0.
std::pair<std::int64_t, std::int64_t> LiftHeader::wordAndCharacterCount(std::string_view text)
{
    // A word begins at each character that is not white space after one that is (or the start).
    const auto wordsOf = [](std::size_t characters, auto isSpace) {
        std::int64_t words = 0;
        bool inWord = false;
        for (std::size_t index = 0; index < characters; ++index) {
            const bool space = isSpace(index);
            // Here inWord still tells of the character before this one. Updating it first would
            // make the condition false for every character and count no words.
            words += !space && !inWord ? 1 : 0;
            inWord = !space;
        }
        return words;
    };
    // The count runs over the whole draft at every keystroke, so plain ASCII, where every byte is
    // a character, is walked byte by byte; its White_Space characters are these six.
    if (isEveryByteACharacter(text))
        return {wordsOf(text.size(), [&](std::size_t index) { return text[index] == ' ' || (text[index] >= '\t' && text[index] <= '\r'); }),
                static_cast<std::int64_t>(text.size())};
    // The list holds the start of each character and then the end of the text, hence one entry
    // more than there are characters. In UTF-8 "é b" gives 0, 2, 3, 4: three characters and two
    // words.
    std::vector<std::uint32_t> starts;
    findCharacterStarts(text, starts);
    const std::size_t characters = starts.size() - 1;
    return {
        wordsOf(characters,
                [&](std::size_t index) { return isWhiteSpaceCharacter(text.substr(starts[index], starts[index + 1] - starts[index])); }),
        static_cast<std::int64_t>(characters)};
}

ui::View LiftHeader::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // LiftLayer leaves the Lift state unobserved for an Edit Lift, so this row must observe it
    // itself for the marker and the counts to follow typing.
    context.observe(lifts->state);
    context.observe(lifts->reads().results());

    std::vector<ui::View> row{ui::Text(title(*lifts, lift, locale))
                                  .modifier(tavloFont(TavloFont::bodyEmphasis))
                                  .foregroundStyle(TavloColor::textPrimary())
                                  .lineLimit(1)
                                  .accessibilityAddTraits(ui::AccessibilityTraits::header)
                                  .testTag("lift.title")};
    if (lift.liftCase == PanelLift::Case::edit) {
        // Read in place: the state holds the draft and its original, each as long as the clip.
        const auto [edited, counts] = lifts->read<EditLiftState>(
            [](const EditLiftState& state) { return std::pair(state.hasEdits(), wordAndCharacterCount(state.draft)); });
        if (edited) {
            row.push_back(ui::View(TavloDot{.fill = TavloColor::accent(), .edge = std::nullopt, .diameter = 6}).testTag("lift.editedDot"));
            row.push_back(metaLine(PanelUIStrings::liftEdited(locale)).testTag("lift.edited"));
        }
        row.push_back(metaLine(PanelUIStrings::liftWordCount(counts.first, counts.second, locale)).testTag("lift.context"));
    } else if (lift.liftCase == PanelLift::Case::preview || lift.liftCase == PanelLift::Case::info) {
        // The payload must hold a single ClipID in these two cases; std::get throws if it holds
        // another type, such as a Merge Lift's list.
        const ClipID id = std::get<ClipID>(lift.payload);
        if (const std::optional<ClipSummary> summary = summaryOf(*lifts, id)) {
            // With the loaded detail the line reads as the clip's card does: a file's own size,
            // not that of the reference the clipboard carried.
            context.observe(lifts->details().entry(id));
            // This may be empty, and the descriptor is then built without a detail. The entry is
            // observed just above, so the line is made again once the detail arrives.
            const std::optional<ClipDetail> detail = lifts->details().get(id);
            const ClipDescriptor descriptor(*summary, detail, *previewCache);
            row.push_back(ui::HStack(ui::HStackLayout{.spacing = 4},
                                     {AppIconView{.app = summary->sourceApp, .size = 12, .remoteDevice = std::nullopt},
                                      metaLine(descriptor.subtitle(locale, lifts->platform().time->now()))})
                              .testTag("lift.context"));
        }
    }
    row.push_back(ui::Spacer(rowSpacing));
    if (lift.liftCase == PanelLift::Case::preview)
        row.push_back(shapeChips);
    // The button's action holds its own reference to the controller instead of this view, which
    // may be gone by the time it is pressed.
    const std::shared_ptr<LiftController> owner = lifts;
    const std::string close = PanelUIStrings::liftClose(locale);
    row.push_back(ui::Button([owner] { owner->perform(LiftErrand{LiftErrand::Action::close}); }, ui::Symbol("xmark", 14))
                      .buttonStyle(std::make_shared<TavloIconButtonStyle>(closeDiameter))
                      .help(close + " Esc")
                      .accessibilityLabel(close)
                      .testTag("lift.close"));
    return ui::HStack(ui::HStackLayout{.spacing = rowSpacing}, std::move(row));
}

} // namespace tavlo
