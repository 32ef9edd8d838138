// The detached preview windows of clips: ordinary application windows apart from the panel, which
// stay open after it hides. At most one per clip: opening a clip that has one brings it forward,
// untouched (not re-centred, title kept); a new one is centred in the work area of the panel's
// screen, titled "title — subtitle" (X11 has one title: the clip's display title, "Clip" when it
// is empty, then its source and age as the window opened), and carries the identifier of the
// panel's detached windows as its object name and WM_WINDOW_ROLE, by which closing them all and the
// panel's outside clicks recognise it. Closing a window forgets it. The panel's capture setting
// changes nothing here: X11 cannot keep a window out of screen captures. Main thread only.
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "TavloDomain/ClipID.h"

#include <memory>
#include <unordered_map>

namespace tavlo {

namespace ui {
class ViewWindow;
}

class PanelController;
struct ClipSummary;

class PreviewWindows {
public:
    static constexpr ui::Size contentSize{760, 560};
    static constexpr ui::Size minimumContentSize{420, 300};

    PreviewWindows();
    ~PreviewWindows();
    PreviewWindows(const PreviewWindows&) = delete;
    PreviewWindows& operator=(const PreviewWindows&) = delete;

    // The controller must outlive the windows; it owns this object.
    void open(const ClipSummary& summary, PanelController& controller);
    void windowWillClose(const ClipID& clip);
    void closeAll();

    // The clip's open window; none when it has none.
    ui::ViewWindow* window(const ClipID& clip) const;
    std::size_t count() const { return windows_.size(); }

private:
    std::unordered_map<ClipID, std::unique_ptr<ui::ViewWindow>> windows_;
};

} // namespace tavlo
