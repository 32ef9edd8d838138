// The nodes the keyboard modifiers make (KeyboardShortcut.h, ExitCommand.h, ModalPresentation.h),
// for the key routing that looks for them (ShortcutRouting.h). Each passes its child through
// unchanged for layout, drawing and hit testing.
#pragma once

#include "Platform/UI/Input/KeyboardShortcut.h"
#include "Platform/UI/ViewNode.h"

#include <functional>

namespace tavlo::ui {

class KeyboardShortcutNode final : public PassThroughNode {
public:
    KeyboardShortcutNode(View child, KeyboardShortcut shortcut) : PassThroughNode(std::move(child)), shortcut_(std::move(shortcut)) { }
    const KeyboardShortcut& shortcut() const { return shortcut_; }
    std::uint8_t roles() const override { return NodeRoles::routesKeys; }

private:
    KeyboardShortcut shortcut_;
};

class ExitCommandNode final : public PassThroughNode {
public:
    ExitCommandNode(View child, std::function<void()> action) : PassThroughNode(std::move(child)), action_(std::move(action)) { }
    const std::function<void()>& action() const { return action_; }

private:
    std::function<void()> action_;
};

class ModalPresentationNode final : public PassThroughNode {
public:
    using PassThroughNode::PassThroughNode;
    std::uint8_t roles() const override { return NodeRoles::routesKeys; }
};

} // namespace tavlo::ui
