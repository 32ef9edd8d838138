/*
 * Drives one panel window through prewarming, placing, showing, fading and hiding, and turns
 * focus, screen and desktop changes into events. show places a panel that is not on screen, raises
 * it and asks for the keyboard; hide and hideImmediately end in orderOut. When Qt's focus leaves
 * the panel, panelDidResignKey queues checkKeyAfterResign, which hands the new focus window to
 * keyWindowChanged to be classified. The fade flag and generation counter tell a live fade from a
 * cancelled one, and placedFrame_ tells the presenter's own moves from other ones.
 */
#include "TavloWindowing/PanelPresenter.h"

#include "Platform/UI/Windows/SwayWindowRules.h"
#include "Platform/UI/Windows/X11WindowProperties.h"
#include "TavloSupport/Log.h"
#include "TavloWindowing/CommitObserver.h"
#include "TavloWindowing/FloatingPanel.h"
#include "TavloWindowing/PanelFrameCalculator.h"
#include "TavloWindowing/PanelGlassView.h"
#include "TavloWindowing/PanelScreenResolver.h"
#include "TavloWindowing/FilePreviewWindow.h"
#include "TavloWindowing/RectMath.h"
#include "TavloWindowing/WindowFader.h"
#include "TavloWindowing/WindowLevel.h"

#include <QApplication>
#include <QEvent>
#include <QScreen>
#include <QVBoxLayout>
#include <QWindow>

