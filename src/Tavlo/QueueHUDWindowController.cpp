/*
 * Shows, places and hides the heads-up window from four observed values: the queue's state and
 * notice, the panel's phase and the position setting. A change only books an update on the main
 * executor; the update then reads the current values afresh, so it does not matter which of them
 * changed. The constructor builds the window, gives it the view through a layout and subscribes
 * last, so no callback meets a half-built window.
 */
#include "Tavlo/QueueHUDWindowController.h"

#include "Platform/UI/Windows/X11WindowProperties.h"
#include "TavloAppCore/QueueModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloWindowing/MainScreen.h"
#include "TavloWindowing/RectMath.h"
#include "TavloWindowing/WindowLevel.h"

#include <QVBoxLayout>
#include <QWindow>

#include <cmath>

namespace tavlo {
namespace {

// Distance of the window from the screen edge it sits at, in points.
constexpr double edgeDistance = 12;

} // namespace

QueueHUDWindowController::HUDPanel::HUDPanel(QRect contentRect)
    : QWidget(nullptr,
              Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus
                  | Qt::NoDropShadowWindowHint)
{
    setObjectName("QueueHUDPanel");
    setAttribute(Qt::WA_TranslucentBackground);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_QuitOnClose, false);
    setGeometry(contentRect);
    // Forces the native window into being. Without it windowHandle() would still be null, and the
    // three calls below dereference it.
    winId();
    WindowLevel::set(*windowHandle(), WindowLevel::status);
    ui::X11WindowProperties::setWindowType(*windowHandle(), "_NET_WM_WINDOW_TYPE_NOTIFICATION");
    ui::X11WindowProperties::setDesktop(*windowHandle(), ui::X11WindowProperties::allDesktops);
}

QueueHUDWindowController::QueueHUDWindowController(QueueModel& queue, Observable<PanelModel::Phase>& panelPhase, Preferences& preferences,
                                                   PanelScreenEnvironment& environment, MainExecutor& main, QWidget* view)
    : queue_(queue), panelPhase_(panelPhase), preferences_(preferences), environment_(environment), main_(main),
      window_(std::make_unique<HUDPanel>(QRect(0, 0, 240, 44))), hosting_(view)
{
    auto* layout = new QVBoxLayout(window_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    // Adding the view to the layout makes the window its parent, so the view is deleted with the
    // window and hosting_ is a plain pointer that owns nothing.
    layout->addWidget(hosting_);
    observe();
}

QueueHUDWindowController::~QueueHUDWindowController() = default;

void QueueHUDWindowController::observe()
{
    // The generic parameter lets one callback serve observables of different value types; the
    // value is ignored because update() reads them all itself.
    const auto changed = [this](const auto&) { scheduleUpdate(); };
    subscriptions_.push_back(queue_.state.observe(changed));
    subscriptions_.push_back(queue_.notice.observe(changed));
    subscriptions_.push_back(panelPhase_.observe(changed));
    subscriptions_.push_back(preferences_.queueHUDPosition.observe(changed));
}

// Changes arrive inside the models' mutations; the window follows in a later turn, once per burst.
void QueueHUDWindowController::scheduleUpdate()
{
    // The first change of a burst finds false and books a turn; later ones find true and return.
    if (std::exchange(updateScheduled_, true))
        return;
    // The task can outlive the controller. The weak copy of alive_ then fails to lock, and the
    // task returns before it touches this.
    main_.execute([this, weak = std::weak_ptr<bool>(alive_)] {
        if (!weak.lock())
            return;
        // Cleared before the update runs, so a change made during it books another turn instead of
        // being lost.
        updateScheduled_ = false;
        update();
    });
}

void QueueHUDWindowController::update()
{
    const QueueHUDPosition position = preferences_.queueHUDPosition.get();
    // A notice alone is enough to show the window, even when the queue's phase is None.
    const bool hasContent = !std::holds_alternative<QueuePhase::None>(queue_.phase().value) || queue_.notice.get();
    if (!hasContent || panelPhase_.get() != PanelModel::Phase::hidden || position == QueueHUDPosition::hidden) {
        window_->hide();
        return;
    }
    const std::optional<ScreenGeometry> screen = mainScreen(environment_);
    if (!screen) {
        window_->hide();
        return;
    }
    window_->sharingType = preferences_.hidePanelFromScreenCapture.get() ? WindowSharingType::none : WindowSharingType::readOnly;
    if (window_->layout())
        window_->layout()->activate();
    const QSize fitting = hosting_->sizeHint();
    const double width = fitting.width();
    const double height = fitting.height();
    const ui::Rect& visible = screen->visibleFrame;
    const double x = std::round(rects::midX(visible) - 0.5 * width);
    // Here y is the window's lower edge and grows upward. For a visible frame from 0 to 1000 and a
    // height of 44, bottom gives 0 + 12 = 12 and top gives 1000 - 12 - 44 = 944. The conversion
    // below turns this into window-system coordinates.
    const double y =
        std::round(position == QueueHUDPosition::bottom ? visible.minY() + edgeDistance : visible.maxY() - edgeDistance - height);
    const ui::Rect frame = environment_.coordinates().toWindowSystem(rects::make(x, y, width, height));
    window_->setGeometry(static_cast<int>(frame.minX()), static_cast<int>(frame.minY()), static_cast<int>(width), static_cast<int>(height));
    window_->show();
    window_->raise();
}

} // namespace tavlo
