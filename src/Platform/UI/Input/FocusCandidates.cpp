// Gathering the focusable views. A subtree holds its views in one run of the tree order, so each
// gathering notes in every element it walks where its run starts (past its parent's start, which
// stays true while the subtree is unchanged however the runs before it grow or shrink) and how
// long it is. A later gathering takes an unmarked subtree's run over as it is, provided that what
// the subtree's views inherit is the same: the section around it, and no binding above waiting for
// its first view.
#include "Platform/UI/Input/FocusCandidates.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/FocusNodes.h"

#include <algorithm>
#include <cassert>
#include <iterator>
#include <typeinfo>
#include <utility>

namespace tavlo::ui {

const FocusTargetNode& FocusCandidate::node() const
{
    return static_cast<const FocusTargetNode&>(*element->node);
}

bool FocusCandidate::isEnabled() const
{
    return element->environment[env::isEnabled];
}

bool FocusCandidate::isPlaced() const
{
    for (const Element* around = element; around != nullptr; around = around->parent)
        if (around->leftOutByLayout)
            return false;
    return true;
}

bool FocusCandidate::takesTab() const
{
    return isEnabled() && allows(node().interactions(), FocusInteractions::tab) && isPlaced();
}

namespace {

struct Gathering {
    std::vector<FocusCandidate> previous;
    std::vector<FocusCandidate> found;
    // Bindings above the walk that bind the next focusable view found.
    std::vector<Element*> pendingBindings;
};

bool holdsAsGathered(const Element& element, const Element* section, const Gathering& gathering)
{
    if (!element.focusGathered || element.focusChanged || element.focusSection != section)
        return false;
    return element.focusCount == 0 || (!element.focusBoundFromAbove && gathering.pendingBindings.empty());
}

// `previousStart` is where the element's run started in the previous gathering, when it took part.
// Only the subtrees that have shown a focus node are entered, and there the node's exact type is
// compared once (the focus nodes are final) instead of cast three times.
void gather(Element& element, std::size_t previousStart, Element* section, Gathering& gathering)
{
    if (!element.mayHold(NodeRoles::focus))
        return;
    std::vector<FocusCandidate>& found = gathering.found;
    const std::size_t start = found.size();
    if (holdsAsGathered(element, section, gathering)) {
        assert(previousStart + element.focusCount <= gathering.previous.size());
        const auto run = gathering.previous.begin() + static_cast<std::ptrdiff_t>(previousStart);
        std::move(run, run + element.focusCount, std::back_inserter(found));
        for (std::size_t index = start; index < found.size(); ++index)
            found[index].treeIndex = index;
        return;
    }
    element.focusBoundFromAbove = !gathering.pendingBindings.empty();
    element.focusSection = section;
    const ViewNode& node = *element.node;
    const std::type_info& type = typeid(node);
    const bool isBinding = type == typeid(FocusBindingNode);
    if (isBinding)
        gathering.pendingBindings.push_back(&element);
    else if (type == typeid(FocusSectionNode) && !static_cast<const FocusSectionNode&>(node).isRegion())
        section = &element;
    else if (type == typeid(FocusTargetNode) && static_cast<const FocusTargetNode&>(node).isFocusable())
        found.push_back({&element, section, std::exchange(gathering.pendingBindings, {}), start});
    for (const auto& child : element.children) {
        // A child new since the previous gathering has no run there; it is walked whatever this says.
        const std::size_t childStart = found.size();
        gather(*child, previousStart + child->focusOffset, section, gathering);
        child->focusOffset = static_cast<std::uint32_t>(childStart - start);
    }
    // A binding with no focusable view inside binds nothing.
    if (isBinding)
        std::erase(gathering.pendingBindings, &element);
    element.focusCount = static_cast<std::uint32_t>(found.size() - start);
    element.focusGathered = true;
    element.focusChanged = false;
}

} // namespace

std::vector<FocusCandidate> gatherFocusCandidates(Element& root, std::vector<FocusCandidate>&& previous)
{
    Gathering gathering{std::move(previous), {}, {}};
    gathering.found.reserve(gathering.previous.size());
    gather(root, 0, nullptr, gathering);
    return std::move(gathering.found);
}

} // namespace tavlo::ui
