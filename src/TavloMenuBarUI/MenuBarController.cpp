/*
 * Drives the tray item from the application's models. Observed changes funnel into one scheduled
 * refresh, which reads everything afresh, redraws the picture if its state changed, applies the
 * visibility preference and then asks the tick detector whether to pulse. Clicks take a separate
 * path: they act on capture directly or rebuild the menu, whose choices go to the command
 * performer. The picture depends on two shared values, the icon state and the current frame, and
 * showFrame is where both are drawn. Callbacks and tasks hold the controller weakly and lock it
 * only while they work, so neither keeps it alive.
 */
#include "TavloMenuBarUI/MenuBarController.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/MainExecutor.h"
#include "Platform/Text/ISO8601Writer.h"
#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/CaptureStatusModel.h"
#include "TavloAppCore/CopyOnly.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAppCore/PermissionsModel.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloAppCore/UpdateModel.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloColorToken.h"
#include "TavloMenuBarUI/MenuBarCommandPerformer.h"
#include "TavloMenuBarUI/MenuBarGlyphPainter.h"
#include "TavloMenuBarUI/MenuBarItemImages.h"
#include "TavloMenuBarUI/MenuBarMenu.h"
#include "TavloMenuBarUI/MenuBarMenuContent.h"
#include "TavloPreviews/ClipPreviewCache.h"
#include "TavloSettings/Preferences.h"

#include <QIcon>

#include <algorithm>
#include <array>
#include <cmath>
#include <set>

