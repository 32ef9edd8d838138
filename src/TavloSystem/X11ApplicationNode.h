// An application's accessibility root on this desktop: its windows come from the window manager
// (so titles and frames read without AT-SPI), everything inside them from the application's own
// AT-SPI tree when the accessibility bus is on.
#pragma once

#include "Platform/Desktop/AccessibilityNode.h"
#include "Platform/Desktop/AtspiDesktop.h"
#include "TavloSystem/DesktopApplications.h"

#include <memory>
#include <mutex>

namespace tavlo {

// The AT-SPI root of one process, looked up once, on first use, and shared by its nodes.
class AtspiApplication {
public:
    AtspiApplication(std::shared_ptr<AtspiDesktop> atspi, std::int32_t pid) : atspi_(std::move(atspi)), pid_(pid) { }

    std::shared_ptr<AccessibilityNode> root(Duration timeout);

private:
    std::shared_ptr<AtspiDesktop> atspi_;
    std::int32_t pid_;
    std::mutex mutex_;
    bool looked_ = false;
    std::shared_ptr<AccessibilityNode> root_;
};

class X11ApplicationNode final : public AccessibilityNode {
public:
    X11ApplicationNode(std::shared_ptr<DesktopApplications> applications, std::shared_ptr<AtspiDesktop> atspi, std::int32_t pid);

    std::optional<AccessibilityNodeValue> copyAttributeValue(const std::string& attribute, Duration timeout) override;
    std::vector<AccessibilityNodeValue> copyAttributeValues(const std::string& attribute, int limit, Duration timeout) override;
    std::optional<AccessibilityNodeValue>
    copyParameterizedAttributeValue(const std::string& attribute, const AccessibilityNodeValue& parameter, Duration timeout) override;

private:
    std::shared_ptr<DesktopApplications> applications_;
    std::int32_t pid_;
    std::shared_ptr<AtspiApplication> atspi_;
};

} // namespace tavlo
