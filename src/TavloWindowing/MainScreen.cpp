/*
 * Converts the focused window's frame to the environment's global coordinates before matching it
 * against the screens, which are read once so that both steps use the same list.
 */
#include "TavloWindowing/MainScreen.h"

#include "TavloWindowing/PanelScreenResolver.h"
#include "TavloWindowing/RectMath.h"

#include <QGuiApplication>
#include <QWindow>

namespace tavlo {

std::optional<ScreenGeometry> mainScreen(PanelScreenEnvironment& environment)
{
    const std::vector<ScreenGeometry> screens = environment.screens();
    if (screens.empty())
        return std::nullopt;
    if (const QWindow* key = QGuiApplication::focusWindow()) {
        const QRect frame = key->frameGeometry();
        const ui::Rect global = environment.coordinates().toGlobal(rects::make(frame.x(), frame.y(), frame.width(), frame.height()));
        if (auto screen = PanelScreenResolver::screenForWindow(global, screens))
            return screen;
    }
    // Also reached when the focused window matches no screen.
    return screens.front();
}

} // namespace tavlo