namespace tavlo {
namespace {

// The casts drop fractions toward zero: 10.7 becomes 10 and -10.7 becomes -10.
QRect toQRect(const ui::Rect& rect)
{
    return QRect(static_cast<int>(rect.minX()), static_cast<int>(rect.minY()), static_cast<int>(rect.width()),
                 static_cast<int>(rect.height()));
}

// The widget that owns a top-level window, for its class name.
const QWidget* widgetOf(const QWindow& window)
{
    for (const QWidget* widget : QApplication::topLevelWidgets())
        if (widget->windowHandle() == &window)
            return widget;
    return nullptr;
}

// The QWindow behind a widget is a Qt wrapper class whose name says nothing about the widget, so
// the widget's class name comes first. A window with no widget is judged by its own class. The
// match is a case-sensitive substring, so "Menu" matches QMenu.
bool classNameContains(const QWindow& window, const char* part)
{
    const QWidget* widget = widgetOf(window);
    const char* name = widget ? widget->metaObject()->className() : window.metaObject()->className();
    return QByteArray(name).contains(part);
}

WindowSharingType sharingTypeFor(const PanelWindowConfiguration& configuration)
{
    return configuration.excludeFromScreenCapture ? WindowSharingType::none : WindowSharingType::readOnly;
}

} // namespace

PanelPresenter::PanelPresenter(PanelWindowConfiguration configuration, PanelScreenEnvironment& environment, WindowFader& fader,
                               MainExecutor& main)
    : configuration_(configuration), panel_(std::make_unique<FloatingPanel>(QRect(0, 0, static_cast<int>(configuration.size.width),
                                                                                  static_cast<int>(configuration.size.height)),
                                                                            configuration.excludeFromScreenCapture)),
      environment_(environment), fader_(fader), main_(main), signposter_(Log::signposter(Log::Category::perf)),
      logger_(Log::logger(Log::Category::ui)), eventBroadcaster_(main)
{
    panel_->installEventFilter(this);
    // The signal carries just the new focus window, so the previous one is kept here to tell
    // gaining focus from losing it. Any focus reaching the panel also ends the wait for the
    // keyboard.
    connect(qApp, &QGuiApplication::focusWindowChanged, this, [this](QWindow* now) {
        QWindow* previous = std::exchange(previousFocusWindow_, now);
        QWindow* own = panel_->windowHandle();
        if (now == own)
            awaitsKeyboard_ = false;
        if (now == own && previous != own)
            didBecomeKey();
        if (previous == own && now != own)
            panelDidResignKey();
    });
    const auto watchScreen = [this](QScreen* screen) {
        connect(screen, &QScreen::geometryChanged, this, &PanelPresenter::screenParametersChanged);
        connect(screen, &QScreen::availableGeometryChanged, this, &PanelPresenter::screenParametersChanged);
    };
    for (QScreen* screen : QGuiApplication::screens())
        watchScreen(screen);
    // A screen plugged in later needs the same two geometry connections as those present at
    // construction, or its changes would go unnoticed.
    connect(qApp, &QGuiApplication::screenAdded, this, [this, watchScreen](QScreen* screen) {
        watchScreen(screen);
        screenParametersChanged();
    });
    connect(qApp, &QGuiApplication::screenRemoved, this, &PanelPresenter::screenParametersChanged);
}

PanelPresenter::~PanelPresenter()
{
    // The streams end first, and the filter comes off before the hide, so events set off by hiding
    // no longer pass through eventFilter.
    eventBroadcaster_.finishAll();
    panel_->removeEventFilter(this);
    panel_->hide();
}

void PanelPresenter::setContent(QWidget* rootView)
{
    // Qt refuses a second layout on a widget that already has one, so the old one must go first.
    delete panel_->layout();
    auto* layout = new QVBoxLayout(panel_.get());
    layout->setContentsMargins(0, 0, 0, 0);
    if (configuration_.glassCornerRadius) {
        glassView_ = new PanelGlassView(*configuration_.glassCornerRadius, rootView);
        layout->addWidget(glassView_);
    } else {
        glassView_ = nullptr;
        layout->addWidget(rootView);
    }
    prewarm();
}

// The sharing type and the radius of an existing glass view change at once; a new size waits for
// the next frame calculation. The glass view itself is created or dropped in setContent, so
// gaining or losing a radius here does not wrap or unwrap the content.
void PanelPresenter::applyConfiguration(PanelWindowConfiguration configuration)
{
    configuration_ = std::move(configuration);
    panel_->setSharingType(sharingTypeFor(configuration_));
    if (configuration_.glassCornerRadius && glassView_)
        glassView_->setCornerRadius(*configuration_.glassCornerRadius);
}

void PanelPresenter::show(const PanelScreenChoice& choice, PanelPlacementHints hints)
{
    // Shared with the commit callback, which outlives this call and ends the measurement.
    auto interval = std::make_shared<SignpostInterval>(signposter_.beginInterval("PanelOpen"));
    if (isFadingOut_)
        endFade();
    // Read before ordering front, which would change the answer. A panel already on screen,
    // including one caught in mid-fade, keeps its frame, and choice and hints go unused.
    const bool maps = !panel_->isOnScreen();
    if (maps)
        place(choice, std::move(hints));
    panel_->orderFrontAndMakeKey(userTime);
    if (maps)
        ui::sway::floatWhenMapped(*panel_->windowHandle(), panel_->geometry().topLeft());
    // Raising the panel only asks for the keyboard, so this is worked out after the request. The
    // wait ends when Qt reports focus on the panel, when the window manager names it active, or
    // when it is ordered out.
    awaitsKeyboard_ = ui::X11WindowProperties::isAvailable() && !ui::X11WindowProperties::holdsInputFocus(*panel_->windowHandle());
    CommitObserver::afterNextCommit(*panel_, [interval] { interval->end(); });
}

void PanelPresenter::place(const PanelScreenChoice& choice, PanelPlacementHints hints)
{
    if (!hints.mouseLocation)
        hints.mouseLocation = environment_.mouseLocation();
    // The front window's frame is fetched just for choices that can use it; the caller's own hints
    // take precedence over the environment.
    if (!hints.focusedWindowFrame && choice.needsWindowFrame())
        hints.focusedWindowFrame = environment_.frontmostWindowFrame();
    const std::optional<ScreenGeometry> screen =
        PanelScreenResolver::resolve(choice, environment_.screens(), hints.mouseLocation, hints.focusedWindowFrame);
    // Without a screen the previous frame, screen id and remembered positions stay as they were.
    if (!screen) {
        logger_.error("No display available to show the panel on");
        return;
    }
    currentScreenID_ = screen->id;
    std::optional<ui::Point> remembered;
    if (const auto found = rememberedPositions_.find(screen->id); found != rememberedPositions_.end())
        remembered = found->second;
    const ui::Rect frame = PanelFrameCalculator::frame(configuration_, *screen, hints, remembered);
    // Recorded before the window moves, because the resulting Move event reaches windowDidMove,
    // which skips a frame equal to this one instead of remembering it as the user's position.
    placedFrame_ = frame;
    if (windowFrame() != frame)
        setWindowFrame(frame);
}

void PanelPresenter::hide(Duration duration)
{
    // A second hide during a fade leaves the running one alone, with its original duration.
    if (!panel_->isOnScreen() || isFadingOut_)
        return;
    if (duration <= Duration::zero()) {
        orderOut();
        return;
    }
    // The completion carries the number of its own fade. If the first fade gets 1 and a show then
    // cancels it, endFade raises the counter to 2, and the late completion with 1 is dropped by
    // fadeEnded.
    const std::uint64_t generation = ++fadeGeneration_;
    isFadingOut_ = true;
    panel_->setIgnoresMouseEvents(true);
    fader_.fadeOut(*panel_, duration, [this, weak = std::weak_ptr<bool>(alive_), generation] {
        main_.execute([this, weak, generation] {
            if (weak.lock())
                fadeEnded(generation);
        });
    });
}

void PanelPresenter::fadeEnded(std::uint64_t generation)
{
    if (generation != fadeGeneration_ || !isFadingOut_)
        return;
    // The panel leaves the screen while still flagged as fading, so the loss of focus this causes
    // is not taken for a click elsewhere. Opacity comes back after that, since restoring it first
    // would flash the full panel.
    orderOut();
    isFadingOut_ = false;
    panel_->setIgnoresMouseEvents(false);
    panel_->setWindowOpacity(1);
}

void PanelPresenter::hideImmediately()
{
    // Without this, a completion still on its way could pass the generation check, and the next
    // show would start from a faded window that ignores the pointer.
    if (isFadingOut_)
        endFade();
    orderOut();
}

void PanelPresenter::orderOut()
{
    awaitsKeyboard_ = false;
    panel_->orderOut();
}

// Makes the pending fade completion stale and gives the window back its opacity and pointer.
void PanelPresenter::endFade()
{
    ++fadeGeneration_;
    isFadingOut_ = false;
    panel_->setIgnoresMouseEvents(false);
    panel_->setWindowOpacity(1);
}

bool PanelPresenter::isVisible() const
{
    return panel_->isOnScreen() && !isFadingOut_;
}

ui::Rect PanelPresenter::windowFrame() const
{
    // Read from the window, not from placedFrame_, so a drag or a move by the window manager is
    // reflected.
    const QRect frame = panel_->geometry();
    return environment_.coordinates().toGlobal(rects::make(frame.x(), frame.y(), frame.width(), frame.height()));
}

void PanelPresenter::setWindowFrame(const ui::Rect& frame)
{
    panel_->setGeometry(toQRect(environment_.coordinates().toWindowSystem(frame)));
    // sway places a mapped floating window itself, not where the window asks to be.
    if (panel_->isOnScreen())
        ui::sway::floatWhenMapped(*panel_->windowHandle(), panel_->geometry().topLeft());
}

// Works on a panel that is off screen; one on screen is left untouched. The frame is provisional,
// computed for the first screen without hints or a remembered position, and it gives the content a
// realistic size to lay out in. place computes it afresh on show.
void PanelPresenter::prewarm()
{
    if (panel_->isOnScreen())
        return;
    const std::vector<ScreenGeometry> screens = environment_.screens();
    if (screens.empty())
        return;
    const ui::Rect frame = PanelFrameCalculator::frame(configuration_, screens.front(), {}, std::nullopt);
    placedFrame_ = frame;
    if (windowFrame() != frame)
        setWindowFrame(frame);
    // Drawing into an image lays the content out and fills its caches without mapping a window,
    // which a window manager could answer by moving the keyboard.
    panel_->ensurePolished();
    if (panel_->layout())
        panel_->layout()->activate();
    (void)panel_->grab();
}

// The tests run from the closest relation to the loosest, and the first match wins: a menu whose
// parents lead to the panel is attachedToPanel, though its class name would also make it
// panelSurface. What matches nothing ends as otherTavloWindow, the one answer the policy does not
// ignore, so a new helper window of the panel must be caught by an earlier test.
PanelOutsideClickPolicy::Ownership PanelPresenter::ownership(QWindow& window)
{
    using Ownership = PanelOutsideClickPolicy::Ownership;
    QWindow* own = panel_->windowHandle();
    if (&window == own)
        return Ownership::panel;
    // At each step the transient parent is preferred over the ordinary parent, so a dialog opened
    // from a menu of the panel is still traced back to it.
    for (QWindow* above = window.transientParent() ? window.transientParent() : window.parent(); above;
         above = above->transientParent() ? above->transientParent() : above->parent())
        if (above == own)
            return Ownership::attachedToPanel;
    const FilePreviewWindow* preview = FilePreviewWindow::shared(false);
    if ((preview && preview->windowHandle() == &window) || WindowLevel::of(window) >= WindowLevel::popUpMenu)
        return Ownership::panelSurface;
    if (classNameContains(window, "Menu") || classNameContains(window, "Popover"))
        return Ownership::panelSurface;
    if (isPanelSurface(window))
        return Ownership::panelSurface;
    if (classNameContains(window, "StatusBarWindow") || classNameContains(window, "QSystemTrayIconSys"))
        return Ownership::statusItem;
    return Ownership::otherTavloWindow;
}

void PanelPresenter::keyWindowChanged(QWindow* window)
{
    if (!panel_->isOnScreen() || isFadingOut_)
        return;
    // No focus window means that none of this application's windows has focus. There is nothing to
    // classify, and keepsOpen is not consulted; subscribers get the event either way.
    if (!window) {
        broadcast(PanelEvent::lostKeyFocus());
        return;
    }
    const bool keepOpen = keepsOpen();
    // The guard above has established visibility, hence the literal true. For another Tavlo
    // window, keepOpen true yields releaseKeyboard and false yields dismiss.
    const auto response = PanelOutsideClickPolicy::response(ownership(*window), {true, keepOpen});
    if (response != PanelOutsideClickPolicy::Response::ignore)
        broadcast(PanelEvent::clickedOutside(response));
}

void PanelPresenter::panelDidResignKey()
{
    // Hiding or fading the panel takes its focus away too, and that loss needs no check.
    if (!panel_->isOnScreen() || isFadingOut_)
        return;
    main_.execute([this, weak = std::weak_ptr<bool>(alive_)] {
        if (weak.lock())
            checkKeyAfterResign();
    });
}

void PanelPresenter::checkKeyAfterResign()
{
    // Focus may have come back during the turn in between, in which case nothing was lost.
    if (panel_->isKeyWindow())
        return;
    QWindow* focus = QGuiApplication::focusWindow();
    // Qt drops its focus window when a FocusIn comes late, as it does in a busy application after
    // one of the panel's own menus closes; the server still sending the keys here is no loss.
    // Nor is it while the panel waits for the keyboard it asked for: Qt keeps a hidden panel as its
    // focus window until its own wait for a FocusIn runs out, and when that lapses just after the
    // panel is shown again, the window manager has not handed the panel the keyboard yet.
    if (!focus && (awaitsKeyboard_ || ui::X11WindowProperties::holdsInputFocus(*panel_->windowHandle())))
        return;
    keyWindowChanged(focus);
}

void PanelPresenter::activeWindowChanged()
{
    // X window ids fit in 32 bits, hence the cast of Qt's wider id. Once the wait is over, an
    // empty Qt focus counts as a loss unless the X server still reports the input focus on the
    // panel.
    if (awaitsKeyboard_ && ui::X11WindowProperties::activeWindow() == static_cast<std::uint32_t>(panel_->winId()))
        awaitsKeyboard_ = false;
}

void PanelPresenter::windowDidMove()
{
    if (!panel_->isOnScreen() || configuration_.placement != PanelWindowConfiguration::Placement::rememberLast)
        return;
    const ui::Rect frame = windowFrame();
    if (placedFrame_ && *placedFrame_ == frame)
        return;
    // The screen nearest the panel's centre owns the position, so a panel straddling two screens
    // is remembered for one of them.
    const std::optional<ScreenGeometry> screen = PanelScreenResolver::screenContaining(rects::center(frame), environment_.screens());
    if (!screen)
        return;
    // With y growing upward the top edge is maxY: a frame with minX 50, minY 100 and height 300 is
    // stored as (50, 400). Keeping the top-left corner does not tie the position to the panel's
    // height.
    rememberedPositions_[screen->id] = ui::Point{frame.minX(), frame.maxY()};
    currentScreenID_ = screen->id;
    placedFrame_ = frame;
}

void PanelPresenter::screenParametersChanged()
{
    if (!panel_->isOnScreen())
        return;
    if (currentScreenID_) {
        const std::vector<ScreenGeometry> screens = environment_.screens();
        // A panel whose screen still exists keeps its frame even if that screen changed size;
        // subscribers learn of the change in both cases.
        const bool present =
            std::any_of(screens.begin(), screens.end(), [&](const ScreenGeometry& screen) { return screen.id == *currentScreenID_; });
        if (!present)
            place(PanelScreenChoice::main(), {});
    }
    broadcast(PanelEvent::screensChanged());
}

void PanelPresenter::activeSpaceChanged()
{
    if (panel_->isOnScreen() && !isFadingOut_)
        broadcast(PanelEvent::activeSpaceChanged());
}

bool PanelPresenter::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == panel_.get() && event->type() == QEvent::Move)
        windowDidMove();
    // The filter just observes; returning false lets the panel handle the event itself.
    return false;
}

} // namespace tavlo
