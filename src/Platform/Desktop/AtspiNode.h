// One AT-SPI object, read with the attribute names of the window-context code.
//
// The names map onto AT-SPI as follows: AXRole (the role, named like the window-context code
// expects for windows, web areas, text fields, combo boxes and toolbars), AXTitle (Name),
// AXParent, AXChildren, AXFocusedUIElement (a bounded search for the focused descendant),
// AXFocusedWindow and AXMainWindow (the active, else the first, frame of an application),
// AXDocument and AXURL (the document's "DocURL"), AXValue (the text), AXDOMIdentifier (the "id"
// object attribute), AXIdentifier (the accessible id), AXPosition and AXSize (screen extents),
// AXSelectedTextRange and AXBoundsForRange (text selection and its extents).
#pragma once

#include "Platform/Desktop/AccessibilityNode.h"
#include "Platform/Desktop/DBusValue.h"

#include <memory>
#include <string>

namespace tavlo {

class AtspiDesktop;

class AtspiNode final : public AccessibilityNode, public std::enable_shared_from_this<AtspiNode> {
public:
    AtspiNode(std::shared_ptr<AtspiDesktop> desktop, std::string busName, std::string path);

    std::optional<AccessibilityNodeValue> copyAttributeValue(const std::string& attribute, Duration timeout) override;
    std::vector<AccessibilityNodeValue> copyAttributeValues(const std::string& attribute, int limit, Duration timeout) override;
    std::optional<AccessibilityNodeValue>
    copyParameterizedAttributeValue(const std::string& attribute, const AccessibilityNodeValue& parameter, Duration timeout) override;

private:
    std::vector<DBusValue> call(const char* interface, const char* method, std::vector<DBusValue> arguments, Duration timeout);
    std::optional<DBusValue> property(const char* interface, const char* name, Duration timeout);
    std::shared_ptr<AccessibilityNode> reference(const DBusValue& objectReference) const;
    std::uint64_t states(Duration timeout);
    std::shared_ptr<AccessibilityNode> focusedDescendant(Duration timeout);
    std::shared_ptr<AccessibilityNode> frame(bool activeOnly, Duration timeout);

    std::shared_ptr<AtspiDesktop> desktop_;
    std::string busName_;
    std::string path_;
};

} // namespace tavlo
