/*
 * Builds the buttons under an open Lift and the short status beside them. The body observes what
 * they depend on, asks for the list that suits the Lift's kind, and lays that same list out in
 * three ways for the available width. Pressing a button sends a LiftErrand straight to
 * LiftController::perform, so the footer changes no state itself. Key hints come from the key
 * tables or the panel's keycaps each time the list is made, which keeps them in step with the keys
 * that act.
 */
#include "TavloPanelUI/Lifts/LiftFooter.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Controls/ButtonStyle.h"
#include "Platform/UI/Controls/ControlSize.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Layout/Spacer.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ViewThatFits.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloProminentButtonTintModifier.h"
#include "TavloPanelUI/Lifts/LiftController.h"
#include "TavloPanelUI/Lifts/LiftErrand.h"
#include "TavloPanelUI/Lifts/LiftKeys.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

#include <algorithm>

namespace tavlo {
namespace {

using Command = PanelCommand::Case;

// The returned action shares ownership of the controller, so it needs no check that the controller
// is still there when the button is pressed.
std::function<void()> sending(const std::shared_ptr<LiftController>& lifts, LiftErrand errand)
{
    return [lifts, errand = std::move(errand)] { lifts->perform(errand); };
}

// Gives nothing both for a clip that is not among the results and for one without a source app;
// the Info Lift then leaves out its filter button.
std::optional<AppIdentity> sourceAppOf(const LiftController& lifts, const ClipID& clip)
{
    return lifts.reads().results().read([&](const auto& results) -> std::optional<AppIdentity> {
        const auto found = std::ranges::find(results, clip, &ClipSummary::id);
        return found == results.end() ? std::nullopt : found->sourceApp;
    });
}

// Only the Transform and Edit Lifts have a status; the others get an empty view, which still takes
// the leading place in the row.
ui::View status(const LiftController& lifts, const PanelLift& lift, const Locale& locale)
{
    const auto meta = [](std::string text, const TavloColorToken& colour) {
        return ui::Text(std::move(text)).modifier(tavloFont(TavloFont::meta)).foregroundStyle(colour).lineLimit(1).testTag("lift.status");
    };
    if (lift.liftCase == PanelLift::Case::transform) {
        const auto count = static_cast<std::int64_t>(std::get<std::vector<ClipID>>(lift.payload).size());
        // The position is always 1 because the preview is made for the first clip alone: three
        // clips read as the first of three, and a single clip needs no paging.
        return count > 1 ? meta(PanelUIStrings::liftPaging(1, count, locale), TavloColor::textSecondary()) : ui::View();
    }
    // The question shows once the close key has met unsaved edits and handleEditKey has set the
    // prompt.
    if (lift.liftCase == PanelLift::Case::edit)
        return lifts.read<EditLiftState>([](const EditLiftState& state) { return state.showsDiscardPrompt; })
            ? meta(PanelUIStrings::liftDiscardQuestion(locale), TavloColor::textPrimary())
            : meta(PanelUIStrings::liftEditing(locale), TavloColor::textSecondary());
    return ui::View();
}

// The hint can be left out even when the button has one, which is how the narrower layouts save
// room.
ui::View buttonView(const LiftFooter::Button& button, bool showsHint)
{
    std::vector<ui::View> label{ui::Text(button.title)};
    if (button.hint && showsHint) {
        ui::View hint = ui::Text(*button.hint).modifier(tavloFont(TavloFont::meta));
        // On a prominent button the hint keeps the button's own text colour; the secondary colour
        // is for the plain ones.
        label.push_back(button.isProminent ? hint : hint.foregroundStyle(TavloColor::textSecondary()));
    }
    ui::View view = ui::Button(button.action, ui::HStack(ui::HStackLayout{.spacing = 4}, std::move(label)));
    view = button.isProminent ? view.buttonStyle(ui::borderedProminentButtonStyle()).modifier(tavloProminentButtonTint())
                              : view.buttonStyle(ui::borderedButtonStyle());
    // Accessibility gets the title alone, without the key hint. The test tag is built from the
    // title too, so it changes with the locale.
    return view.disabled(!button.isEnabled).fixedSize().accessibilityLabel(button.title).testTag("lift.button." + button.title);
}

} // namespace

// Turns a bundle identifier into the query that filters by its last piece: "com.example.Notes"
// gives "app:Notes". An identifier that is empty or only dots has no such piece and is used whole.
std::string LiftFooter::appFilter(std::string_view bundleID)
{
    std::string_view last = bundleID;
    std::size_t end = bundleID.size();
    // The last piece that is not empty: "a.b." names b.
    while (end > 0 && bundleID[end - 1] == '.')
        --end;
    if (end > 0) {
        // The search starts before the trailing dots. For "a.b." the end is 3, the dot is found at
        // 1, and one character from 2 gives "b"; with no dot at all the piece starts at 0.
        const std::size_t dot = bundleID.rfind('.', end - 1);
        last = bundleID.substr(dot == std::string_view::npos ? 0 : dot + 1, end - (dot == std::string_view::npos ? 0 : dot + 1));
    }
    return "app:" + std::string(last);
}

// Each entry reads title, key hint, whether it is prominent, whether it is enabled, and the
// action. The order matters beyond looks: when the row breaks in two, the last two entries are
// taken as those that finish the Lift, so a new button that continues it belongs before them.
std::vector<LiftFooter::Button> LiftFooter::buttons(const std::shared_ptr<LiftController>& lifts, const PanelLift& lift,
                                                    const Locale& locale)
{
    using namespace PanelUIStrings;
    const PanelKeycaps keycaps = PanelKeycaps::of(lifts->reads().keycapInputs());
    using Action = LiftErrand::Action;
    const auto send = [&](Action action) { return sending(lifts, LiftErrand{action}); };
    const auto performing = [&](Command command) { return sending(lifts, LiftErrand{.action = Action::panelCommand, .command = command}); };
    // Generic because each Lift's table has its own type of action.
    const auto key = [&](const auto& table, auto action) -> std::optional<std::string> { return LiftKeys::keycap(table, action, keycaps); };
    switch (lift.liftCase) {
    case PanelLift::Case::preview:
        // These are the panel's own commands, so their hints come from the panel's keycaps and not
        // from a Lift table.
        return {{liftEdit(locale), keycaps.command(Command::edit), false, true, performing(Command::edit)},
                {liftPin(locale), keycaps.command(Command::pin), false, true, performing(Command::pin)},
                {liftPinboard(locale), keycaps.command(Command::addToPinboard), false, true, performing(Command::addToPinboard)},
                {liftInfo(locale), keycaps.command(Command::info), false, true, performing(Command::info)},
                {"⋯", keycaps.command(Command::actions), false, true, performing(Command::actions)},
                {liftPaste(locale), keycaps.command(Command::paste), true, true, performing(Command::paste)}};
    case PanelLift::Case::transform: {
        using Key = LiftKeys::Transform;
        const auto& table = LiftKeys::transform();
        // Saving needs a finished difference, as saveTransformResult builds its text from it;
        // Paste does not wait for one.
        const bool hasResult = lifts->read<TransformLiftState>([](const TransformLiftState& state) { return state.diff.has_value(); });
        return {{actionTransform(locale), key(table, Key::addTransform), false, true, send(Action::addTransform)},
                {liftSaveAsNewClip(locale), key(table, Key::saveAsNewClip), false, hasResult, send(Action::saveTransformResult)},
                {liftPaste(locale), key(table, Key::paste), true, true, send(Action::applyTransform)}};
    }
    case PanelLift::Case::merge: {
        using Key = LiftKeys::Merge;
        const auto& table = LiftKeys::merge();
        // Reverse has no key in the Merge table, so it shows no hint.
        return {{liftReverse(locale), std::nullopt, false, true, send(Action::reverseMerge)},
                {liftQueueInstead(locale), key(table, Key::enqueue), false, true, send(Action::enqueueMerge)},
                {liftSaveAsClip(locale), key(table, Key::save), false, true, send(Action::saveMerge)},
                {liftCopy(locale), key(table, Key::copy), false, true, send(Action::copyMerge)},
                {liftPaste(locale), key(table, Key::paste), true, true, send(Action::pasteMerge)}};
    }
    case PanelLift::Case::split: {
        using Key = LiftKeys::Split;
        const auto& table = LiftKeys::split();
        return {{liftSaveAsClips(locale), key(table, Key::saveAsClips), false, true, send(Action::saveSplitAsClips)},
                {liftLoadQueue(locale), key(table, Key::loadQueue), true, true, send(Action::loadSplitIntoQueue)}};
    }
    case PanelLift::Case::edit: {
        using Key = LiftKeys::Edit;
        const auto& table = LiftKeys::edit();
        // While the discard question shows, the close key closes the Lift without asking again, so
        // Discard carries that key's hint, and Save becomes the prominent choice.
        if (lifts->read<EditLiftState>([](const EditLiftState& state) { return state.showsDiscardPrompt; }))
            return {{liftDiscard(locale), key(table, Key::close), false, true, send(Action::close)},
                    {liftSave(locale), key(table, Key::save), true, true, send(Action::saveEdit)}};
        return {{liftDone(locale), key(table, Key::close), false, true, send(Action::peel)},
                {liftSave(locale), key(table, Key::save), false, true, send(Action::saveEdit)},
                {liftSaveAndPaste(locale), key(table, Key::saveAndPaste), true, true, send(Action::saveEditAndPaste)}};
    }
    case PanelLift::Case::info: {
        std::vector<Button> buttons;
        // An Info Lift's payload must be a single clip; std::get throws on any other.
        if (const std::optional<AppIdentity> app = sourceAppOf(*lifts, std::get<ClipID>(lift.payload))) {
            buttons.push_back({infoClipsFromApp(app->displayName, locale), std::nullopt, false, true,
                               sending(lifts, LiftErrand{Action::finishInfoFilteringBy, 0, appFilter(app->bundleID)})});
        }
        buttons.push_back({liftDone(locale), key(LiftKeys::info(), LiftKeys::Info::done), true, true, send(Action::finishInfo)});
        return buttons;
    }
    // The Fill In Lift gets no footer buttons.
    case PanelLift::Case::fillIn:
        break;
    }
    return {};
}

ui::View LiftFooter::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    // The state decides the status, the edit prompt and whether saving is enabled; the results
    // decide the source app's button. Without these the footer would keep showing an old list.
    context.observe(lifts->state);
    context.observe(lifts->reads().results());
    PanelKeycaps::observing(context, lifts->reads().keycapInputs());
    const std::vector<Button> shown = buttons(lifts, lift, locale);
    // The buttons from `first` on, after the status when it leads.
    const auto row = [&](bool showsHints, std::size_t first, bool leadsWithStatus) {
        std::vector<ui::View> views;
        if (leadsWithStatus)
            views = {status(*lifts, lift, locale), ui::Spacer(8)};
        for (std::size_t index = first; index < shown.size(); ++index)
            views.push_back(buttonView(shown[index], showsHints));
        return ui::HStack(ui::HStackLayout{.spacing = 8}, std::move(views));
    };
    // Buttons that continue the Lift go on a row of their own above the two that finish it.
    const auto twoRows = [&] {
        // Five Merge buttons split into three above and two below, and Preview's six into four and
        // two. With one or two buttons nothing goes above, and the lower row holds them all.
        const std::size_t finishing = shown.size() > 2 ? shown.size() - 2 : 0;
        std::vector<ui::View> continuing;
        for (std::size_t index = 0; index < finishing; ++index)
            continuing.push_back(buttonView(shown[index], false));
        // The status leads the lower row only, so it appears once.
        return ui::VStack(ui::VStackLayout{.alignment = ui::HorizontalAlignment::trailing, .spacing = 8},
                          {ui::HStack(ui::HStackLayout{.spacing = 8}, std::move(continuing)), row(false, finishing, true)});
    };
    // In the palette's preview pane the Lift may be narrower than its buttons with their keys: the
    // keys go first, so that every button stays in reach; where the words are longer (Turkish), the
    // row breaks in two.
    return ui::ViewThatFits({row(true, 0, true), row(false, 0, true), twoRows()}).controlSize(ui::ControlSize::regular);
}

} // namespace tavlo
