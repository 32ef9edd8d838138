/*
 * Draws the practice step: four tasks to try, sample clips and a field to try them with, checks
 * that show what has been done, and the closing choices. The body observes the models, and small
 * helpers turn their current values into text and views. The checks are only displayed here; their
 * flags live in the onboarding model and are set elsewhere, for instance by the practice field.
 * The two checkboxes write straight to the flow and the update model, and queue changes are handed
 * to the flow.
 */
#include "TavloOnboardingUI/PracticeStep.h"

#include "Platform/Text/LocalizedInteger.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/OnboardingModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/UpdateModel.h"
#include "TavloDesign/TavloAnimationModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloDomain/QueueState.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloOnboardingUI/OnboardingFlow.h"
#include "TavloOnboardingUI/OnboardingHeading.h"
#include "TavloOnboardingUI/OnboardingKeycaps.h"
#include "TavloOnboardingUI/PracticeField.h"
#include "TavloOnboardingUI/SampleClipsRow.h"
#include "TavloSettings/Preferences.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Accessibility/AccessibilityTraits.h"
#include "Platform/UI/Controls/CheckBox.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/Grid.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ViewThatFits.h"

#include <array>

namespace tavlo {

namespace {

using Practice = OnboardingModel::Practice;

// Pairs a label with the flag it reports, so that one loop can draw the checks without naming the
// flags one by one.
struct PracticeCheck {
    // A view into a string literal, which lives as long as the program; a temporary string would
    // leave it dangling.
    std::string_view labelKey;
    // A pointer to a member, not to a value: it is applied to whichever practice record is being
    // drawn.
    bool Practice::*flag;
};

// The order here is the order on screen. The grid in checks() picks its items by the positions 0
// to 3, so a change in the number of entries needs a matching change there.
constexpr std::array<PracticeCheck, 4> practiceChecks{{
    {"onboarding.practice.check.pasted", &Practice::pasted},
    {"onboarding.practice.check.shape", &Practice::changedShape},
    {"onboarding.practice.check.transform", &Practice::transformed},
    {"onboarding.practice.check.queue", &Practice::usedQueue},
}};

// The number is written with the locale's digits. The title does not wrap and takes at least 64
// points, so short titles leave the details aligned: a title 50 points wide puts its detail at 20
// + 12 + 64 + 12 = 108 points, while one of 80 points pushes its own detail to 124. The detail
// keeps its full height but not its ideal width, so it wraps instead of being cut.
ui::View taskRow(std::int64_t number, const std::string& title, const std::string& detail, const OnboardingCopy& copy)
{
    return ui::HStack({ui::VerticalAlignment::top, 12},
                      {
                          ui::Text(localizedInteger(number, copy.localizer.locale))
                              .modifier(tavloFont(TavloFont::counter))
                              .foregroundStyle(TavloColor::textPrimary())
                              .frame(ui::FixedFrame{20, 20})
                              .background(ui::Circle().fill(TavloColor::surfaceWellStrong())),
                          ui::Text(title)
                              .modifier(tavloFont(TavloFont::bodyEmphasis))
                              .foregroundStyle(TavloColor::textPrimary())
                              .fixedSize()
                              .frame(ui::FrameLimits{.minWidth = 64, .alignment = ui::Alignment::leading}),
                          ui::Text(detail)
                              .modifier(tavloFont(TavloFont::bodyReading))
                              .foregroundStyle(TavloColor::textSecondary())
                              .fixedSize(false, true),
                      })
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .testTag("onboarding.practice.task");
}

// The state shows in the symbol, the colours, the spoken value and the test tag, all taken from
// the same flag. The symbol is hidden from accessibility because the value already says whether
// the check is done. The label does not wrap, so its width depends on the language.
ui::View checkItem(bool done, const std::string& label, const OnboardingCopy& copy)
{
    return ui::HStack({ui::VerticalAlignment::center, 6},
                      {
                          ui::Symbol(done ? "checkmark.circle.fill" : "circle", 14)
                              .foregroundStyle(done ? TavloColor::statusCapturingInk() : TavloColor::textTertiary())
                              .accessibilityHidden(),
                          ui::Text(label)
                              .modifier(tavloFont(TavloFont::body))
                              .foregroundStyle(done ? TavloColor::textPrimary() : TavloColor::textSecondary())
                              .fixedSize(),
                      })
        .frame(ui::FixedFrame{std::nullopt, 28})
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .accessibilityValue(copy.text(done ? "onboarding.practice.check.done" : "onboarding.practice.check.notYet"))
        // Qt's bridge carries no value of a plain element to the accessibility bus: a done check is
        // also selected, which a screen reader announces.
        .accessibilityAddTraits(done ? ui::AccessibilityTraits::selected : ui::AccessibilityTraits())
        .modifier(tavloAnimation(TavloMotion::crossfade(), done))
        .testTag(done ? "onboarding.practice.check.done" : "onboarding.practice.check.open");
}

// Builds the same four items into two arrangements and lets the available width decide between
// them.
ui::View checks(const Practice& practice, const OnboardingCopy& copy)
{
    std::vector<ui::View> items;
    for (const PracticeCheck& check : practiceChecks)
        items.push_back(checkItem(practice.*check.flag, copy.text(check.labelKey), copy));
    // The labels keep their full width, so this row cannot shrink to fit; long translations make
    // it too wide, and the grid takes over. The items are copied here because the grid needs them
    // again.
    const ui::View row = ui::HStack({ui::VerticalAlignment::center, 20}, items).testTag("onboarding.practice.checks.row");
    // Reads across and then down: the first two checks above the last two, in the same order as in
    // the row.
    const ui::View grid = ui::Grid({.alignment = ui::Alignment::leading, .horizontalSpacing = 20, .verticalSpacing = 0},
                                   {ui::GridRow({items[0], items[1]}), ui::GridRow({items[2], items[3]})})
                              .testTag("onboarding.practice.checks.grid");
    // The first candidate that fits wins, so the single row must stand before the grid.
    return ui::ViewThatFits({row, grid});
}

// The update model tells of its setting through a callback of its own, not as an observable
// value: the checkbox asks the step to draw again after each of its own writes. Only offered
// while an update driver runs (see the call).
ui::View updatesCheckbox(const std::shared_ptr<UpdateModel>& update, const ui::State<int>& redraw, const OnboardingCopy& copy)
{
    return ui::VStack({ui::HorizontalAlignment::leading, 2},
                      {
                          ui::CheckBox({.title = copy.text("onboarding.practice.updates"),
                                        .isOn = {[update] { return update->automaticChecks(); },
                                                 [update, redraw](bool on) {
                                                     // The setting is written before the redraw is
                                                     // requested, so the next evaluation reads the new
                                                     // value back from the update model.
                                                     update->setAutomaticChecks(on);
                                                     // The number itself means nothing; it only has to
                                                     // differ from the last one. The first click takes it
                                                     // from 0 to 1.
                                                     redraw.set(redraw.get() + 1);
                                                 }}})
                              .modifier(tavloFont(TavloFont::body))
                              .foregroundStyle(TavloColor::textPrimary()),
                          ui::Text(copy.text("onboarding.practice.updates.detail"))
                              .modifier(tavloFont(TavloFont::meta))
                              .foregroundStyle(TavloColor::textSecondary())
                              .fixedSize(false, true)
                              .padding(ui::EdgeInsets{.leading = 22}),
                      })
        .testTag("onboarding.practice.updates");
}

// The keys' half names the key the panel reads for its sheet of every key, and is left out when
// no key shows the sheet.
ui::View menuBarHint(const std::optional<std::string>& allKeys, const OnboardingCopy& copy)
{
    // The glyph stands for the menu bar icon beside the sentence about it, and is hidden from
    // accessibility so that the combined element reads as text only.
    std::vector<ui::View> parts{
        ui::Text(copy.text("onboarding.practice.menuBar")),
        ui::Symbol(std::string(TavloSymbol::tavloGlyph), 18)
            .foregroundStyle(TavloColor::glyphPrimary())
            .frame(ui::FixedFrame{18, 18})
            .accessibilityHidden(),
    };
    if (allKeys)
        parts.push_back(ui::Text(copy.format("onboarding.practice.allKeys", {*allKeys})));
    return ui::HStack({ui::VerticalAlignment::center, 6}, std::move(parts))
        .modifier(tavloFont(TavloFont::body))
        .foregroundStyle(TavloColor::textSecondary())
        .accessibilityElement(ui::AccessibilityChildBehavior::combine)
        .testTag("onboarding.practice.menuBar");
}

} // namespace

// The ordinary text takes the shortcut in two places, the copy-only text in one. The number of
// arguments here has to agree with the places in each localized text.
std::string PracticeStep::findDetail(const OnboardingFlow& flow, const OnboardingCopy& copy)
{
    const std::string keys = joinedKeycaps(flow.panelShortcut());
    // Copy-only mode is read at each evaluation, so the wording follows the mode in force and not
    // the one at the time the step opened.
    if (!flow.app->copyOnly->inEffect.get())
        return copy.format("onboarding.practice.find.detail", {keys, keys});
    return copy.format("onboarding.practice.find.detail.copyOnly", {keys});
}

// Names the keys bound to changing a clip's shape, or uses a text without keys when the command
// has no binding.
std::string PracticeStep::shapeDetail(const OnboardingFlow& flow, const OnboardingCopy& copy)
{
    // The bindings are copied into a local that lives until the return, because the iterator below
    // points into it. Searching a temporary would leave the iterator dangling.
    const CommandBindings bindings = flow.app->preferences->commandBindings.get();
    const auto cycleShape = bindings.find(CommandID::cycleShape);
    if (cycleShape == bindings.end())
        return copy.text("onboarding.practice.shape.detail.unbound");
    return copy.format("onboarding.practice.shape.detail", {joinedKeycaps(cycleShape->second)});
}

// The key is fixed here and not looked up, so this row needs neither the flow nor an unbound text,
// and a change to the user's bindings does not alter it.
std::string PracticeStep::transformDetail(const OnboardingCopy& copy)
{
    static constexpr std::uint32_t keyT = 17;
    return copy.format("onboarding.practice.transform.detail", {joinedKeycaps(KeyCombo{keyT, KeyCombo::Modifiers::command})});
}

// Works like shapeDetail, but searches the global hotkeys, which are a separate map from the
// command bindings used there.
std::string PracticeStep::collectDetail(const OnboardingFlow& flow, const OnboardingCopy& copy)
{
    const HotkeyBindings bindings = flow.app->preferences->globalHotkeys.get();
    const auto collect = bindings.find(HotkeyAction(HotkeyAction::Case::toggleQueueCollect));
    // Without this check, a missing hotkey would mean reading through the end iterator.
    if (collect == bindings.end())
        return copy.text("onboarding.practice.collect.detail.unbound");
    return copy.format("onboarding.practice.collect.detail", {joinedKeycaps(collect->second)});
}

// Registers what the step depends on, builds the fixed parts, then appends the parts that depend
// on the update model and the context. The order of the list is the order on screen.
ui::View PracticeStep::body(ui::Context& context) const
{
    OnboardingModel& onboarding = *flow->app->onboarding;
    // The practice flags are observed so that a check fills in as soon as its flag is set, for
    // example right after a paste into the field.
    context.observe(onboarding.practice);
    context.observe(flow->app->permissions->status);
    // The detail helpers read this mode and the two sets of bindings with a plain get and have no
    // context to observe them with. Observing them here keeps the task texts current; without it,
    // a rebound key would still be shown with its old keycaps.
    context.observe(flow->app->copyOnly->inEffect);
    context.observe(flow->app->preferences->globalHotkeys);
    context.observe(flow->app->preferences->commandBindings);
    // The box below writes this value, and observing it is what draws the box again after a click.
    // It therefore needs no redraw counter.
    context.observe(flow->openAtLogin);
    // Observed so that a queue change evaluates the body again; the change handler at the end then
    // compares the states and passes the new one to the flow.
    context.observe(flow->app->queue->state);
    const OnboardingCopy copy = onboardingCopy(context);

    // The tasks are numbered by hand, so moving or adding a row means renumbering the others.
    const ui::View tasks = ui::VStack({ui::HorizontalAlignment::leading, 12},
                                      {
                                          taskRow(1, copy.text("onboarding.practice.find"), findDetail(*flow, copy), copy),
                                          taskRow(2, copy.text("onboarding.practice.shape"), shapeDetail(*flow, copy), copy),
                                          taskRow(3, copy.text("onboarding.practice.transform"), transformDetail(copy), copy),
                                          taskRow(4, copy.text("onboarding.practice.collect"), collectDetail(*flow, copy), copy),
                                      });
    // The heading gets an empty list of paragraphs, since the tasks do the explaining. The update
    // box and the menu bar hint are appended later, so the box for opening at login comes before
    // both.
    std::vector<ui::View> parts{
        OnboardingHeading{copy.text("onboarding.practice.title"), {}, ui::HorizontalAlignment::leading},
        tasks,
        SampleClipsRow{},
        PracticeField{flow->app->onboarding, copy.text("onboarding.practice.field.prompt")},
        checks(onboarding.practice.get(), copy),
        ui::CheckBox({.title = copy.text("onboarding.practice.openAtLogin"),
                      .isOn = {[flow = flow] { return flow->openAtLogin.get(); }, [flow = flow](bool on) { flow->openAtLogin.set(on); }}})
            .modifier(tavloFont(TavloFont::body))
            .foregroundStyle(TavloColor::textPrimary())
            .testTag("onboarding.practice.openAtLogin"),
    };
    // Where the package manager updates Tavlo no update component runs, and a box about automatic
    // checks would promise network traffic Tavlo never makes.
    if (flow->app->update && flow->app->update->isAvailable()) {
        // Observed only inside this branch, because the update model may be null; the condition
        // tests the pointer before it asks whether updates are available.
        context.observe(flow->app->update->state);
        // The state created here is the redraw counter, starting at 0. The checkbox's closures
        // keep a copy of its handle.
        parts.push_back(updatesCheckbox(flow->app->update, context.state(0), copy));
    }
    // The callback is optional and may itself return nothing. Either way there is no key to name,
    // and the hint shows only its first half.
    const std::optional<std::string> allKeys = flow->context.allKeysKeycap ? flow->context.allKeysKeycap() : std::nullopt;
    // Added after the optional update box, so the hint closes the column whether or not that box
    // is there.
    parts.push_back(menuBarHint(allKeys, copy));
    // Four tasks with wrapped details, the samples, the field, the checks and two choices are more
    // than the window's 600 points hold in some languages and text sizes: the step scrolls, and
    // its text and field end before the indicator.
    return ui::ScrollView(ui::ScrollAxes::vertical,
                          ui::VStack({ui::HorizontalAlignment::leading, 16}, std::move(parts))
                              .testTag("onboarding.practice.column")
                              .padding(ui::EdgeInsets{.bottom = 8, .trailing = ui::scrollIndicatorRoom}))
        .onChange(flow->app->queue->state.get(), [flow = flow](const QueueState&, const QueueState& now) { flow->noteQueueState(now); });
}

} // namespace tavlo
