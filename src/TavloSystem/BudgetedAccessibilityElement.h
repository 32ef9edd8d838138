// An element of another application's interface whose every read keeps to its request's budget.
//
// Reads made after the budget is spent return nothing at once, without asking the other
// application. Each read may wait at most the element's effective messaging time-out: its own
// messaging time-out, cut to the time the budget had left when the element was made, but never
// below 5 ms. Elements reached through this one (children, parents, the focused element) share
// its budget and messaging time-out.
#pragma once

#include "Platform/Desktop/AccessibilityNode.h"
#include "TavloSystem/AccessibilityBudget.h"
#include "TavloSystem/AccessibilityElement.h"

#include <memory>

namespace tavlo {

class BudgetedAccessibilityElement final : public AccessibilityElement {
public:
    static constexpr Duration minimumMessagingTimeout() { return Duration::milliseconds(5); }

    BudgetedAccessibilityElement(std::shared_ptr<AccessibilityNode> element, AccessibilityBudget budget, Duration messagingTimeout);

    const AccessibilityBudget& budget() const { return budget_; }
    Duration effectiveMessagingTimeout() const { return effectiveTimeout_; }

    std::optional<AccessibilityValue> value(const std::string& attribute) override;
    std::optional<URL> url(const std::string& attribute) override;
    std::shared_ptr<AccessibilityElement> element(const std::string& attribute) override;
    std::vector<std::shared_ptr<AccessibilityElement>> elements(const std::string& attribute, int limit) override;
    std::optional<ScreenRect> frame() override;
    std::optional<ScreenRect> selectionBounds() override;

private:
    std::optional<AccessibilityNodeValue> raw(const std::string& attribute);
    std::shared_ptr<AccessibilityElement> wrap(const AccessibilityNodeValue& value) const;

    std::shared_ptr<AccessibilityNode> element_;
    AccessibilityBudget budget_;
    Duration messagingTimeout_;
    Duration effectiveTimeout_;
};

} // namespace tavlo
