/*
 * Lays out the row of status controls and connects them to the models. StatusCluster::body
 * registers the values the row depends on, turns them into plain strings and flags, and passes
 * these to small builder functions that keep nothing themselves. What lasts from one evaluation to
 * the next is the HeldMenu, shared by the pause pill's three callbacks and the hold timer. A press
 * starts the timer, the timer marks the menu as opened and opens it, the release drops the timer,
 * and the click callback consumes the mark.
 */
#include "TavloPanelUI/StatusCluster.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Text/Text.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloDesign/TavloCapsuleButtonStyle.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloDot.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloIconButtonStyle.h"
#include "TavloDesign/TavloSignalBadge.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Drag/ClipQueueDropTarget.h"
#include "TavloPanelUI/Clips/ClockRedraw.h"
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/Strings/PanelQueryAndStatusStrings.h"
#include "TavloPanelUI/PressAndHold.h"
#include "TavloPanelUI/Queue/QueueMenuItems.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TimeSource.h"

namespace tavlo {
namespace {

// With 8 on both sides, a pill is 16 wider than its content.
constexpr double pillPadding = 8;
constexpr double badgeHeight = 16;
constexpr double statusDotDiameter = 8;

// The pause menu on a held press: a timer on the panel's clock starts with the press and is
// cancelled by its end; once it fires, the menu opens under the pill as a click would open it, and
// the release that follows does not also toggle the pause.
struct HeldMenu {
    // Assigning an empty handle is how a release cancels the wait.
    TaskHandle timer;
    // Shared with the timer's coroutine, so the flag stays valid for as long as either side needs
    // it.
    std::shared_ptr<bool> opened = std::make_shared<bool>(false);
    // The same opener goes to the pill's MenuButton and to the timer, which is what ties the timer
    // to that pill's menu.
    std::shared_ptr<ui::MenuOpener> menu = std::make_shared<ui::MenuOpener>();
};

// The name is copied into a string, so the view doesn't depend on the caller's buffer.
ui::View symbol(std::string_view name, const TavloColorToken& colour)
{
    return ui::Symbol(std::string(name), StatusCluster::symbolSize).foregroundStyle(colour);
}

std::shared_ptr<const ui::ButtonStyle> pillStyle()
{
    return std::make_shared<TavloCapsuleButtonStyle>(StatusCluster::controlHeight);
}

std::shared_ptr<const ui::ButtonStyle> roundStyle()
{
    return std::make_shared<TavloIconButtonStyle>(StatusCluster::controlHeight);
}

// The word of a paused or failing capture; it opens the pause menu.
ui::View statusWordButton(const StatusCluster::StatusWord& word, bool enabled, std::function<std::vector<ui::MenuItem>()> pauseItems)
{
    // A problem differs from a pause just in the dot's ink; the text looks the same in both cases
    // and also serves as the accessibility label.
    const ui::View label =
        ui::HStack(ui::HStackLayout{.spacing = StatusCluster::spacing},
                   {ui::View(TavloDot{word.isProblem ? TavloColor::statusProblemInk() : TavloColor::statusPausedInk(),
                                      TavloColor::ringContrastLine(), statusDotDiameter}),
                    ui::Text(word.text).modifier(tavloFont(TavloFont::control)).foregroundStyle(TavloColor::textSecondary()).lineLimit(1)})
            .padding(ui::EdgeInsets{.leading = pillPadding, .trailing = pillPadding})
            .frame(ui::FixedFrame{.height = StatusCluster::controlHeight});
    // Unlike the pause pill, this button is given no click action of its own, so a click opens the
    // menu.
    return ui::MenuButton(std::move(pauseItems), label)
        .buttonStyle(pillStyle())
        .disabled(!enabled)
        .fixedSize()
        .accessibilityLabel(word.text)
        .testTag("status.word");
}

// What the pause pill does: a click toggles the pause, a held press opens the pause menu.
struct PausePress {
    // Also runs for the click that ends a long hold, so it has to tell the two apart.
    std::function<void()> toggle;
    // Runs when the press starts, before it is known whether it will be a click or a hold.
    std::function<void()> began;
    // Runs when the press ends, whether or not the menu has opened.
    std::function<void()> ended;
};

// The pause pill with the time a timed pause has left.
ui::View pauseButton(bool paused, const std::optional<std::string>& left, const std::string& help, const std::string& name,
                     std::function<std::vector<ui::MenuItem>()> pauseItems, const HeldMenu& held, PausePress press)
{
    // The glyph shows what a click will do, not the current state: the resume symbol while paused.
    std::vector<ui::View> label{symbol(paused ? TavloSymbol::resume : TavloSymbol::pause, TavloColor::glyphSecondary())};
    // Empty for a pause without an end, which leaves the glyph alone on the pill.
    if (left)
        label.push_back(ui::Text(*left).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()));
    // While capture runs the label has no padding, and the minimum of 28 by 28 gives a round pill
    // around the glyph. While paused, 8 on each side makes room for the time. The content shape
    // makes the whole capsule react, not just the glyph and text.
    return ui::MenuButton(std::move(pauseItems),
                          ui::HStack(ui::HStackLayout{.spacing = StatusCluster::spacing}, std::move(label))
                              .padding(ui::EdgeInsets{.leading = paused ? pillPadding : 0, .trailing = paused ? pillPadding : 0})
                              .frame(ui::FrameLimits{.minWidth = StatusCluster::controlHeight, .minHeight = StatusCluster::controlHeight})
                              .contentShape(ui::Capsule()),
                          std::move(press.toggle), held.menu)
        .buttonStyle(pillStyle())
        .modifier(PressAndHold{.began = std::move(press.began), .ended = std::move(press.ended)})
        .fixedSize()
        .help(help)
        .accessibilityLabel(name)
        .testTag("status.pause");
}

// The queue pill with its count; clips dropped on it join the queue.
ui::View queueButton(const std::shared_ptr<PanelController>& controller, std::optional<std::int64_t> count, const Locale& locale,
                     std::string accessibilityLabel)
{
    std::vector<ui::View> label{symbol(TavloSymbol::queue, TavloColor::glyphSecondary())};
    // Tests whether there is a count, not its value, so a queue holding 0 clips still shows a
    // badge.
    if (count)
        label.push_back(ui::View(TavloSignalBadge{*count, badgeHeight}));
    // The items are built by a function that may run after this one has returned, so it holds the
    // queue model and its own copy of the locale instead of the reference passed in.
    return ui::MenuButton([queue = controller->app->queue, locale] { return QueueMenuItems{queue}.items(locale); },
                          ui::HStack(ui::HStackLayout{.spacing = StatusCluster::spacing}, std::move(label))
                              .padding(ui::EdgeInsets{.leading = pillPadding, .trailing = pillPadding})
                              .frame(ui::FrameLimits{.minHeight = StatusCluster::controlHeight})
                              .contentShape(ui::Capsule()))
        .buttonStyle(pillStyle())
        .fixedSize()
        .modifier(ClipQueueDropTarget{controller})
        .help(PanelUIStrings::statusQueue(locale))
        .accessibilityLabel(std::move(accessibilityLabel))
        .testTag("status.queue");
}

ui::View keepOpenButton(const std::weak_ptr<PanelController>& weak, bool keepsOpen, const std::string& help, const std::string& name)
{
    // Goes through the controller's command, the one whose keycap the tooltip shows, rather than
    // setting the model here.
    const ui::View pin = ui::Button(
                             [weak] {
                                 if (const std::shared_ptr<PanelController> alive = weak.lock())
                                     alive->perform(PanelCommand(PanelCommand::Case::keepOpen));
                             },
                             keepsOpen ? symbol(TavloSymbol::keepOpenOn, TavloColor::glyphPrimary())
                                       : symbol(TavloSymbol::keepOpen, TavloColor::glyphSecondary()))
                             .buttonStyle(roundStyle())
                             .help(help)
                             .accessibilityLabel(name)
                             .testTag("status.keepOpen");
    // The name stays the same in both states, so this trait is what tells assistive technology
    // that the pin is on.
    return keepsOpen ? pin.accessibilityAddTraits(ui::AccessibilityTraits::selected) : pin;
}

ui::View moreButton(std::function<std::vector<ui::MenuItem>()> items, const std::string& name)
{
    // The frame fixes the size at 28 by 28 and the circle makes that whole area clickable,
    // although the glyph is half as large. No keycap is added here, so one string serves as
    // tooltip and label.
    return ui::MenuButton(std::move(items),
                          symbol(TavloSymbol::more, TavloColor::glyphSecondary())
                              .frame(ui::FixedFrame{.width = StatusCluster::controlHeight, .height = StatusCluster::controlHeight})
                              .contentShape(ui::Circle()))
        .buttonStyle(roundStyle())
        .help(name)
        .accessibilityLabel(name)
        .testTag("status.more");
}

} // namespace

