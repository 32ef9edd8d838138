// A menu drawn as a button: the label in the environment's button style, with no menu indicator.
// Without a primary action a click opens the menu; with one, a click runs the action and the menu
// opens on a secondary click (a press held long enough is its holder's to add, as the holder owns
// the clock it times with). The entries are built each time the menu opens, so they follow the
// state of that moment.
//
// Menus open through the environment's menu presenter: Qt's menu at the pointer by default; tests
// set one that records what would open. Presenters compare by identity.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/MenuItem.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <vector>

namespace tavlo::ui {

class MenuPresenter {
public:
    // The default: Qt's menu at the pointer.
    MenuPresenter();
    explicit MenuPresenter(std::function<void(const std::vector<MenuItem>&)> present);

    void operator()(const std::vector<MenuItem>& items) const { (*present_)(items); }

    bool operator==(const MenuPresenter& other) const { return present_ == other.present_; }

private:
    std::shared_ptr<const std::function<void(const std::vector<MenuItem>&)>> present_;
};

namespace env {
inline const EnvironmentKey<MenuPresenter> menuPresenter{"menuPresenter", MenuPresenter()};
} // namespace env

View MenuButton(std::function<std::vector<MenuItem>()> items, View label, std::function<void()> primaryAction = {});

} // namespace tavlo::ui
