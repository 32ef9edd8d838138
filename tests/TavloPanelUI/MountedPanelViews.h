// Panel views mounted in a view tree of their own, laid out as an 820 by 500 window would show
// them (left to right unless a test says otherwise), with keys pressed through the tree's router
// as an offscreen window hands them on: the monitors, then the focus chain of whatever view has
// the focus, then the exit commands; buttons pressed through the accessibility tree.
#pragma once

#include "PanelKeyPresses.h"
#include "Platform/Concurrency/ManualExecutor.h"
#include "Platform/UI/Accessibility/AccessibilityElement.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/EventRouter.h"
#include "Platform/UI/Text/FixedAdvanceMeasurer.h"
#include "Platform/UI/Input/KeyPress.h"
#include "Platform/UI/Layout/Proposal.h"
#include "Platform/UI/ViewTree.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::testing {

class MountedPanelViews {
public:
    MountedPanelViews(ui::View root, ManualExecutor& main, ui::LayoutDirection direction = ui::LayoutDirection::leftToRight)
        : main_(main), tree_(std::move(root), main, measurer_,
                             ui::EnvironmentValues().with(ui::env::locale, Locale("en_US")).with(ui::env::layoutDirection, direction)),
          router_(tree_)
    {
        settle();
    }

    ~MountedPanelViews() { main_.runUntilIdle(); }

    MountedPanelViews(const MountedPanelViews&) = delete;
    MountedPanelViews& operator=(const MountedPanelViews&) = delete;

    // Runs what the views scheduled and lays them out again until the focus has followed.
    void settle()
    {
        for (int round = 0; round < 3; ++round) {
            main_.runUntilIdle();
            tree_.layout(ui::Proposal::exactly({820, 500}));
        }
    }

    // The same key with no server's key code, so the panel reads it by its character; whether a
    // step of the tree consumed it.
    bool press(const PanelKeyPress& press)
    {
        const bool consumed = router_.keyPressed(eventOf(press));
        settle();
        return consumed;
    }

    // Presses the first button whose spoken label starts with `label`, as a screen reader would;
    // false when there is none.
    bool pressButton(std::string_view label)
    {
        const std::function<const ui::AccessibilityElement*(const ui::AccessibilityElement&)> find =
            [&](const ui::AccessibilityElement& element) -> const ui::AccessibilityElement* {
            if (element.press && element.label.starts_with(label))
                return &element;
            for (const ui::AccessibilityElement& child : element.children)
                if (const ui::AccessibilityElement* found = find(child))
                    return found;
            return nullptr;
        };
        const ui::AccessibilityElement root = tree_.accessibility();
        const ui::AccessibilityElement* button = find(root);
        if (button == nullptr || !button->perform("press"))
            return false;
        settle();
        return true;
    }

private:
    static ui::KeyPress eventOf(const PanelKeyPress& press)
    {
        using UI = ui::KeyPress::Key;
        ui::KeyPress event{.modifiers = press.modifiers, .text = press.text.value_or("")};
        switch (press.key.keyCase) {
        case KeyCase::character:
            event.key = UI::character;
            event.character = press.key.character;
            break;
        case KeyCase::digit:
            event.key = UI::character;
            event.character = std::to_string(press.key.digit);
            break;
        case KeyCase::returnKey:
            event.key = UI::enter;
            break;
        case KeyCase::tab:
            event.key = UI::tab;
            break;
        case KeyCase::escape:
            event.key = UI::escape;
            break;
        case KeyCase::backspace:
            event.key = UI::backspace;
            break;
        case KeyCase::forwardDelete:
            event.key = UI::delete_;
            break;
        case KeyCase::space:
            event.key = UI::space;
            break;
        case KeyCase::up:
            event.key = UI::up;
            break;
        case KeyCase::down:
            event.key = UI::down;
            break;
        case KeyCase::left:
            event.key = UI::left;
            break;
        case KeyCase::right:
            event.key = UI::right;
            break;
        case KeyCase::pageUp:
            event.key = UI::pageUp;
            break;
        case KeyCase::pageDown:
            event.key = UI::pageDown;
            break;
        case KeyCase::home:
            event.key = UI::home;
            break;
        case KeyCase::end:
            event.key = UI::end;
            break;
        }
        return event;
    }

    ManualExecutor& main_;
    const ui::FixedAdvanceMeasurer measurer_;
    ui::ViewTree tree_;
    ui::EventRouter router_;
};

} // namespace tavlo::testing
