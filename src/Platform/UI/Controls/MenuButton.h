// A menu drawn as a button: the label in the environment's button style, with no menu indicator.
// Without a primary action a click opens the menu; with one, a click runs the action and the menu
// opens on a secondary click. A press held long enough is its holder's to add, as the holder owns
// the clock it times with: it opens the menu through a `MenuOpener` it gave the button, so that
// menu too opens under the control. The entries are built each time the menu opens, so they
// follow the state of that moment.
//
// Menus open through the environment's menu presenter: by default Qt's menu under the control
// (its leading edges aligned, trailing right to left) when the window's placement tells where the
// control is on the screen, else at the pointer; tests set one that records what would open.
// Presenters compare by identity.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Controls/MenuItem.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo::ui {

// The control a menu opens from: its rectangle in global points (y up, WindowPlacement's).
struct MenuAnchor {
    Rect control;
    bool rightToLeft = false;

    bool operator==(const MenuAnchor&) const = default;
};

class MenuPresenter {
public:
    using Present = std::function<void(const std::vector<MenuItem>&, const std::optional<MenuAnchor>&)>;

    // The default: Qt's menu under its control, or at the pointer.
    MenuPresenter();
    explicit MenuPresenter(Present present);
    // One that does not ask where the control is.
    explicit MenuPresenter(std::function<void(const std::vector<MenuItem>&)> present);

    void operator()(const std::vector<MenuItem>& items, const std::optional<MenuAnchor>& anchor = std::nullopt) const
    {
        (*present_)(items, anchor);
    }

    bool operator==(const MenuPresenter& other) const { return present_ == other.present_; }

private:
    std::shared_ptr<const Present> present_;
};

namespace env {
inline const EnvironmentKey<MenuPresenter> menuPresenter{"menuPresenter", MenuPresenter()};
} // namespace env

// Opens a menu button's menu from outside its click, as the click would. The button fills it in
// each time it is evaluated; until then `open` does nothing.
class MenuOpener {
public:
    void open() const
    {
        if (open_)
            open_();
    }

private:
    friend struct MenuOpenerAccess;
    std::function<void()> open_;
};

View MenuButton(std::function<std::vector<MenuItem>()> items, View label, std::function<void()> primaryAction = {},
                std::shared_ptr<MenuOpener> opener = nullptr);

} // namespace tavlo::ui
