// Screens, pointer and front window that a test sets, and a fader whose fades end when the test
// says: the presenter's collaborators without a display.
#pragma once

#include "TavloWindowing/PanelScreenEnvironment.h"
#include "TavloWindowing/RectMath.h"
#include "TavloWindowing/WindowFader.h"

#include <functional>
#include <vector>

namespace tavlo::testing {

class FakeScreens final : public PanelScreenEnvironment {
public:
    std::vector<ScreenGeometry> screenList;
    ui::Point pointer;
    std::optional<ui::Rect> frontFrame;
    // The offscreen desktop is 2000 points high; the primary screen's bottom edge lies there.
    ScreenCoordinates conversion{0, 2000};

    std::vector<ScreenGeometry> screens() override { return screenList; }
    ui::Point mouseLocation() override { return pointer; }
    std::optional<ui::Rect> frontmostWindowFrame() override { return frontFrame; }
    ScreenCoordinates coordinates() override { return conversion; }
};

class FakeFader final : public WindowFader {
public:
    std::vector<std::function<void()>> completions;

    void fadeOut(QWidget&, Duration, std::function<void()> completion) override { completions.push_back(std::move(completion)); }
};

inline ScreenGeometry plainScreen(std::string id, double x, double y, double width, double height)
{
    const ui::Rect frame = rects::make(x, y, width, height);
    return {std::move(id), frame, frame, 0};
}

} // namespace tavlo::testing
