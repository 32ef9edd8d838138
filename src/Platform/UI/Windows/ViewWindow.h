// An ordinary top-level window of the application that shows a view tree: titled, closable,
// minimisable and resizable, opened at its content size centred in the work area of a chosen
// screen (the primary one unless told), never smaller than its minimum content size. It may carry
// a toolbar of text buttons above the view tree. Its identifier is the Qt object name of the window and
// its X11 WM_WINDOW_ROLE, so the application and its tests can find it.
//
// Closing it (the title bar's button, Ctrl+W as the application's menu binds it, `close`) tells
// the owner through `onClose`; the owner then usually destroys it, which is safe inside that
// callback. Main thread only, with a QApplication running.
#pragma once

#include "Platform/UI/EnvironmentValues.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {
class MainExecutor;
}

namespace tavlo::ui {

class ViewTree;
class ViewWidget;

class ViewWindow {
public:
    struct ToolbarButton {
        std::string title;
        // Drawn as the window's default button.
        bool prominent = false;
        std::function<void()> action;
    };

    struct Configuration {
        std::string title;
        Size contentSize;
        Size minimumContentSize;
        std::string identifier;
        std::function<void()> onClose;
        EnvironmentValues environment;
        std::vector<ToolbarButton> toolbar = {};
        // A point (global y-up) on the screen to centre on; none: the primary screen.
        std::optional<Point> screenPoint = std::nullopt;
        // A window opened from a window that keeps above the others (the panel) keeps above them
        // too, else it opens under its opener; Esc closes it, as it closes the sheet it came from.
        bool keepsAboveOthers = false;
        bool closesOnEscape = false;
    };

    // The executor must outlive the window. The window is made hidden; `bringForward` shows it.
    ViewWindow(View root, MainExecutor& executor, Configuration configuration);
    ~ViewWindow();
    ViewWindow(const ViewWindow&) = delete;
    ViewWindow& operator=(const ViewWindow&) = delete;

    // Shows the window if hidden, un-minimises it, raises it and gives it the keyboard.
    void bringForward();
    // Closes the window as the user would.
    void close();
    bool isVisible() const;
    // The content's size in points.
    Size contentSize() const;
    void resize(Size contentSize);

    ViewWidget& widget();
    ViewTree& tree();

private:
    class Window;
    Window* window_;
};

} // namespace tavlo::ui
