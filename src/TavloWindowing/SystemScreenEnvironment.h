// The screens, the pointer and the front window as the X server and the window manager report
// them.
//
// Screens are the RandR monitors, primary first; a screen's id is the monitor's name ("HDMI-1"),
// or "display-" and its position in the list when it has none; its visible frame is the monitor
// within the current desktop's work area (_NET_WORKAREA), the whole monitor without one. Pixels
// become points by the device pixel ratio of the primary screen. The front window is the
// window manager's active window, else the top of its stacking list; when it is ours, the frame of
// our own key window as Qt knows it.
#pragma once

#include "Platform/Desktop/X11Desktop.h"
#include "TavloWindowing/PanelScreenEnvironment.h"

#include <memory>
#include <string>

namespace tavlo {

class SystemScreenEnvironment final : public PanelScreenEnvironment {
public:
    // Connects to the display Qt runs on ($DISPLAY when empty); throws X11Error when it cannot.
    explicit SystemScreenEnvironment(const std::string& displayName = {});
    ~SystemScreenEnvironment() override;

    std::vector<ScreenGeometry> screens() override;
    ui::Point mouseLocation() override;
    std::optional<ui::Rect> frontmostWindowFrame() override;
    ScreenCoordinates coordinates() override;

    // The screens of monitors listed primary first, in pixels of the window system, with the
    // desktop's work area (if any) and the device pixel ratio.
    static std::vector<ScreenGeometry> screensOf(const std::vector<DesktopMonitor>& monitors, const std::optional<DesktopRect>& workArea,
                                                 double pixelRatio);
    static ScreenCoordinates coordinatesOf(const std::vector<DesktopMonitor>& monitors, double pixelRatio);

private:
    double pixelRatio() const;

    std::unique_ptr<X11Desktop> desktop_;
};

} // namespace tavlo
