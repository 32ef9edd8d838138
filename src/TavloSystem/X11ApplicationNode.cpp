/*
 * Answers accessibility queries for one process from two sources: role and windows from the window
 * manager, anything else from the AT-SPI root. That root is found on first need through an
 * AtspiApplication, which the window nodes made here share.
 */
#include "TavloSystem/X11ApplicationNode.h"

#include "TavloSystem/X11WindowNode.h"

namespace tavlo {

std::shared_ptr<AccessibilityNode> AtspiApplication::root(Duration timeout)
{
    std::lock_guard lock(mutex_);
    // The lock is held through the lookup, so a second caller waits for its result instead of
    // repeating it. `looked_` is set even when nothing was found, so an application without a tree
    // is asked for once.
    if (!looked_ && atspi_) {
        root_ = atspi_->application(pid_, timeout);
        looked_ = true;
    }
    return root_;
}

X11ApplicationNode::X11ApplicationNode(std::shared_ptr<DesktopApplications> applications, std::shared_ptr<AtspiDesktop> atspi,
                                       std::int32_t pid)
    : applications_(std::move(applications)), pid_(pid), atspi_(std::make_shared<AtspiApplication>(std::move(atspi), pid))
{
}

std::optional<AccessibilityNodeValue> X11ApplicationNode::copyAttributeValue(const std::string& attribute, Duration timeout)
{
    if (attribute == "AXRole")
        return std::string("AXApplication");
    if (attribute == "AXFocusedWindow" || attribute == "AXMainWindow") {
        // The flag is true for the focused window and false for the main one.
        const auto window = applications_->windowOf(pid_, attribute == "AXFocusedWindow");
        if (!window)
            return std::nullopt;
        return std::shared_ptr<AccessibilityNode>(std::make_shared<X11WindowNode>(applications_, *window, atspi_));
    }
    auto root = atspi_->root(timeout);
    // Without a root the attribute counts as absent, not as an error.
    return root ? root->copyAttributeValue(attribute, timeout) : std::nullopt;
}

std::vector<AccessibilityNodeValue> X11ApplicationNode::copyAttributeValues(const std::string& attribute, int limit, Duration timeout)
{
    auto root = atspi_->root(timeout);
    return root ? root->copyAttributeValues(attribute, limit, timeout) : std::vector<AccessibilityNodeValue>{};
}

std::optional<AccessibilityNodeValue>
X11ApplicationNode::copyParameterizedAttributeValue(const std::string& attribute, const AccessibilityNodeValue& parameter, Duration timeout)
{
    auto root = atspi_->root(timeout);
    return root ? root->copyParameterizedAttributeValue(attribute, parameter, timeout) : std::nullopt;
}

} // namespace tavlo
