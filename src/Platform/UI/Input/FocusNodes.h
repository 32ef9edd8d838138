// The nodes the focus modifiers make (Focus.h), as the focus manager finds them in the tree.
#pragma once

#include "Platform/UI/Binding.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/Input/Focus.h"
#include "Platform/UI/State.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {

namespace env {
// Whether a `focusable` modifier (focusable or not) lies around. A button (Button.h) is a view Tab
// reaches of its own unless one does: the button is then a part of that view (a row of swatches
// the arrows step, a view that takes the focus for it), and `focusable(false)` keeps it out of the
// Tab order. A popover's content starts afresh, as a window of its own.
inline const EnvironmentKey<bool> isInsideFocusModifier{"isInsideFocusModifier", false};
} // namespace env

// A view that may take the focus. Whether it has it lives in the state of the component around
// it, so that setting it evaluates that component again and the subtree reads `env::isFocused`.
class FocusTargetNode final : public PassThroughNode {
public:
    FocusTargetNode(View child, bool focusable, FocusInteractions interactions, State<bool> focused)
        : PassThroughNode(std::move(child)), focusable_(focusable), interactions_(interactions), focused_(std::move(focused))
    {
    }

    bool isFocusable() const { return focusable_; }
    std::uint8_t roles() const override { return focusable_ ? NodeRoles::focus : 0; }
    FocusInteractions interactions() const { return interactions_; }
    bool isFocused() const { return *focused_; }
    void setFocused(bool focused) const { focused_.set(focused); }

    void describe(const Element& element, LayoutDump::Node& node) const override;
    std::vector<AccessibilityElement> accessibility(const Element& element, AccessibilityPass& pass,
                                                    const AccessibilityAttributes& pending) const override;

private:
    bool focusable_;
    FocusInteractions interactions_;
    State<bool> focused_;
};

// A `focused` binding. Its element keeps the value last read, so only changes move the focus.
class FocusBindingNode final : public PassThroughNode {
public:
    FocusBindingNode(View child, Binding<bool> binding) : PassThroughNode(std::move(child)), binding_(std::move(binding)) { }

    const Binding<bool>& binding() const { return binding_; }
    std::uint8_t roles() const override { return NodeRoles::focus; }

private:
    Binding<bool> binding_;
};

struct FocusBindingMemory final : ElementState {
    std::optional<bool> lastRead;
};

// A focus section; its element remembers the view last focused in it, or for a region, whether
// the reading focus is on it.
class FocusSectionNode final : public PassThroughNode {
public:
    FocusSectionNode(View child, FocusPresentation presentation, FocusRegion region)
        : PassThroughNode(std::move(child)), presentation_(presentation), region_(std::move(region))
    {
    }

    std::uint8_t roles() const override
    {
        return isRegion() ? static_cast<std::uint8_t>(NodeRoles::focus | NodeRoles::readingRegion) : NodeRoles::focus;
    }
    bool isModal() const { return presentation_ == FocusPresentation::modal; }
    bool isRegion() const { return presentation_ == FocusPresentation::region; }
    const FocusRegion& region() const { return region_; }

    std::vector<AccessibilityElement> accessibility(const Element& element, AccessibilityPass& pass,
                                                    const AccessibilityAttributes& pending) const override;

private:
    FocusPresentation presentation_;
    FocusRegion region_;
};

struct FocusSectionMemory final : ElementState {
    std::shared_ptr<ElementReference> lastFocused;
    // A region's: whether a screen reader is to read it as the focused element, and the value of
    // its `isRead` binding last read, so that only changes move the reading focus.
    bool isRead = false;
    std::optional<bool> lastRead;
};

} // namespace tavlo::ui