// The parameters are taken by value because a coroutine keeps them in its frame; references could
// dangle once the press callback has returned.
Task<void> StatusCluster::openAfterHold(PanelTiming::Sleep sleep, std::shared_ptr<bool> opened, std::function<void()> open)
{
    // A false result counts as an interrupted wait. Cancellation is checked again after waking, so
    // a release that lands just as the delay runs out still keeps the menu closed.
    const bool slept = co_await sleep(menuHoldDelay);
    if (!slept || co_await isCancelled())
        co_return;
    *opened = true;
    // The flag is set before this call, so a release handled while the menu is opening is already
    // recognised as the end of a hold.
    open();
}

ui::View StatusCluster::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    AppModel& app = *controller->app;
    // These registrations cover what the menus show as well as the pills: density, edge, palette
    // size and preview pane appear just in the More menu. A new model value read by the row or its
    // menus needs its own line here.
    context.observe(app.capture->state);
    context.observe(app.appLock->isLocked);
    context.observe(app.queue->state);
    context.observe(app.queue->isStepMode);
    context.observe(app.panel->keepOpen);
    const PanelKeycaps keycaps = PanelKeycaps::observing(context, app);
    context.observe(app.panel->layoutInEffect);
    context.observe(app.panel->pasteTarget);
    context.observe(controller->shellActions);
    context.observe(app.preferences->shelfDensity);
    context.observe(app.preferences->shelfEdge);
    context.observe(app.preferences->paletteSize);
    context.observe(app.preferences->palettePreviewPane);
    // The press and pin callbacks use this weak reference and do nothing once the controller is
    // gone.
    const std::weak_ptr<PanelController> weak = controller;
    // The menu functions run after body has returned, so they work on a copy of this struct, which
    // shares ownership of the controller, and not on `this`.
    const StatusCluster cluster = *this;
    // Passed as a function rather than a finished list, so the items reflect the models at the
    // time it is called.
    const auto pauseItems = [cluster, locale] { return cluster.pauseMenu(locale); };

    std::vector<ui::View> controls;
    if (const std::optional<StatusWord> word = statusWord(locale))
        controls.push_back(statusWordButton(*word, statusWordEnabled(), pauseItems));

    const bool paused = app.capture->isPaused();
    const std::string pauseName = paused ? PanelUIStrings::statusResume(locale) : PanelUIStrings::statusPause(locale);
    // Kept in view state because the row can be evaluated again in the middle of a press, for
    // example by the countdown. A fresh HeldMenu at that point would lose the running timer and
    // the opened flag.
    const auto held = context.state(std::make_shared<HeldMenu>()).get();
    PausePress press{.toggle =
                         [weak, held] {
                             // Reads and clears the flag in one step. After a hold of 0.7 s the
                             // timer has set it at 0.5 s, so this release returns here and the
                             // next click toggles as usual.
                             if (std::exchange(*held->opened, false))
                                 return;
                             // A click callback cannot await, so the toggle runs as a detached
                             // task on the main executor.
                             if (const std::shared_ptr<PanelController> alive = weak.lock())
                                 spawnDetached(alive->platform().main, alive->app->capture->togglePause());
                         },
                     .began =
                         [weak, held] {
                             const std::shared_ptr<PanelController> alive = weak.lock();
                             if (!alive)
                                 return;
                             *held->opened = false;
                             // The flag is cleared first, so a mark left by an earlier hold cannot
                             // swallow this press's click. The closure captures just the opener,
                             // not the HeldMenu, which would otherwise own a timer that owns it in
                             // turn.
                             held->timer = spawn(alive->platform().main,
                                                 openAfterHold(alive->timing.sleep, held->opened, [menu = held->menu] { menu->open(); }));
                         },
                     .ended = [held] { held->timer = TaskHandle(); }};
    // One reading of the clock serves both the time on the pill and the delay until the next
    // redraw, so the two agree.
    const Timestamp now = controller->platform().time->now();
    // The tooltip carries the keycap while the accessibility name is passed without it. The press
    // is moved in last, as its closures are not needed here again.
    controls.push_back(pauseButton(paused, timeLeft(now),
                                   PanelKeycaps::suffixed(pauseName, keycaps.command(PanelCommand::Case::togglePause)), pauseName,
                                   pauseItems, *held, std::move(press)));
    controls.push_back(queueButton(controller, queueCount(), locale, queueAccessibilityLabel(locale)));
    const std::string keepOpenName = PanelUIStrings::statusKeepOpen(locale);
    controls.push_back(keepOpenButton(weak, app.panel->keepOpen.get(),
                                      PanelKeycaps::suffixed(keepOpenName, keycaps.command(PanelCommand::Case::keepOpen)), keepOpenName));
    controls.push_back(moreButton([cluster, locale] { return cluster.moreMenu(locale); }, PanelUIStrings::statusMore(locale)));

    // A timed pause counts down on the pill each second.
    return redrawnAfter(context,
                        ui::HStack(ui::HStackLayout{.spacing = spacing}, std::move(controls))
                            .accessibilityElement(ui::AccessibilityChildBehavior::contain)
                            .accessibilityLabel(PanelUIStrings::statusCluster(locale))
                            .testTag("status.cluster"),
                        untilCountdownChanges(app.capture->pauseRemaining(now)), controller->platform().clock, controller->platform().main);
}

} // namespace tavlo
