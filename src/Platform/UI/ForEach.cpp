// ForEach: a group whose children are matched to their elements by id.
#include "Platform/UI/ForEach.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/Evaluator.h"
#include "Platform/UI/GroupNode.h"

#include <unordered_map>

namespace tavlo::ui {
namespace {

// What the last evaluation left behind: ids[i] names element.children[i], so the two lists have to
// be rebuilt together.
struct ChildIDs final : ElementState {
    std::vector<ViewID> ids;
};

class ForEachNode final : public GroupNode {
public:
    explicit ForEachNode(std::vector<KeyedView> items) : GroupNode(std::vector<View>{}), items_(std::move(items)) { }

    std::string_view kind() const override { return "ForEach"; }

    void reconcile(Element& element, Evaluator& evaluator) const override
    {
        auto& known = element.state<ChildIDs>();
        struct Kept {
            std::unique_ptr<Element> element;
            std::size_t index;
        };
        std::unordered_map<ViewID, Kept> byID;
        // Elements move out along with their old index, so clearing the children below destroys
        // only emptied slots.
        for (std::size_t index = 0; index < known.ids.size(); ++index)
            byID.try_emplace(known.ids[index], Kept{std::move(element.children[index]), index});

        element.children.clear();
        known.ids.clear();
        for (const KeyedView& item : items_) {
            std::unique_ptr<Element> child;
            if (auto found = byID.find(item.id); found != byID.end()) {
                child = std::move(found->second.element);
                // children.size() is the place this item is about to take: going from a, b, c to
                // a, c, the c had 2 and gets 1, so it counts as moved. A repeated id finds its
                // entry already emptied, and the null child makes reconcile build a new element.
                if (child && found->second.index != element.children.size())
                    evaluator.noteMoved(*child);
            }
            evaluator.reconcile(child, &element, item.view, element.environment);
            element.children.push_back(std::move(child));
            known.ids.push_back(item.id);
        }
        // Entries claimed above hold null by now, which drop ignores; the others are elements
        // whose id is gone.
        for (auto& [id, gone] : byID)
            evaluator.drop(std::move(gone.element));
    }

private:
    std::vector<KeyedView> items_;
};

} // namespace

View ForEach(std::vector<KeyedView> items)
{
    return View(std::make_shared<const ForEachNode>(std::move(items)));
}

} // namespace tavlo::ui
