// A menu button hands its presenter the control's rectangle on the screen, read through the
// window's placement, so the menu opens under the control rather than at the pointer; right to
// left it says so, for the menu to align its trailing edge. Without a placement there is no anchor.
#include "LayoutTesting.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Controls/MenuButton.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Windows/WindowPlacement.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

namespace tavlo::ui {
namespace {

// The content starts 5 points into a window whose corner is at (100, 200) on the screen.
class ShiftedWindow final : public WindowPlacement {
public:
    Point pointerLocation() const override { return {}; }
    std::optional<Point> position() const override { return Point{100, 200}; }
    void setPosition(Point) override { }
    std::optional<Rect> contentRect(std::string_view, const Rect&) const override { return std::nullopt; }
    std::optional<Rect> windowRect(const Rect& content) const override
    {
        return Rect{{content.minX() + 5, content.minY() + 5}, content.size};
    }
    std::optional<Rect> screenRect(const Rect& window) const override
    {
        return Rect{{window.minX() + 100, window.minY() + 200}, window.size};
    }
    std::optional<Rect> frame() const override { return std::nullopt; }
    std::optional<Rect> visibleFrame() const override { return std::nullopt; }
    std::optional<Image> snapshot(const Rect&) const override { return std::nullopt; }
};

TEST(MenuButtons, TheMenuOpensUnderItsControlAsTheWindowPlacesIt)
{
    struct Case {
        const char* name;
        bool placed;
        LayoutDirection direction;
        std::optional<MenuAnchor> expected;
    };
    const std::vector<Case> cases{
        {"left to right", true, LayoutDirection::leftToRight, MenuAnchor{{}, false}},
        {"right to left", true, LayoutDirection::rightToLeft, MenuAnchor{{}, true}},
        {"in no window", false, LayoutDirection::leftToRight, std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<std::optional<MenuAnchor>> opened;
        EnvironmentValues environment =
            EnvironmentValues()
                .with(env::layoutDirection, c.direction)
                .with(env::menuPresenter,
                      MenuPresenter(MenuPresenter::Present(
                          [&](const std::vector<MenuItem>&, const std::optional<MenuAnchor>& anchor) { opened.push_back(anchor); })));
        if (c.placed)
            environment = environment.with(env::windowPlacement, std::shared_ptr<WindowPlacement>(std::make_shared<ShiftedWindow>()));
        const FixedAdvanceMeasurer measurer;
        ManualExecutor executor;
        ViewTree tree(MenuButton([] { return std::vector<MenuItem>{MenuItem{.title = "Only"}}; }, Text("More"))
                          .testTag("button")
                          .padding(EdgeInsets{.top = 40, .leading = 30})
                          .frame(FrameLimits{.alignment = Alignment::topLeading}),
                      executor, measurer, environment);
        tree.layout(Proposal::exactly({300, 200}));
        executor.runUntilIdle();
        // The button sits 30 points in and 40 down in the content.
        const Rect frame = tree.dump().find("button").frame;
        std::optional<MenuAnchor> expected = c.expected;
        if (expected)
            expected->control = Rect{{frame.minX() + 5 + 100, frame.minY() + 5 + 200}, frame.size};

        EventRouter router(tree);
        const Point inside{frame.minX() + 2, frame.minY() + 2};
        router.pointerPressed(inside, 1, {});
        router.pointerReleased(inside, {});
        executor.runUntilIdle();
        ASSERT_EQ(opened.size(), 1U);
        EXPECT_EQ(opened.front(), expected);
    }
}

} // namespace
} // namespace tavlo::ui