namespace tavlo {

namespace {

// The sizes trays ask for, in device-independent pixels.
constexpr std::array<int, 5> iconSizes{16, 22, 24, 32, 48};
// In seconds, so about thirty frames a second.
constexpr double pulseFrameInterval = 1.0 / 30.0;

QColor qColor(const ui::Color& color)
{
    return QColor::fromRgbF(static_cast<float>(color.red), static_cast<float>(color.green), static_cast<float>(color.blue),
                            static_cast<float>(color.alpha));
}

QImage imageOf(const RGBABitmap& bitmap)
{
    // The view only borrows the bitmap's pixels; the copy returned below owns its own, so it may
    // outlive the bitmap.
    const QImage view(bitmap.pixels.data(), bitmap.width, bitmap.height, static_cast<qsizetype>(bitmap.bytesPerRow),
                      QImage::Format_RGBA8888_Premultiplied);
    return view.copy();
}

} // namespace

// Wires the callbacks after construction, because they need a weak pointer to the controller and
// none can be had inside its constructor. The controller owns the performer and the menu, so a
// strong capture in either callback would form a cycle and nothing would be freed.
std::shared_ptr<MenuBarController> MenuBarController::make(std::shared_ptr<AppModel> model, std::shared_ptr<MenuBarRouting> router,
                                                           Locale locale, Environment environment)
{
    auto controller =
        std::make_shared<MenuBarController>(Private{}, std::move(model), std::move(router), std::move(locale), std::move(environment));
    // A resume the user asks for from the menu never pulses.
    controller->performer_->willResume = [weak = std::weak_ptr<MenuBarController>(controller)] {
        if (const auto self = weak.lock())
            self->tickDetector_.resumeRequestedByUser = true;
    };
    controller->menu_->onCommand = [weak = std::weak_ptr<MenuBarController>(controller)](const MenuBarCommand& command) {
        if (const auto self = weak.lock())
            self->performer_->perform(command);
    };
    return controller;
}

const HookTable<MenuBarController::Environment>& MenuBarController::Environment::hooks()
{
    using Table = HookTable<Environment>;
    // Built once, on the first call, and shared from then on.
    static const Table table("MenuBarController::Environment",
                             {
                                 Table::hook("makeStatusItem", &Environment::makeStatusItem),
                                 Table::hook("confirmPanicWipeAlert", &Environment::confirmPanicWipeAlert),
                                 Table::hook("frontmostApp", &Environment::frontmostApp),
                                 Table::hook("theme", &Environment::theme),
                                 Table::hook("reducesMotion", &Environment::reducesMotion),
                                 Table::hook("now", &Environment::now),
                             });
    return table;
}

// The parameters are moved from, so the performer is built from the members instead. That relies
// on the declaration order in the class: model, router, strings and environment must stay declared
// before the performer.
MenuBarController::MenuBarController(Private, std::shared_ptr<AppModel> model, std::shared_ptr<MenuBarRouting> router, Locale locale,
                                     Environment environment)
    : model_(std::move(model)), router_(std::move(router)), strings_{std::move(locale), {}}, environment_(std::move(environment)),
      performer_(std::make_unique<MenuBarCommandPerformer>(model_, router_, strings_,
                                                           Calendar(currentTimeZoneIdentifier(), Locale::current().identifier()),
                                                           environment_.now, environment_.main)),
      images_(std::make_unique<MenuBarItemImages>()), menu_(std::make_unique<MenuBarMenu>())
{
    // The product's name, for window lists and the tests that wait for the menu.
    menu_->setWindowTitle(QStringLiteral("Tavlo"));
}

MenuBarController::~MenuBarController()
{
    // The weak pointers have already expired here, so callbacks and tasks that fire from now on
    // find no controller.
    uninstall();
}

void MenuBarController::install()
{
    // The item and the subscriptions are checked separately, so a second call neither makes
    // another item nor observes the models twice.
    if (!statusItem_) {
        statusItem_ = environment_.makeStatusItem();
        // A new item has no picture yet, so this forces the refresh below to draw one even when
        // the icon state is the same as before an uninstall.
        hasShownIcon_ = false;
        statusItem_->onActivated = [weak = weak_from_this()](const ui::StatusItemPort::Activation& activation) {
            if (const auto self = weak.lock())
                self->handleActivation(activation);
        };
    }
    if (subscriptions_.empty())
        follow();
    refresh();
}

void MenuBarController::uninstall()
{
    if (statusItem_)
        statusItem_->hide();
    statusItem_.reset();
    subscriptions_.clear();
    pulseTask_.cancel();
    // A later install then starts with the glyph at rest, not in the middle of the cancelled
    // pulse.
    frame_ = {};
    if (menu_)
        menu_->hide();
}

std::optional<ScreenRect> MenuBarController::statusItemFrame() const
{
    if (!statusItem_ || !statusItem_->isVisible())
        return std::nullopt;
    const std::optional<ui::StatusItemPort::Rect> frame = statusItem_->geometry();
    if (!frame)
        return std::nullopt;
    return ScreenRect{static_cast<double>(frame->x), static_cast<double>(frame->y), static_cast<double>(frame->width),
                      static_cast<double>(frame->height)};
}

Task<void> MenuBarController::confirmPanicWipe()
{
    // A missing callback counts as a refusal, so nothing is erased without a question having been
    // asked.
    if (!environment_.confirmPanicWipeAlert || !environment_.confirmPanicWipeAlert(strings_))
        co_return;
    // The local pointer keeps the capture model alive while the erase is suspended, and nothing
    // after the await touches the controller.
    const std::shared_ptr<CaptureStatusModel> capture = model_->capture;
    // Its failure shows as the capture status model's issue.
    static_cast<void>(co_await capture->eraseHistory(false));
}

void MenuBarController::follow()
{
    // One generic handler serves observables of different types: it ignores the new value, since
    // the refresh reads the models again anyway.
    const auto changed = [weak = weak_from_this()](const auto&) {
        if (const auto self = weak.lock())
            self->scheduleRefresh();
    };
    AppModel& model = *model_;
    subscriptions_.push_back(model.capture->state.observe(changed));
    subscriptions_.push_back(model.capture->isIgnoringNextCopy.observe(changed));
    subscriptions_.push_back(model.capture->isStarted.observe(changed));
    subscriptions_.push_back(model.capture->isLowOnDisk.observe(changed));
    subscriptions_.push_back(model.capture->issue.observe(changed));
    subscriptions_.push_back(model.permissions->status.observe(changed));
    subscriptions_.push_back(model.queue->state.observe(changed));
    subscriptions_.push_back(model.appLock->isLocked.observe(changed));
    subscriptions_.push_back(model.update->state.observe(changed));
    subscriptions_.push_back(model.panel->phase.observe(changed));
    subscriptions_.push_back(model.panel->issue.observe(changed));
    subscriptions_.push_back(model.panel->warmRevision.observe(changed));
    subscriptions_.push_back(model.copyOnly->chosen.observe(changed));
    // Preferences may be absent; the item is then shown and captures do not tick.
    if (Preferences* preferences = model.preferences.get()) {
        subscriptions_.push_back(preferences->showMenuBarIcon.observe(changed));
        subscriptions_.push_back(preferences->captureFeedback.observe(changed));
        subscriptions_.push_back(preferences->menuBarRecentCount.observe(changed));
    }
}

// Merges a burst of changes: the first sets the flag and spawns a task, and the others return
// until that task has run. Five changes in a row before it runs cost one refresh.
void MenuBarController::scheduleRefresh()
{
    if (refreshPending_)
        return;
    refreshPending_ = true;
    // The weak pointer is a parameter, not a capture: a coroutine copies its parameters into its
    // own frame, while captures would die with the temporary lambda.
    spawnDetached(environment_.main, [](std::weak_ptr<MenuBarController> weak) -> Task<void> {
        if (const auto self = weak.lock()) {
            // Cleared before the refresh, so a change that arises during it schedules another one
            // and is not lost.
            self->refreshPending_ = false;
            self->refresh();
        }
        co_return;
    }(weak_from_this()));
}

MenuBarTickSnapshot MenuBarController::tickSnapshot() const
{
    const std::vector<ClipSummary> recent = model_->menuBarRecentClips();
    std::optional<double> newest;
    // The first clip in the list counts as the newest; an empty list leaves the date unset.
    if (!recent.empty())
        newest = recent.front().createdAt.date();
    return MenuBarTickSnapshot{
        .newestClipCreatedAt = newest,
        .isPaused = model_->capture->isPaused(),
        .isPanelVisible = model_->panel->phase.get() == PanelModel::Phase::visible,
        .ticksOnCapture = model_->preferences && model_->preferences->captureFeedback.get() == CaptureFeedback::menuBarTick,
    };
}

void MenuBarController::refresh()
{
    // Also stops a refresh that was scheduled before an uninstall and runs after it.
    if (!statusItem_)
        return;
    // The picture first: a tray refuses to show an item without one.
    const MenuBarIconState state = MenuBarIconState::of(MenuBarIconState::Inputs::read(*model_));
    // Drawing renders a whole set of pixmaps, so it is skipped while the state is unchanged and
    // the item already has its picture.
    if (state != iconState_ || !hasShownIcon_) {
        iconState_ = state;
        applyIconState();
    }
    const bool shows = !model_->preferences || model_->preferences->showMenuBarIcon.get();
    if (shows && !statusItem_->isVisible())
        statusItem_->show();
    else if (!shows && statusItem_->isVisible())
        statusItem_->hide();
    // Comes last, so a pulse animates the icon state just applied. The detector gets a snapshot on
    // each refresh of an installed item, even one hidden by preference.
    if (tickDetector_.observe(tickSnapshot()))
        pulse();
}

void MenuBarController::applyIconState()
{
    // Reuses the current frame, so a state change in the middle of a pulse swaps the glyph without
    // snapping it back to rest.
    showFrame(frame_);
    statusItem_->setToolTip(iconState_.accessibilityLabel(strings_));
}

void MenuBarController::showFrame(const Frame& frame)
{
    // Stored before the check, so a cancelled pulse that settles after an uninstall still leaves
    // the frame at rest.
    frame_ = frame;
    if (!statusItem_)
        return;
    const TavloTheme theme = environment_.theme ? environment_.theme() : TavloTheme(TavloAppearance::light);
    // White ink for the two dark appearances, black for the others.
    const QColor ink = theme.appearance() == TavloAppearance::dark || theme.appearance() == TavloAppearance::increasedContrastDark
        ? QColor(255, 255, 255)
        : QColor(0, 0, 0);
    // Only the primary colour takes the signal; the ink passed as secondary stays as it is during
    // a pulse.
    const QColor primary = frame.signal ? qColor(TavloColor::signal().color(theme)) : ink;
    const MenuBarGlyphPainter::Look look{iconState_.glyph, iconState_.showsUpdateDot, iconState_.queueCount, primary, ink, frame.offsetY,
                                         frame.rotation};
    QIcon icon;
    for (const int size : iconSizes)
        for (const int ratio : {1, 2}) {
            // Each size is rendered at both pixel ratios: 22 at ratio 2 is drawn 44 pixels wide,
            // and the ratio set next makes it count as 22 again. Five sizes give ten pixmaps.
            QPixmap pixmap = QPixmap::fromImage(MenuBarGlyphPainter::image(look, size * ratio));
            pixmap.setDevicePixelRatio(ratio);
            icon.addPixmap(pixmap);
        }
    statusItem_->setIcon(icon);
    hasShownIcon_ = true;
}

void MenuBarController::pulse()
{
    // The gate is asked before the running pulse is cancelled, so a refused request leaves that
    // pulse alone.
    if (!pulseGate_.shouldStart(environment_.now()))
        return;
    if (!statusItem_)
        return;
    const MenuBarPulse& pulse = environment_.reducesMotion() ? MenuBarPulse::reducedMotion() : MenuBarPulse::standard();
    pulseTask_.cancel();
    // The clock is passed on its own because the task may outlive the controller, while the clock
    // must outlive both.
    pulseTask_ = spawn(environment_.main, runPulse(weak_from_this(), pulse, &environment_.clock));
}

// Walks through the moments in order, sleeping the difference between neighbours, and draws one
// frame at each. The controller is locked again after each sleep and let go before the next, so a
// pulse does not delay its destruction.
Task<void> MenuBarController::runPulse(std::weak_ptr<MenuBarController> weak, MenuBarPulse pulse, ContinuousClock* clock)
{
    // The moments anything changes: the frames of the motion, the two ends of the colour swap and
    // the end of the pulse. The colour swap ends before the motion does, so its end is only a
    // change of colour: the glyph keeps moving until the last keyframe.
    const long long swapStart = pulse.swapDelayMilliseconds();
    const long long swapEnd = swapStart + pulse.swapLengthMilliseconds();
    const long long end = std::max(swapEnd, std::llround(MenuBarPulse::duration * 1000));
    // The set sorts the moments and drops duplicates, so a swap that starts at 0 adds no second
    // frame there.
    std::set<long long> moments{0, swapStart, swapEnd, end};
    // Adds the frames of the motion, cut to whole milliseconds: 0, 33, 66 and so on. Without
    // keyframes only the moments above remain.
    if (!pulse.keyframes.empty())
        for (double t = 0; t < MenuBarPulse::duration; t += pulseFrameInterval)
            moments.insert(static_cast<long long>(t * 1000));
    long long elapsed = 0;
    for (const long long moment : moments) {
        if (moment > elapsed) {
            co_await clock->sleep(Duration::milliseconds(moment - elapsed));
            elapsed = moment;
        }
        const auto self = weak.lock();
        if (!self || co_await isCancelled())
            break;
        // The last moment draws nothing itself; the rest frame after the loop takes its place.
        if (moment >= end)
            break;
        const MenuBarPulse::Keyframe at = pulse.transformAt(static_cast<double>(moment) / 1000.0);
        // The swap includes its start and excludes its end: starting at 100 with a length of 200,
        // the signal colour shows at 100 and is gone at 300.
        self->showFrame(Frame{moment >= swapStart && moment < swapEnd, at.offsetY, at.rotation});
    }
    // The glyph settles at rest, cut short or not.
    if (const auto self = weak.lock())
        self->showFrame(Frame{});
}

void MenuBarController::handleActivation(const ui::StatusItemPort::Activation& activation)
{
    using Reason = ui::StatusItemPort::Reason;
    // Alt held together with Super does not count, so that click opens the menu like a plain one.
    const bool altClick = activation.reason == Reason::trigger && activation.modifiers.alt && !activation.modifiers.super;
    if (altClick) {
        CaptureStatusModel& capture = *model_->capture;
        if (activation.modifiers.shift) {
            spawnDetached(environment_.main, capture.ignoreNextCopy(!capture.isIgnoringNextCopy.get()));
        } else {
            // Toggling while paused is a resume the user asked for. The flag is set before the
            // task is spawned, so the detector knows by the time the models change.
            if (capture.isPaused())
                tickDetector_.resumeRequestedByUser = true;
            spawnDetached(environment_.main, capture.togglePause());
        }
        return;
    }
    rebuildMenu();
    menu_->popup(QPoint(activation.pointer.x, activation.pointer.y));
}

void MenuBarController::rebuildMenu()
{
    // Comes before the models are read below, so the menu is built from the refreshed state.
    model_->refreshSecureInput();
    const MenuBarMenuContent::Context context{strings_, environment_.now(), environment_.frontmostApp(), ClipPreviewCache::shared().get()};
    const std::vector<MenuBarMenuItem> items = MenuBarMenuContent::items(MenuBarMenuContent::Inputs::read(*model_), context);
    const TavloTheme theme = environment_.theme ? environment_.theme() : TavloTheme(TavloAppearance::light);
    MenuBarMenuRendering rendering{
        .images = images_.get(),
        .isDarkAppearance = theme.appearance() == TavloAppearance::dark || theme.appearance() == TavloAppearance::increasedContrastDark,
        .increasedContrast = theme.isIncreasedContrast(),
        .cache = ClipPreviewCache::shared().get(),
        .loadThumbnail =
            [weak = weak_from_this()](const ClipSummary& summary, QAction* action) {
                if (const auto self = weak.lock())
                    spawnDetached(self->environment_.main, loadThumbnail(weak, summary, QPointer<QAction>(action)));
            },
    };
    menu_->populate(items, rendering);
}

// Loads one thumbnail without holding the controller across the await; only the panel model is
// kept alive meanwhile. If the controller has gone or no image came back, the action keeps the
// icon it has.
Task<void> MenuBarController::loadThumbnail(std::weak_ptr<MenuBarController> weak, ClipSummary summary, QPointer<QAction> target)
{
    std::shared_ptr<PanelModel> panel;
    if (const auto self = weak.lock())
        panel = self->model_->panel;
    if (!panel)
        co_return;
    const std::optional<SharedBitmap> image = co_await panel->thumbnail(summary, ThumbnailSize::row);
    const auto self = weak.lock();
    if (!self || !image || !image->image)
        co_return;
    // Stored under the clip's id even when the action is already gone.
    const QPixmap thumbnail = self->images_->storeThumbnail(imageOf(*image->image), summary.id);
    if (target)
        target->setIcon(QIcon(thumbnail));
}

} // namespace tavlo
