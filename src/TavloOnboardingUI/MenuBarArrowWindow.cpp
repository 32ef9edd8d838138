/*
 * Shows a short-lived arrow window beside the tray icon. `present` closes any earlier arrow, works
 * out the frame with `frameBelow` and `keptOnScreen`, builds the window and starts a detached
 * timer that closes it. The one piece of shared state is a guarded pointer to the current window:
 * `present` sets it, `current` reads it, and the timer compares against it before closing
 * anything.
 */
#include "TavloOnboardingUI/MenuBarArrowWindow.h"

#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloMotion.h"
#include "TavloDesign/TavloShadow.h"
#include "TavloDesign/TavloShadowModifier.h"
#include "TavloOnboardingUI/OnboardingEnvironment.h"
#include "TavloSystem/ScreenRect.h"
#include "TavloWindowing/ScreenCoordinates.h"

#include "Platform/Concurrency/ContinuousClock.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Text/QtTextMeasurer.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Animation/Transaction.h"
#include "Platform/UI/Windows/ViewWidget.h"
#include "Platform/UI/Layout/ZStack.h"

#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>

#include <algorithm>

namespace tavlo {

namespace {

constexpr Duration shownFor = Duration::seconds(2);

// The guarded pointer turns null by itself when the widget is destroyed, so a window deleted by
// other means leaves no dangling pointer here.
QPointer<QWidget>& shownArrow()
{
    static QPointer<QWidget> arrow;
    return arrow;
}

// The arrow moves 10 points towards the icon into place when it first shows.
struct MenuBarArrow {
    bool pointsUp = true;

    ui::View body(ui::Context& context) const
    {
        const ui::State<bool> arrived = context.state(false);
        const ui::Animation rise = TavloMotion::arrive().animation(context.environment(ui::env::reduceMotion));
        return ui::ZStack(
                   {
                       ui::Circle().fill(TavloColor::surfaceRaised()),
                       ui::Symbol(pointsUp ? "arrow.up" : "arrow.down", 17, ui::Font::Weight::bold).foregroundStyle(TavloColor::accent()),
                   })
            .frame(ui::FixedFrame{36, 36})
            .modifier(tavloShadow(TavloShadow::e2()))
            .offset(0, *arrived ? 0 : (pointsUp ? 10 : -10))
            .frame(ui::FixedFrame{MenuBarArrowWindow::size.width, MenuBarArrowWindow::size.height})
            .accessibilityLabel(onboardingCopy(context).text("onboarding.menuBarArrow.label"))
            .testTag("onboarding.arrow")
            .onAppear([arrived, rise] { ui::withAnimation(rise, [arrived] { arrived.set(true); }); });
    }
    bool operator==(const MenuBarArrow&) const = default;
};

// The window may be gone or replaced after the sleep, so both are checked. The record is cleared
// by hand because `deleteLater` leaves the widget alive until the event loop runs, and `current`
// would still return it.
Task<void> closeLater(QPointer<QWidget> arrow, ContinuousClock& clock)
{
    co_await clock.sleep(shownFor);
    if (arrow && shownArrow() == arrow) {
        arrow->close();
        arrow->deleteLater();
        shownArrow() = nullptr;
    }
}

} // namespace

// With y upward `minY` is the icon's bottom edge. An icon at x 100, 24 wide, with its bottom at
// 1000 gives x = 100 + 12 - 22 = 90 and y = 1000 - 52 = 948.
ui::Rect MenuBarArrowWindow::frameBelow(const ui::Rect& itemFrame)
{
    return {{itemFrame.minX() + itemFrame.width() / 2 - size.width / 2, itemFrame.minY() - size.height}, size};
}

MenuBarArrowWindow::Placement MenuBarArrowWindow::keptOnScreen(const ui::Rect& below, const ui::Rect& itemFrame, const ui::Rect& screen)
{
    Placement placement{below, true};
    // Here y grows downward. On a screen 1080 high, an icon from 1050 to 1080 puts the arrow's
    // bottom at 1132, so it moves to y = 1050 - 52 = 998, above the icon.
    if (below.maxY() > screen.maxY()) {
        placement.frame.origin.y = itemFrame.minY() - size.height;
        placement.pointsUp = false;
    }
    // On a screen 1920 wide, x = 1888 becomes 1876. The inner `max` keeps the upper bound from
    // falling below the lower one on a screen narrower than the arrow, which `std::clamp` does not
    // allow.
    placement.frame.origin.x = std::clamp(below.minX(), screen.minX(), std::max(screen.minX(), screen.maxX() - size.width));
    return placement;
}

void MenuBarArrowWindow::present(const ScreenRect& itemFrame, const ScreenCoordinates& coordinates, MainExecutor& main,
                                 ContinuousClock& clock)
{
    if (QWidget* previous = shownArrow()) {
        previous->close();
        previous->deleteLater();
    }
    const ui::Rect item{{itemFrame.x, itemFrame.y}, {itemFrame.width, itemFrame.height}};
    // The icon's frame is converted to y-upward coordinates for `frameBelow` and the result
    // converted back; passing it unconverted would put the arrow on the wrong side.
    const ui::Rect below = coordinates.toWindowSystem(frameBelow(coordinates.toGlobal(item)));
    const QPoint centre(static_cast<int>(item.minX() + item.width() / 2), static_cast<int>(item.minY() + item.height() / 2));
    const QScreen* screen = QGuiApplication::screenAt(centre);
    if (screen == nullptr)
        screen = QGuiApplication::primaryScreen();
    // The full geometry, not the available one, which leaves out the space of panels where tray
    // icons sit. With no screen at all the frame below is used unfitted.
    const QRect area = screen != nullptr ? screen->geometry() : QRect();
    const Placement fitted = screen != nullptr
        ? keptOnScreen(below, item, ui::Rect{{double(area.x()), double(area.y())}, {double(area.width()), double(area.height())}})
        : Placement{below, true};
    const ui::Rect placed = fitted.frame;

    auto* window = new QWidget(nullptr,
                               Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint | Qt::WindowDoesNotAcceptFocus
                                   | Qt::WindowTransparentForInput | Qt::X11BypassWindowManagerHint);
    window->setObjectName("TavloMenuBarArrow");
    window->setAttribute(Qt::WA_TranslucentBackground);
    window->setAttribute(Qt::WA_ShowWithoutActivating);
    window->setAttribute(Qt::WA_TransparentForMouseEvents);
    auto* content = new ui::ViewWidget(MenuBarArrow{fitted.pointsUp}, main, ui::QtTextMeasurer::shared(), {}, window);
    content->setAttribute(Qt::WA_TranslucentBackground);
    auto* layout = new QVBoxLayout(window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(content);
    window->setGeometry(static_cast<int>(placed.minX()), static_cast<int>(placed.minY()), static_cast<int>(size.width),
                        static_cast<int>(size.height));
    window->show();
    // Recorded before the timer starts, since the timer closes only the recorded window.
    shownArrow() = window;
    spawnDetached(main, closeLater(window, clock));
}

QWidget* MenuBarArrowWindow::current()
{
    return shownArrow();
}

} // namespace tavlo
