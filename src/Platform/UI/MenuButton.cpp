#include "Platform/UI/MenuButton.h"

#include "Platform/UI/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/QtMenu.h"

namespace tavlo::ui {
namespace {

struct MenuButtonView {
    std::function<std::vector<MenuItem>()> items;
    View label;
    std::function<void()> primaryAction;

    View body(Context& context) const
    {
        const MenuPresenter present = context.environment(env::menuPresenter);
        if (!primaryAction)
            return Button([present, items = items] { present(items()); }, label);
        return Button(primaryAction, label).contextMenu(items);
    }

    // Actions cannot be compared.
    bool operator==(const MenuButtonView&) const { return false; }
};

} // namespace

MenuPresenter::MenuPresenter() : MenuPresenter([](const std::vector<MenuItem>& items) { popUpMenu(items); }) {}

MenuPresenter::MenuPresenter(std::function<void(const std::vector<MenuItem>&)> present)
    : present_(std::make_shared<const std::function<void(const std::vector<MenuItem>&)>>(std::move(present)))
{
}

View MenuButton(std::function<std::vector<MenuItem>()> items, View label, std::function<void()> primaryAction)
{
    return MenuButtonView{std::move(items), std::move(label), std::move(primaryAction)};
}

} // namespace tavlo::ui
