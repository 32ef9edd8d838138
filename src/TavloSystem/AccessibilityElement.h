// One element of another application's accessibility tree.
//
// Every call respects the time budget the element carries and none fails: a refused, failed or
// late call gives the absent or empty result. Elements are shared objects.
#pragma once

#include "Platform/Text/URL.h"
#include "TavloSystem/ScreenRect.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

namespace tavlo {

// A raw attribute value as the accessibility service hands it over.
using AccessibilityValue = std::variant<bool, std::int64_t, double, std::string>;

class AccessibilityElement {
public:
    virtual ~AccessibilityElement() = default;

    virtual std::optional<AccessibilityValue> value(const std::string& attribute) = 0;
    // The value when it is a URL, or text that parses as one.
    virtual std::optional<URL> url(const std::string& attribute) = 0;
    // The value when it is an element.
    virtual std::shared_ptr<AccessibilityElement> element(const std::string& attribute) = 0;
    // Empty when `limit` is below 1.
    virtual std::vector<std::shared_ptr<AccessibilityElement>> elements(const std::string& attribute, int limit) = 0;
    virtual std::optional<ScreenRect> frame() = 0;
    // Bounds of the selected text range.
    virtual std::optional<ScreenRect> selectionBounds() = 0;
};

} // namespace tavlo
