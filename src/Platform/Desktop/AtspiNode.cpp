#include "Platform/Desktop/AtspiNode.h"

#include "Platform/Desktop/AtspiDesktop.h"
#include "Platform/Desktop/DBusError.h"

#include <deque>
#include <map>

namespace tavlo {
namespace {

constexpr const char* accessibleInterface = "org.a11y.atspi.Accessible";
constexpr const char* componentInterface = "org.a11y.atspi.Component";
constexpr const char* textInterface = "org.a11y.atspi.Text";
constexpr const char* documentInterface = "org.a11y.atspi.Document";
constexpr const char* nullPath = "/org/a11y/atspi/null";
constexpr std::uint32_t screenCoordinates = 0;
constexpr int activeState = 1;
constexpr int focusedState = 12;
// The focused element is looked for among this many descendants at most.
constexpr std::size_t maximumFocusSearch = 400;

std::string roleName(const std::string& atspiRole)
{
    static const std::map<std::string, std::string> roles = {
        {"frame", "AXWindow"},         {"window", "AXWindow"},          {"dialog", "AXWindow"},
        {"document web", "AXWebArea"}, {"document frame", "AXWebArea"}, {"entry", "AXTextField"},
        {"combo box", "AXComboBox"},   {"tool bar", "AXToolbar"},       {"application", "AXApplication"},
    };
    const auto found = roles.find(atspiRole);
    return found == roles.end() ? "atspi:" + atspiRole : found->second;
}

// Extents come as one (iiii) structure or as four separate integers.
std::optional<DesktopRect> rectOf(const std::vector<DBusValue>& reply)
{
    const std::vector<DBusValue>& fields = reply.size() == 1 ? reply.front().items() : reply;
    if (fields.size() != 4)
        return std::nullopt;
    double values[4];
    for (std::size_t index = 0; index < 4; ++index) {
        const auto number = fields[index].asInteger();
        if (!number)
            return std::nullopt;
        values[index] = static_cast<double>(*number);
    }
    return DesktopRect{values[0], values[1], values[2], values[3]};
}

} // namespace

AtspiNode::AtspiNode(std::shared_ptr<AtspiDesktop> desktop, std::string busName, std::string path)
    : desktop_(std::move(desktop)), busName_(std::move(busName)), path_(std::move(path))
{
}

std::vector<DBusValue> AtspiNode::call(const char* interface, const char* method, std::vector<DBusValue> arguments, Duration timeout)
{
    return desktop_->bus().call({busName_, path_, interface, method, std::move(arguments)}, timeout);
}

std::optional<DBusValue> AtspiNode::property(const char* interface, const char* name, Duration timeout)
{
    try {
        return desktop_->bus().property(busName_, path_, interface, name, timeout);
    } catch (const DBusError&) {
        return std::nullopt;
    }
}

std::shared_ptr<AccessibilityNode> AtspiNode::reference(const DBusValue& objectReference) const
{
    const std::string* busName = objectReference.item(0) ? objectReference.item(0)->asString() : nullptr;
    const std::string* path = objectReference.item(1) ? objectReference.item(1)->asString() : nullptr;
    if (!busName || !path || *path == nullPath || busName->empty())
        return nullptr;
    return desktop_->node(*busName, *path);
}

std::uint64_t AtspiNode::states(Duration timeout)
{
    const auto reply = call(accessibleInterface, "GetState", {}, timeout);
    if (reply.empty() || reply.front().items().size() < 2)
        return 0;
    const auto low = reply.front().items()[0].asInteger().value_or(0);
    const auto high = reply.front().items()[1].asInteger().value_or(0);
    return static_cast<std::uint64_t>(low) | (static_cast<std::uint64_t>(high) << 32);
}

std::shared_ptr<AccessibilityNode> AtspiNode::frame(bool activeOnly, Duration timeout)
{
    const auto reply = call(accessibleInterface, "GetChildren", {}, timeout);
    if (reply.empty())
        return nullptr;
    std::shared_ptr<AccessibilityNode> first;
    for (const DBusValue& child : reply.front().items()) {
        auto node = std::static_pointer_cast<AtspiNode>(reference(child));
        if (!node)
            continue;
        if (node->states(timeout) & (std::uint64_t{1} << activeState))
            return node;
        if (!first)
            first = node;
    }
    return activeOnly ? nullptr : first;
}

std::shared_ptr<AccessibilityNode> AtspiNode::focusedDescendant(Duration timeout)
{
    std::deque<std::shared_ptr<AtspiNode>> queue = {shared_from_this()};
    for (std::size_t examined = 0; examined < maximumFocusSearch && !queue.empty(); ++examined) {
        auto node = std::move(queue.front());
        queue.pop_front();
        if (node.get() != this && (node->states(timeout) & (std::uint64_t{1} << focusedState)))
            return node;
        const auto reply = node->call(accessibleInterface, "GetChildren", {}, timeout);
        if (reply.empty())
            continue;
        for (const DBusValue& child : reply.front().items())
            if (auto next = std::static_pointer_cast<AtspiNode>(reference(child)))
                queue.push_back(std::move(next));
    }
    return nullptr;
}

std::optional<AccessibilityNodeValue> AtspiNode::copyAttributeValue(const std::string& attribute, Duration timeout)
{
    try {
        if (attribute == "AXRole") {
            const auto reply = call(accessibleInterface, "GetRoleName", {}, timeout);
            const std::string* name = reply.empty() ? nullptr : reply.front().asString();
            return name ? std::optional<AccessibilityNodeValue>(roleName(*name)) : std::nullopt;
        }
        if (attribute == "AXTitle" || attribute == "AXIdentifier") {
            const auto value = property(accessibleInterface, attribute == "AXTitle" ? "Name" : "AccessibleId", timeout);
            return value && value->asString() ? std::optional<AccessibilityNodeValue>(*value->asString()) : std::nullopt;
        }
        if (attribute == "AXParent") {
            const auto value = property(accessibleInterface, "Parent", timeout);
            auto node = value ? reference(*value) : nullptr;
            return node ? std::optional<AccessibilityNodeValue>(node) : std::nullopt;
        }
        if (attribute == "AXFocusedUIElement" || attribute == "AXFocusedWindow" || attribute == "AXMainWindow") {
            auto node = attribute == "AXFocusedUIElement" ? focusedDescendant(timeout) : frame(attribute == "AXFocusedWindow", timeout);
            return node ? std::optional<AccessibilityNodeValue>(node) : std::nullopt;
        }
        if (attribute == "AXDocument" || attribute == "AXURL") {
            const auto reply = call(documentInterface, "GetAttributeValue", {DBusValue::string("DocURL")}, timeout);
            const std::string* url = reply.empty() ? nullptr : reply.front().asString();
            if (!url || url->empty())
                return std::nullopt;
            return AccessibilityURLValue{*url};
        }
        if (attribute == "AXValue") {
            const auto reply = call(textInterface, "GetText", {DBusValue::int32(0), DBusValue::int32(-1)}, timeout);
            const std::string* text = reply.empty() ? nullptr : reply.front().asString();
            return text ? std::optional<AccessibilityNodeValue>(*text) : std::nullopt;
        }
        if (attribute == "AXDOMIdentifier") {
            const auto reply = call(accessibleInterface, "GetAttributes", {}, timeout);
            const DBusValue* identifier = reply.empty() ? nullptr : reply.front().find("id");
            return identifier && identifier->asString() ? std::optional<AccessibilityNodeValue>(*identifier->asString()) : std::nullopt;
        }
        if (attribute == "AXPosition" || attribute == "AXSize") {
            const auto rect = rectOf(call(componentInterface, "GetExtents", {DBusValue::uint32(screenCoordinates)}, timeout));
            if (!rect)
                return std::nullopt;
            if (attribute == "AXPosition")
                return AccessibilityPoint{rect->x, rect->y};
            return AccessibilitySize{rect->width, rect->height};
        }
        if (attribute == "AXSelectedTextRange") {
            const auto selections = call(textInterface, "GetNSelections", {}, timeout);
            if (!selections.empty() && selections.front().asInteger().value_or(0) > 0) {
                const auto reply = call(textInterface, "GetSelection", {DBusValue::int32(0)}, timeout);
                if (reply.size() == 2 && reply[0].asInteger() && reply[1].asInteger())
                    return AccessibilityRange{*reply[0].asInteger(), *reply[1].asInteger() - *reply[0].asInteger()};
            }
            const auto caret = property(textInterface, "CaretOffset", timeout);
            if (caret && caret->asInteger() && *caret->asInteger() >= 0)
                return AccessibilityRange{*caret->asInteger(), 0};
            return std::nullopt;
        }
    } catch (const DBusError&) {
    }
    return std::nullopt;
}

std::vector<AccessibilityNodeValue> AtspiNode::copyAttributeValues(const std::string& attribute, int limit, Duration timeout)
{
    std::vector<AccessibilityNodeValue> values;
    if (attribute != "AXChildren" || limit < 1)
        return values;
    try {
        // One call for the whole list (a call per child would cost a round trip each); the reply
        // is bounded by the bus's message size.
        const auto reply = call(accessibleInterface, "GetChildren", {}, timeout);
        if (reply.empty())
            return values;
        for (const DBusValue& child : reply.front().items()) {
            if (static_cast<int>(values.size()) == limit)
                break;
            if (auto node = reference(child))
                values.push_back(std::move(node));
        }
    } catch (const DBusError&) {
    }
    return values;
}

std::optional<AccessibilityNodeValue> AtspiNode::copyParameterizedAttributeValue(const std::string& attribute,
                                                                                 const AccessibilityNodeValue& parameter, Duration timeout)
{
    const auto* range = std::get_if<AccessibilityRange>(&parameter);
    if (attribute != "AXBoundsForRange" || !range)
        return std::nullopt;
    try {
        const auto start = static_cast<std::int32_t>(range->location);
        const auto end = static_cast<std::int32_t>(range->location + range->length);
        const std::optional<DesktopRect> rect = range->length > 0
            ? rectOf(call(textInterface, "GetRangeExtents",
                          {DBusValue::int32(start), DBusValue::int32(end), DBusValue::uint32(screenCoordinates)}, timeout))
            : rectOf(call(textInterface, "GetCharacterExtents", {DBusValue::int32(start), DBusValue::uint32(screenCoordinates)}, timeout));
        if (!rect)
            return std::nullopt;
        return *rect;
    } catch (const DBusError&) {
    }
    return std::nullopt;
}

} // namespace tavlo
