#include "TavloSystem/BudgetedAccessibilityElement.h"

#include <algorithm>

namespace tavlo {

BudgetedAccessibilityElement::BudgetedAccessibilityElement(std::shared_ptr<AccessibilityNode> element, AccessibilityBudget budget,
                                                           Duration messagingTimeout)
    : element_(std::move(element)), budget_(budget), messagingTimeout_(messagingTimeout)
{
    assert(element_);
    effectiveTimeout_ = std::max(std::min(budget_.remaining(), messagingTimeout_), minimumMessagingTimeout());
}

std::optional<AccessibilityNodeValue> BudgetedAccessibilityElement::raw(const std::string& attribute)
{
    if (budget_.isSpent())
        return std::nullopt;
    return element_->copyAttributeValue(attribute, effectiveTimeout_);
}

std::shared_ptr<AccessibilityElement> BudgetedAccessibilityElement::wrap(const AccessibilityNodeValue& value) const
{
    const auto* node = std::get_if<std::shared_ptr<AccessibilityNode>>(&value);
    if (!node || !*node)
        return nullptr;
    return std::make_shared<BudgetedAccessibilityElement>(*node, budget_, messagingTimeout_);
}

std::optional<AccessibilityValue> BudgetedAccessibilityElement::value(const std::string& attribute)
{
    const auto read = raw(attribute);
    if (!read)
        return std::nullopt;
    return std::visit(
        [](const auto& alternative) -> std::optional<AccessibilityValue> {
            using Alternative = std::decay_t<decltype(alternative)>;
            if constexpr (
                std::is_same_v<
                    Alternative,
                    bool> || std::is_same_v<Alternative, std::int64_t> || std::is_same_v<Alternative, double> || std::is_same_v<Alternative, std::string>)
                return AccessibilityValue(alternative);
            else if constexpr (std::is_same_v<Alternative, AccessibilityURLValue>)
                return AccessibilityValue(alternative.text);
            else
                return std::nullopt;
        },
        *read);
}

std::optional<URL> BudgetedAccessibilityElement::url(const std::string& attribute)
{
    const auto read = raw(attribute);
    if (!read)
        return std::nullopt;
    if (const auto* address = std::get_if<AccessibilityURLValue>(&*read))
        return URL::parse(address->text);
    if (const auto* text = std::get_if<std::string>(&*read))
        return URL::parse(*text);
    return std::nullopt;
}

std::shared_ptr<AccessibilityElement> BudgetedAccessibilityElement::element(const std::string& attribute)
{
    const auto read = raw(attribute);
    return read ? wrap(*read) : nullptr;
}

std::vector<std::shared_ptr<AccessibilityElement>> BudgetedAccessibilityElement::elements(const std::string& attribute, int limit)
{
    std::vector<std::shared_ptr<AccessibilityElement>> result;
    if (limit < 1 || budget_.isSpent())
        return result;
    for (const auto& value : element_->copyAttributeValues(attribute, limit, effectiveTimeout_)) {
        if (result.size() >= static_cast<std::size_t>(limit))
            break;
        if (auto child = wrap(value))
            result.push_back(std::move(child));
    }
    return result;
}

std::optional<ScreenRect> BudgetedAccessibilityElement::frame()
{
    const auto position = raw("AXPosition");
    const auto* point = position ? std::get_if<AccessibilityPoint>(&*position) : nullptr;
    if (!point)
        return std::nullopt;
    const auto extent = raw("AXSize");
    const auto* size = extent ? std::get_if<AccessibilitySize>(&*extent) : nullptr;
    if (!size)
        return std::nullopt;
    return ScreenRect{point->x, point->y, size->width, size->height};
}

std::optional<ScreenRect> BudgetedAccessibilityElement::selectionBounds()
{
    if (budget_.isSpent())
        return std::nullopt;
    const auto selection = raw("AXSelectedTextRange");
    if (!selection || !std::holds_alternative<AccessibilityRange>(*selection) || budget_.isSpent())
        return std::nullopt;
    const auto bounds = element_->copyParameterizedAttributeValue("AXBoundsForRange", *selection, effectiveTimeout_);
    const auto* rect = bounds ? std::get_if<DesktopRect>(&*bounds) : nullptr;
    if (!rect)
        return std::nullopt;
    const ScreenRect result{rect->x, rect->y, rect->width, rect->height};
    if (result.isZero())
        return std::nullopt;
    return result;
}

} // namespace tavlo
