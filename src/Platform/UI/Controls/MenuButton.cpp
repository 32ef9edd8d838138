/*
 * Builds a button whose click, or an outside opener, shows a menu through the environment's
 * presenter. Evaluating the view bundles the presenter, the item builder and an anchor lookup into
 * one `open` function; layout later stores the button's frame in a shared box, which the lookup
 * reads when the menu opens. Presenters keep their function behind a shared pointer, which gives
 * them their identity.
 */
#include "Platform/UI/Controls/MenuButton.h"

#include "Platform/UI/Controls/Button.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Controls/QtMenu.h"
#include "Platform/UI/Windows/WindowPlacement.h"

namespace tavlo::ui {

// Friend of MenuOpener: the button fills in the private function through it, while holders of an
// opener can only call it.
struct MenuOpenerAccess {
    static void set(MenuOpener& opener, std::function<void()> open) { opener.open_ = std::move(open); }
};

namespace {

// No view names this space, so geometry comes in the root's: the window's content.
constexpr std::string_view contentSpace = "menuButton.content";

struct MenuButtonView {
    std::function<std::vector<MenuItem>()> items;
    View label;
    std::function<void()> primaryAction;
    std::shared_ptr<MenuOpener> opener;

    View body(Context& context) const
    {
        const MenuPresenter present = context.environment(env::menuPresenter);
        // The button's frame in the window's content, as the last layout placed it.
        const std::shared_ptr<std::optional<Rect>> frame = context.state(std::make_shared<std::optional<Rect>>()).get();
        const std::shared_ptr<WindowPlacement> placement = context.environment(env::windowPlacement);
        const bool rightToLeft = context.environment(env::layoutDirection) == LayoutDirection::rightToLeft;
        // Runs when the menu opens, not when the view is evaluated, so it uses the latest frame.
        // With no placement, no frame yet or a failed conversion it gives nullopt, and the default
        // presenter then opens at the pointer.
        const auto anchor = [frame, placement, rightToLeft]() -> std::optional<MenuAnchor> {
            const std::optional<Rect> inWindow = placement && *frame ? placement->windowRect(**frame) : std::nullopt;
            const std::optional<Rect> onScreen = inWindow ? placement->screenRect(*inWindow) : std::nullopt;
            return onScreen ? std::optional(MenuAnchor{*onScreen, rightToLeft}) : std::nullopt;
        };
        const auto open = [present, items = items, anchor] { present(items(), anchor()); };
        if (opener)
            MenuOpenerAccess::set(*opener, open);
        // With a primary action the items go to contextMenu directly; `open` is then reached only
        // through the opener.
        const View button = primaryAction ? Button(primaryAction, label).contextMenu(items) : Button(open, label);
        return button.onGeometry(std::string(contentSpace), [frame](Rect placed) { *frame = placed; });
    }

    // Actions cannot be compared.
    bool operator==(const MenuButtonView&) const { return false; }
};

} // namespace

MenuPresenter::MenuPresenter()
    : MenuPresenter(Present([](const std::vector<MenuItem>& items, const std::optional<MenuAnchor>& anchor) {
          if (anchor)
              popUpMenuUnder(items, anchor->control, anchor->rightToLeft);
          else
              popUpMenu(items);
      }))
{
}

MenuPresenter::MenuPresenter(Present present) : present_(std::make_shared<const Present>(std::move(present)))
{
}

// Adapts a function that takes only the entries by dropping the anchor.
MenuPresenter::MenuPresenter(std::function<void(const std::vector<MenuItem>&)> present)
    : MenuPresenter(
        Present([present = std::move(present)](const std::vector<MenuItem>& items, const std::optional<MenuAnchor>&) { present(items); }))
{
}

View MenuButton(std::function<std::vector<MenuItem>()> items, View label, std::function<void()> primaryAction,
                std::shared_ptr<MenuOpener> opener)
{
    return MenuButtonView{std::move(items), std::move(label), std::move(primaryAction), std::move(opener)};
}

} // namespace tavlo::ui
