// The gallery showing a copied library's clips in a window on the library's display and buses, as
// a user would open it: found with xdotool, clicked and typed at through XTEST, grabbed with xwd,
// and read through the layout dump the window writes after each frame.
#pragma once

#include "CopiedClipsLibrary.h"

#include "AppSession/AppProcess.h"
#include "TestSupport/WindowGrab.h"

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace tavlo::testing {

// One line of a layout dump: a view's kind, test tag, frame in window points and drawn text.
struct DumpedView {
    std::string kind;
    std::string tag;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    // The first line of its text, for a text view.
    std::string text;
};

// Whether a pixel shows the colour. Thumbnails are stored lossy (HEIC): a flat colour comes back
// within a few levels.
bool near(const WindowGrab::RGB& pixel, const WindowGrab::RGB& colour);

std::vector<DumpedView> parseLayoutDump(const std::string& dump);
// The views of the dump with that tag, in dump order (depth first).
std::vector<DumpedView> viewsTagged(const std::vector<DumpedView>& views, const std::string& tag);

class GalleryWindow {
public:
    // Starts `tavlo-ui-gallery --page PAGE --data-dir D` in a window and waits for its first
    // layout dump; `ready()` says whether it came.
    GalleryWindow(const CopiedClipsLibrary& library, const std::string& page, const AppProcess::Environment& extra = {});
    ~GalleryWindow();

    bool ready() const { return !window_.empty(); }
    const std::string& windowID() const { return window_; }
    AppProcess& process() { return gallery_; }

    // The latest dump once `condition` holds of it, waiting for frames to come; none when it does
    // not within a minute (`latestDump` then says what the window showed).
    std::optional<std::vector<DumpedView>> waitForLayout(const std::function<bool(const std::vector<DumpedView>&)>& condition);
    std::string latestDump() const;
    WindowGrab grab() const;
    // A click of the first button at a point of the window.
    void click(double x, double y) const;
    // A key pressed and released in the focused window, as xdotool names it ("d").
    void press(const std::string& key) const;

private:
    const CopiedClipsLibrary& library_;
    std::filesystem::path folder_;
    std::filesystem::path dump_;
    AppProcess gallery_;
    std::string window_;
};

} // namespace tavlo::testing
