// Who draws the glass behind the panel: the panel window, or the view tree itself (which lets
// sheets float over the shelf), and where a frame is committed to the screen.
#pragma once

#include "Platform/UI/EnvironmentKey.h"

#include <functional>
#include <memory>

namespace tavlo {

enum class PanelGlass { window, view };

// Runs an action once the window has shown the frame drawn after it was asked: the end of the
// panel's open time. The window side sets it; without one the action runs at the next turn.
struct PanelFrameCommits {
    using AfterNextCommit = std::function<void(std::function<void()> action)>;
    std::shared_ptr<const AfterNextCommit> afterNextCommit;

    bool operator==(const PanelFrameCommits&) const = default;
};

inline const ui::EnvironmentKey<PanelFrameCommits> panelFrameCommits{"panelFrameCommits", PanelFrameCommits{}};

} // namespace tavlo
