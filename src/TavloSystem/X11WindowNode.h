// A top-level window: title, position and size from the window manager; its contents (document,
// children, focus) from the application's AT-SPI frame.
#pragma once

#include "Platform/Desktop/AccessibilityNode.h"
#include "TavloSystem/DesktopApplications.h"
#include "TavloSystem/X11ApplicationNode.h"

#include <memory>
#include <mutex>

namespace tavlo {

class X11WindowNode final : public AccessibilityNode {
public:
    X11WindowNode(std::shared_ptr<DesktopApplications> applications, X11Window window, std::shared_ptr<AtspiApplication> atspi);

    std::optional<AccessibilityNodeValue> copyAttributeValue(const std::string& attribute, Duration timeout) override;
    std::vector<AccessibilityNodeValue> copyAttributeValues(const std::string& attribute, int limit, Duration timeout) override;
    std::optional<AccessibilityNodeValue>
    copyParameterizedAttributeValue(const std::string& attribute, const AccessibilityNodeValue& parameter, Duration timeout) override;

private:
    // The application's AT-SPI frame that stands for this window: its active frame, else its first.
    // Found once and kept, as every read inside the window goes through it.
    std::shared_ptr<AccessibilityNode> frame(Duration timeout);

    std::shared_ptr<DesktopApplications> applications_;
    X11Window window_;
    std::shared_ptr<AtspiApplication> atspi_;
    std::mutex frameMutex_;
    std::shared_ptr<AccessibilityNode> frame_;
};

} // namespace tavlo
