/*
 * Answers accessibility reads for one X11 window from two sources. The role is fixed, and title,
 * position and size are asked of the desktop afresh on each read. Every other attribute is passed
 * on, with its timeout, to the AT-SPI node that frame() finds and keeps, and comes back empty when
 * there is no such node.
 */
#include "TavloSystem/X11WindowNode.h"

namespace tavlo {

X11WindowNode::X11WindowNode(std::shared_ptr<DesktopApplications> applications, X11Window window, std::shared_ptr<AtspiApplication> atspi)
    : applications_(std::move(applications)), window_(window), atspi_(std::move(atspi))
{
}

std::shared_ptr<AccessibilityNode> X11WindowNode::frame(Duration timeout)
{
    // Held during the lookup as well, so threads that ask at the same time wait for one search and
    // then share its result.
    std::lock_guard lock(frameMutex_);
    if (frame_)
        return frame_;
    auto root = atspi_ ? atspi_->root(timeout) : nullptr;
    if (!root)
        return nullptr;
    for (const char* attribute : {"AXFocusedWindow", "AXMainWindow"})
        if (const auto value = root->copyAttributeValue(attribute, timeout))
            if (const auto* node = std::get_if<std::shared_ptr<AccessibilityNode>>(&*value)) {
                frame_ = *node;
                return frame_;
            }
    // A miss is not stored, so the next read searches again and can find a frame that appears
    // later.
    return nullptr;
}

std::optional<AccessibilityNodeValue> X11WindowNode::copyAttributeValue(const std::string& attribute, Duration timeout)
{
    X11Desktop& desktop = applications_->desktop();
    if (attribute == "AXRole")
        return std::string("AXWindow");
    if (attribute == "AXTitle") {
        const auto title = desktop.title(window_);
        return title ? std::optional<AccessibilityNodeValue>(*title) : std::nullopt;
    }
    if (attribute == "AXPosition" || attribute == "AXSize") {
        const auto rect = desktop.frame(window_);
        if (!rect)
            return std::nullopt;
        if (attribute == "AXPosition")
            return AccessibilityPoint{rect->x, rect->y};
        return AccessibilitySize{rect->width, rect->height};
    }
    // The attributes above never get here, so they work without an AT-SPI application and do not
    // wait for frameMutex_.
    auto inside = frame(timeout);
    return inside ? inside->copyAttributeValue(attribute, timeout) : std::nullopt;
}

std::vector<AccessibilityNodeValue> X11WindowNode::copyAttributeValues(const std::string& attribute, int limit, Duration timeout)
{
    auto inside = frame(timeout);
    return inside ? inside->copyAttributeValues(attribute, limit, timeout) : std::vector<AccessibilityNodeValue>{};
}

std::optional<AccessibilityNodeValue>
X11WindowNode::copyParameterizedAttributeValue(const std::string& attribute, const AccessibilityNodeValue& parameter, Duration timeout)
{
    auto inside = frame(timeout);
    return inside ? inside->copyParameterizedAttributeValue(attribute, parameter, timeout) : std::nullopt;
}

} // namespace tavlo
