// The focusable views of an element tree, gathered in tree order with the section and the
// `focused` bindings of each: what the focus manager (FocusManager.h) sorts into reading order and
// steps through. Gathering again after a change walks only the subtrees evaluation marked as
// changed (Element::noteFocusChanged) and takes the views of every other subtree over from the
// previous gathering, so the order is the one a walk of the whole tree would give.
#pragma once

#include <cstddef>
#include <vector>

namespace tavlo::ui {

class Element;
class FocusTargetNode;

struct FocusCandidate {
    Element* element;
    // The section's element; null outside every section.
    Element* section;
    // The elements of the `focused` bindings that bind this view.
    std::vector<Element*> bindings;
    // The place of the view in tree order, the order ties of reading order keep.
    std::size_t treeIndex;

    // Read from the element each time: evaluation may give it a new node of the same kind without
    // gathering the views again.
    const FocusTargetNode& node() const;
    bool isEnabled() const;
    // Whether the latest layout placed it: a custom layout leaves some arrangements out
    // (ViewThatFits), whose views neither show nor take the focus by Tab.
    bool isPlaced() const;
    bool takesTab() const;
};

// The focusable views under `root` in tree order. `previous` is the latest gathering of the same
// tree in tree order (empty for the first); its candidates are moved from.
std::vector<FocusCandidate> gatherFocusCandidates(Element& root, std::vector<FocusCandidate>&& previous);

} // namespace tavlo::ui
