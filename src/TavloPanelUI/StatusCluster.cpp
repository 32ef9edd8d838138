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
#include "TavloPanelUI/Controller/PanelController.h"
#include "TavloPanelUI/Keys/PanelKeycaps.h"
#include "TavloPanelUI/Strings/PanelQueryAndStatusStrings.h"
#include "TavloPanelUI/PressAndHold.h"
#include "TavloPanelUI/Queue/QueueMenuItems.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TimeSource.h"

namespace tavlo {
namespace {

constexpr double pillPadding = 8;
constexpr double badgeHeight = 16;
constexpr double statusDotDiameter = 8;

// The pause menu on a held press: a timer on the panel's clock starts with the press and is
// cancelled by its end; once it fires, the menu opens under the pill as a click would open it, and
// the release that follows does not also toggle the pause.
struct HeldMenu {
    TaskHandle timer;
    std::shared_ptr<bool> opened = std::make_shared<bool>(false);
    std::shared_ptr<ui::MenuOpener> menu = std::make_shared<ui::MenuOpener>();
};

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

} // namespace

Task<void> StatusCluster::openAfterHold(PanelTiming::Sleep sleep, std::shared_ptr<bool> opened, std::function<void()> open)
{
    const bool slept = co_await sleep(menuHoldDelay);
    if (!slept || co_await isCancelled())
        co_return;
    *opened = true;
    open();
}

ui::View StatusCluster::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    AppModel& app = *controller->app;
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
    const std::weak_ptr<PanelController> weak = controller;
    const StatusCluster cluster = *this;
    const auto pauseItems = [cluster, locale] { return cluster.pauseMenu(locale); };

    std::vector<ui::View> controls;
    if (const std::optional<StatusWord> word = statusWord(locale)) {
        const ui::View label =
            ui::HStack(
                ui::HStackLayout{.spacing = spacing},
                {ui::View(TavloDot{word->isProblem ? TavloColor::statusProblemInk() : TavloColor::statusPausedInk(),
                                   TavloColor::ringContrastLine(), statusDotDiameter}),
                 ui::Text(word->text).modifier(tavloFont(TavloFont::control)).foregroundStyle(TavloColor::textSecondary()).lineLimit(1)})
                .padding(ui::EdgeInsets{.leading = pillPadding, .trailing = pillPadding})
                .frame(ui::FixedFrame{.height = controlHeight});
        controls.push_back(ui::MenuButton(pauseItems, label)
                               .buttonStyle(pillStyle())
                               .disabled(!statusWordEnabled())
                               .fixedSize()
                               .accessibilityLabel(word->text)
                               .testTag("status.word"));
    }

    const bool paused = app.capture->isPaused();
    const std::optional<std::string> left = timeLeft(controller->platform().time->now());
    std::vector<ui::View> pauseLabel{symbol(paused ? TavloSymbol::resume : TavloSymbol::pause, TavloColor::glyphSecondary())};
    if (left)
        pauseLabel.push_back(ui::Text(*left).modifier(tavloFont(TavloFont::meta)).foregroundStyle(TavloColor::textSecondary()));
    const std::string pauseName = paused ? PanelUIStrings::statusResume(locale) : PanelUIStrings::statusPause(locale);
    const auto held = context.state(std::make_shared<HeldMenu>()).get();
    const auto toggle = [weak, held] {
        if (std::exchange(*held->opened, false))
            return;
        if (const std::shared_ptr<PanelController> alive = weak.lock())
            spawnDetached(alive->platform().main, alive->app->capture->togglePause());
    };
    const auto pressBegan = [weak, held] {
        const std::shared_ptr<PanelController> alive = weak.lock();
        if (!alive)
            return;
        *held->opened = false;
        held->timer =
            spawn(alive->platform().main, openAfterHold(alive->timing.sleep, held->opened, [menu = held->menu] { menu->open(); }));
    };
    controls.push_back(
        ui::MenuButton(pauseItems,
                       ui::HStack(ui::HStackLayout{.spacing = spacing}, std::move(pauseLabel))
                           .padding(ui::EdgeInsets{.leading = paused ? pillPadding : 0, .trailing = paused ? pillPadding : 0})
                           .frame(ui::FrameLimits{.minWidth = controlHeight, .minHeight = controlHeight})
                           .contentShape(ui::Capsule()),
                       toggle, held->menu)
            .buttonStyle(pillStyle())
            .modifier(PressAndHold{.began = pressBegan, .ended = [held] { held->timer = TaskHandle(); }})
            .fixedSize()
            .help(PanelKeycaps::suffixed(pauseName, keycaps.command(PanelCommand::Case::togglePause)))
            .accessibilityLabel(pauseName)
            .testTag("status.pause"));

    std::vector<ui::View> queueLabel{symbol(TavloSymbol::queue, TavloColor::glyphSecondary())};
    if (const std::optional<std::int64_t> count = queueCount())
        queueLabel.push_back(ui::View(TavloSignalBadge{*count, badgeHeight}));
    const std::shared_ptr<QueueModel> queue = app.queue;
    controls.push_back(ui::MenuButton([queue, locale] { return QueueMenuItems{queue}.items(locale); },
                                      ui::HStack(ui::HStackLayout{.spacing = spacing}, std::move(queueLabel))
                                          .padding(ui::EdgeInsets{.leading = pillPadding, .trailing = pillPadding})
                                          .frame(ui::FrameLimits{.minHeight = controlHeight})
                                          .contentShape(ui::Capsule()))
                           .buttonStyle(pillStyle())
                           .fixedSize()
                           .modifier(ClipQueueDropTarget{controller})
                           .help(PanelUIStrings::statusQueue(locale))
                           .accessibilityLabel(queueAccessibilityLabel(locale))
                           .testTag("status.queue"));

    const bool keepsOpen = app.panel->keepOpen.get();
    const std::string keepOpenName = PanelUIStrings::statusKeepOpen(locale);
    ui::View pin = ui::Button(
                       [weak] {
                           if (const std::shared_ptr<PanelController> alive = weak.lock())
                               alive->perform(PanelCommand(PanelCommand::Case::keepOpen));
                       },
                       keepsOpen ? symbol(TavloSymbol::keepOpenOn, TavloColor::glyphPrimary())
                                 : symbol(TavloSymbol::keepOpen, TavloColor::glyphSecondary()))
                       .buttonStyle(roundStyle())
                       .help(PanelKeycaps::suffixed(keepOpenName, keycaps.command(PanelCommand::Case::keepOpen)))
                       .accessibilityLabel(keepOpenName)
                       .testTag("status.keepOpen");
    controls.push_back(keepsOpen ? pin.accessibilityAddTraits(ui::AccessibilityTraits::selected) : pin);

    const std::string moreName = PanelUIStrings::statusMore(locale);
    controls.push_back(ui::MenuButton([cluster, locale] { return cluster.moreMenu(locale); },
                                      symbol(TavloSymbol::more, TavloColor::glyphSecondary())
                                          .frame(ui::FixedFrame{.width = controlHeight, .height = controlHeight})
                                          .contentShape(ui::Circle()))
                           .buttonStyle(roundStyle())
                           .help(moreName)
                           .accessibilityLabel(moreName)
                           .testTag("status.more"));

    return ui::HStack(ui::HStackLayout{.spacing = spacing}, std::move(controls))
        .accessibilityElement(ui::AccessibilityChildBehavior::contain)
        .accessibilityLabel(PanelUIStrings::statusCluster(locale))
        .testTag("status.cluster");
}

} // namespace tavlo
