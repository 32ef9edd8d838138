#include "TavloOnboardingUI/OnboardingPicker.h"

#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloDesign/TavloFont.h"
#include "TavloDesign/TavloFontModifier.h"
#include "TavloDesign/TavloSelectionRingModifier.h"

#include "Platform/UI/AccessibilityAttributes.h"
#include "Platform/UI/ButtonStyle.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Focus.h"
#include "Platform/UI/KeyPress.h"
#include "Platform/UI/MenuButton.h"
#include "Platform/UI/MenuItem.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/Stack.h"
#include "Platform/UI/Symbol.h"
#include "Platform/UI/Text.h"

namespace tavlo {

namespace {

constexpr double pickerCornerRadius = 6;

std::vector<ui::MenuItem> pickerItems(const OnboardingPickerConfiguration& configuration)
{
    std::vector<ui::MenuItem> items;
    for (std::size_t position = 0; position < configuration.titles.size(); ++position)
        items.push_back({.title = configuration.titles[position],
                         .isChecked = configuration.selection == position,
                         .action = [choose = configuration.choose, position] { choose(position); }});
    return items;
}

struct PickerButton {
    OnboardingPickerConfiguration configuration;

    ui::View body(ui::Context& context) const
    {
        const bool focused = context.environment(ui::env::isFocused);
        const std::string title = configuration.selection ? configuration.titles[*configuration.selection] : std::string();
        const ui::View face = ui::HStack({ui::VerticalAlignment::center, 6},
                                         {ui::Text(title).modifier(tavloFont(TavloFont::body)).foregroundStyle(TavloColor::textPrimary()),
                                          ui::Symbol("chevron.up.chevron.down", 9, ui::Font::Weight::semibold).foregroundStyle(TavloColor::glyphSecondary())})
                                  .padding(ui::EdgeInsets{.top = 3, .leading = 8, .bottom = 3, .trailing = 6})
                                  .background(ui::RoundedRectangle(pickerCornerRadius).fill(TavloColor::surfaceCard()))
                                  .modifier(tavloBorder(TavloColor::lineCard(), pickerCornerRadius));
        return ui::MenuButton([configuration = configuration] { return pickerItems(configuration); }, face)
            .buttonStyle(ui::plainButtonStyle())
            .fixedSize()
            .modifier(tavloSelectionRing(focused ? TavloSelectionState::selected : TavloSelectionState::none, pickerCornerRadius));
    }

    bool operator==(const PickerButton&) const { return false; }
};

struct PickerKeys {
    OnboardingPickerConfiguration configuration;

    ui::View body(ui::Context& context, const ui::View& content) const
    {
        const ui::MenuPresenter present = context.environment(ui::env::menuPresenter);
        return content.onKeyPress([configuration = configuration, present](const ui::KeyPress& press) {
            if (!press.modifiers.isEmpty() || configuration.titles.empty())
                return false;
            const std::size_t last = configuration.titles.size() - 1;
            switch (press.key) {
            case ui::KeyPress::Key::space: present(pickerItems(configuration)); return true;
            case ui::KeyPress::Key::up: configuration.choose(configuration.selection && *configuration.selection > 0 ? *configuration.selection - 1 : 0); return true;
            case ui::KeyPress::Key::down: configuration.choose(configuration.selection ? std::min(*configuration.selection + 1, last) : 0); return true;
            default: return false;
            }
        });
    }

    bool operator==(const PickerKeys&) const { return false; }
};

} // namespace

ui::View OnboardingPicker(OnboardingPickerConfiguration configuration)
{
    const std::string label = configuration.label;
    const std::string value = configuration.selection ? configuration.titles[*configuration.selection] : std::string();
    return ui::View(PickerButton{configuration})
        .focusable(true, ui::FocusInteractions::tab)
        .modifier(PickerKeys{std::move(configuration)})
        .accessibilityElement(ui::AccessibilityChildBehavior::ignore)
        .accessibilityLabel(label)
        .accessibilityValue(value)
        .accessibilityAddTraits(ui::AccessibilityTraits::button);
}

} // namespace tavlo
