// The detached window of the shortcut sheet, an ordinary application window apart from the panel:
// the panel controller owns one for its life and opens it from the sheet's overlay.
//
// `show` opens the window, or brings the open one forward with its filter as it was; closing the
// window forgets it, so the next `show` opens a fresh one with an empty filter. The window carries
// the identifier of the panel's detached windows, which closing them all and the panel's outside
// clicks recognise. It keeps above other windows, as the panel it is opened from does, so it never
// opens under the panel, and Esc closes it. Main thread only.
#pragma once

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Layout/Geometry.h"

#include <memory>

namespace tavlo {

namespace ui {
class ViewWindow;
}

class PanelController;

class CheatsheetWindow {
public:
    static constexpr ui::Size contentSize{720, 600};
    static constexpr ui::Size minimumContentSize{480, 320};

    CheatsheetWindow();
    ~CheatsheetWindow();
    CheatsheetWindow(const CheatsheetWindow&) = delete;
    CheatsheetWindow& operator=(const CheatsheetWindow&) = delete;

    // The controller must outlive the window; it owns this object. A new window is drawn in
    // `environment` (the opener's theme), titled in its locale.
    void show(PanelController& controller, ui::EnvironmentValues environment = {});
    // The window is about to close: forgets it.
    void windowWillClose();
    // The open window; none while closed.
    ui::ViewWindow* window() const { return window_.get(); }

private:
    std::unique_ptr<ui::ViewWindow> window_;
};

} // namespace tavlo
