// The focus order gathered again after tree edits, against a walk of the whole tree: the focus
// manager walks only the subtrees an edit touched and takes the others over, and must end with
// the very views, sections and bindings the whole walk finds, in the same tree order.
#include "LayoutTesting.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/Input/FocusCandidates.h"
#include "Platform/UI/Input/FocusManager.h"
#include "Platform/UI/Input/FocusNodes.h"
#include "Platform/UI/ForEach.h"
#include "Platform/UI/Layout/ScrollView.h"
#include "Platform/UI/Layout/Stack.h"
#include "Platform/UI/Text/Text.h"
#include "Platform/UI/Layout/ZStack.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

namespace tavlo::ui {
namespace {

struct GatheredView {
    Element* element;
    Element* section;
    std::vector<Element*> bindings;

    bool operator==(const GatheredView&) const = default;
};

// The reference: every element of the tree visited, each node's kind asked anew.
void walkWholeTree(Element& element, Element* section, std::vector<Element*>& pendingBindings, std::vector<GatheredView>& found)
{
    const ViewNode* node = element.node.get();
    const bool isBinding = dynamic_cast<const FocusBindingNode*>(node) != nullptr;
    if (isBinding)
        pendingBindings.push_back(&element);
    else if (const auto* sectionNode = dynamic_cast<const FocusSectionNode*>(node); sectionNode != nullptr && !sectionNode->isRegion())
        section = &element;
    else if (const auto* target = dynamic_cast<const FocusTargetNode*>(node); target != nullptr && target->isFocusable())
        found.push_back({&element, section, std::exchange(pendingBindings, {})});
    for (const auto& child : element.children)
        walkWholeTree(*child, section, pendingBindings, found);
    if (isBinding)
        std::erase(pendingBindings, &element);
}

std::vector<GatheredView> wholeTreeOrder(Element& root)
{
    std::vector<GatheredView> found;
    std::vector<Element*> pendingBindings;
    walkWholeTree(root, nullptr, pendingBindings, found);
    return found;
}

std::vector<GatheredView> managersOrder(ViewTree& tree)
{
    std::vector<FocusCandidate> candidates = tree.focus().ordered(tree.rootElement());
    std::sort(candidates.begin(), candidates.end(),
              [](const FocusCandidate& left, const FocusCandidate& right) { return left.treeIndex < right.treeIndex; });
    std::vector<GatheredView> order;
    for (std::size_t index = 0; index < candidates.size(); ++index) {
        EXPECT_EQ(candidates[index].treeIndex, index);
        order.push_back({candidates[index].element, candidates[index].section, candidates[index].bindings});
    }
    return order;
}

// One state of a window: a list whose first row a binding above the list binds, a section of
// rows inside a scroll view inside another, and rows each bound by a binding around it.
struct ListsShown {
    std::vector<int> top;
    std::vector<int> nested;
    std::vector<int> bound;
    // A row (of any list) whose focusable modifier is switched off.
    int unfocusable = -1;
    // The nested section is shown by a view of another kind, so its subtree is made anew.
    bool replaceNested = false;
};

View focusableRow(int id, const ListsShown& shape)
{
    return Text("row " + std::to_string(id)).frame(FixedFrame{80, 20}).focusable(id != shape.unfocusable);
}

View focusableRowList(const std::vector<int>& ids, const ListsShown& shape)
{
    return ForEach(
        ids, [](int id) { return id; }, [&](int id) { return focusableRow(id, shape); });
}

View editedLists(const ListsShown& shape)
{
    View nestedRows = focusableRowList(shape.nested, shape);
    View nested = shape.replaceNested ? ZStack({std::move(nestedRows)}) : ScrollView(ScrollView(VStack({std::move(nestedRows)})));
    View bound = ForEach(
        shape.bound, [](int id) { return id; },
        [&](int id) {
            return VStack({Text("label"), focusableRow(id, shape)}).focused(Binding<bool>::constant(false));
        });
    return VStack({VStack({focusableRowList(shape.top, shape)}).focused(Binding<bool>::constant(false)), nested.focusSection(),
                   // A region is no section to the views inside it.
                   VStack({std::move(bound)}).focusSection(FocusPresentation::region)});
}

TEST(FocusGathering, TreeEditsLeaveTheOrderAWalkOfTheWholeTreeGives)
{
    struct Edit {
        const char* what;
        ListsShown shape;
    };
    const std::vector<Edit> edits{
        {"the first gathering", {{1, 2, 3}, {10, 11, 12}, {20, 21}}},
        {"rows added in the middle", {{1, 4, 5, 2, 3}, {10, 13, 11, 12}, {20, 21}}},
        {"rows dropped in the middle", {{1, 3}, {10, 12}, {20, 21}}},
        {"a row added before the one a binding above bound", {{0, 1, 3}, {10, 12}, {20, 21}}},
        {"that row dropped again", {{1, 3}, {10, 12}, {20, 21}}},
        {"a row no longer focusable", {{1, 3}, {10, 12}, {20, 21}, 12}},
        {"the first row no longer focusable", {{1, 3}, {10, 12}, {20, 21}, 1}},
        {"both focusable again", {{1, 3}, {10, 12}, {20, 21}}},
        {"the nested section replaced", {{1, 3}, {10, 12}, {20, 21}, -1, true}},
        {"and back", {{1, 3}, {10, 11, 12}, {20, 21}}},
        {"bound rows reordered", {{1, 3}, {10, 11, 12}, {21, 22, 20}}},
        {"every list emptied", {{}, {}, {}}},
        {"every list filled again", {{1, 2}, {10}, {20}}},
    };
    FixedAdvanceMeasurer measurer;
    ManualExecutor executor;
    ViewTree tree(editedLists(edits.front().shape), executor, measurer);
    for (const Edit& edit : edits) {
        SCOPED_TRACE(edit.what);
        tree.setRoot(editedLists(edit.shape));
        executor.runUntilIdle();
        tree.layout(Proposal::exactly({400, 600}));
        const std::vector<GatheredView> expected = wholeTreeOrder(tree.rootElement());
        EXPECT_EQ(managersOrder(tree), expected);
        EXPECT_EQ(expected.size(),
                  edit.shape.top.size() + edit.shape.nested.size() + edit.shape.bound.size() - (edit.shape.unfocusable >= 0 ? 1 : 0));
    }
}

} // namespace
} // namespace tavlo::ui
