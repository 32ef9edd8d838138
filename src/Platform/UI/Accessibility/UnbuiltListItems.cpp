/*
 * Wraps a view so that it lays out and draws as before but reports a given number of list items to
 * accessibility, in place of whatever its content would report.
 */
#include "Platform/UI/Accessibility/UnbuiltListItems.h"

#include "Platform/UI/Accessibility/AccessibilityPass.h"
#include "Platform/UI/Element.h"
#include "Platform/UI/ViewNode.h"

namespace tavlo::ui {
namespace {

class UnbuiltListItemsNode final : public PassThroughNode {
public:
    UnbuiltListItemsNode(View room, std::size_t items) : PassThroughNode(std::move(room)), items_(items) { }

    // Does not ask the wrapped room for its elements. With `items_` at 40 the result is 40 equal
    // entries sharing one frame and source; with 0 it is empty.
    std::vector<AccessibilityElement> accessibility(const Element& element, AccessibilityPass&,
                                                    const AccessibilityAttributes&) const override
    {
        AccessibilityElement item;
        item.role = AccessibilityRole::listItem;
        item.traits = AccessibilityTraits::listItem;
        // Where the room lies, with no width: off screen as a drawn item would be there.
        item.frame = Rect{element.frame.origin, Size{0, 0}};
        item.source = element.serial;
        return std::vector<AccessibilityElement>(items_, item);
    }

private:
    std::size_t items_;
};

} // namespace

View standingInForUnbuiltItems(View room, std::size_t items)
{
    return View(std::make_shared<const UnbuiltListItemsNode>(std::move(room), items));
}

} // namespace tavlo::ui
