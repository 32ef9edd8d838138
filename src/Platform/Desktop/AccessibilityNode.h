// One element of another application's user interface, as the desktop's accessibility services
// (AT-SPI, and the window manager for top-level windows) expose it.
//
// Reads are named by the attribute names the window-context code asks for ("AXTitle",
// "AXChildren", "AXFocusedWindow", ...); each node maps them onto its own service. Every read
// takes the longest it may wait for the other application; a read that fails, times out or finds
// nothing gives none. Nodes are immutable handles, usable from any thread.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/Desktop/X11Desktop.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

class AccessibilityNode;

struct AccessibilityURLValue {
    std::string text;
};
struct AccessibilityPoint {
    double x = 0;
    double y = 0;
};
struct AccessibilitySize {
    double width = 0;
    double height = 0;
};
struct AccessibilityRange {
    std::int64_t location = 0;
    std::int64_t length = 0;
};

// A raw attribute value; the alternatives stand for the kinds of value the reader tells apart.
using AccessibilityNodeValue = std::variant<bool, std::int64_t, double, std::string, AccessibilityURLValue, AccessibilityPoint,
                                            AccessibilitySize, AccessibilityRange, DesktopRect, std::shared_ptr<AccessibilityNode>>;

class AccessibilityNode {
public:
    virtual ~AccessibilityNode() = default;

    virtual std::optional<AccessibilityNodeValue> copyAttributeValue(const std::string& attribute, Duration timeout) = 0;
    // At most `limit` values of a list attribute ("AXChildren"), from the first.
    virtual std::vector<AccessibilityNodeValue> copyAttributeValues(const std::string& attribute, int limit, Duration timeout) = 0;
    // A value that depends on a parameter ("AXBoundsForRange" of a range).
    virtual std::optional<AccessibilityNodeValue>
    copyParameterizedAttributeValue(const std::string& attribute, const AccessibilityNodeValue& parameter, Duration timeout) = 0;
};

} // namespace tavlo
