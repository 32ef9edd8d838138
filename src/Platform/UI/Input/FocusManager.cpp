// The focusable views are gathered again only when evaluation says they changed (Evaluator.h,
// EvaluatedChanges), and sorted into reading order again after each layout, which may move them.
#include "Platform/UI/Input/FocusManager.h"

#include "Platform/UI/Element.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Input/FocusCandidates.h"
#include "Platform/UI/Input/FocusNodes.h"

#include <algorithm>
#include <utility>

namespace tavlo::ui {

namespace {

using Candidate = FocusCandidate;

double leadingEdge(Rect frame, LayoutDirection direction)
{
    return direction == LayoutDirection::rightToLeft ? -frame.maxX() : frame.minX();
}

// Sorts top to bottom into lines (a view whose top lies above the bottom of a line's first view
// joins that line), and each line from leading to trailing. Ties keep their order.
template <typename T, typename FrameOf> void sortInReadingOrder(std::vector<T>& items, FrameOf frameOf, LayoutDirection direction)
{
    std::stable_sort(items.begin(), items.end(),
                     [&](const T& left, const T& right) { return frameOf(left).minY() < frameOf(right).minY(); });
    for (auto begin = items.begin(); begin != items.end();) {
        const double bottom = frameOf(*begin).maxY();
        auto end = std::find_if(begin + 1, items.end(), [&](const T& item) { return frameOf(item).minY() >= bottom; });
        std::stable_sort(begin, end, [&](const T& left, const T& right) {
            return leadingEdge(frameOf(left), direction) < leadingEdge(frameOf(right), direction);
        });
        begin = end;
    }
}

LayoutDirection directionOf(const Element& root)
{
    return root.environment[env::layoutDirection];
}

// Reading order of the latest frames, ties in tree order.
void sortCandidates(std::vector<Candidate>& candidates, const Element& root)
{
    std::sort(candidates.begin(), candidates.end(),
              [](const Candidate& left, const Candidate& right) { return left.treeIndex < right.treeIndex; });
    sortInReadingOrder(
        candidates, [](const Candidate& candidate) { return candidate.element->frame; }, directionOf(root));
}

const Candidate* candidateFor(const std::vector<Candidate>& candidates, const Element* element)
{
    auto found =
        std::find_if(candidates.begin(), candidates.end(), [&](const Candidate& candidate) { return candidate.element == element; });
    return found != candidates.end() ? &*found : nullptr;
}

Rect unitedFrame(Rect left, Rect right)
{
    const double minX = std::min(left.minX(), right.minX()), minY = std::min(left.minY(), right.minY());
    return {{minX, minY}, {std::max(left.maxX(), right.maxX()) - minX, std::max(left.maxY(), right.maxY()) - minY}};
}

// The innermost modal section around a candidate; null when none is.
Element* modalSectionOf(const Candidate& candidate)
{
    for (Element* section = candidate.section; section != nullptr; section = section->focusSection) {
        if (static_cast<const FocusSectionNode&>(*section->node).isModal())
            return section;
    }
    return nullptr;
}

bool isInside(const Candidate& candidate, const Element* modal)
{
    return modal == nullptr || modalSectionOf(candidate) == modal;
}

struct FocusSectionGroup {
    Element* element;
    Rect frame;
    // The section's views that Tab reaches, in reading order.
    std::vector<const Candidate*> members;
};

// The sections that hold a view Tab reaches, in reading order of their frames (the views outside
// every section count as one section as large as they take together); only those inside `modal`
// while one is presented.
std::vector<FocusSectionGroup> sectionsOf(const std::vector<Candidate>& ordered, const Element& root, const Element* modal)
{
    std::vector<FocusSectionGroup> sections;
    for (const Candidate& candidate : ordered) {
        if (!candidate.takesTab() || !isInside(candidate, modal))
            continue;
        auto section = std::find_if(sections.begin(), sections.end(),
                                    [&](const FocusSectionGroup& known) { return known.element == candidate.section; });
        if (section == sections.end()) {
            const Rect frame = candidate.section != nullptr ? candidate.section->frame : candidate.element->frame;
            sections.push_back({candidate.section, frame, {}});
            section = sections.end() - 1;
        } else if (candidate.section == nullptr) {
            section->frame = unitedFrame(section->frame, candidate.element->frame);
        }
        section->members.push_back(&candidate);
    }
    sortInReadingOrder(
        sections, [](const FocusSectionGroup& section) { return section.frame; }, directionOf(root));
    return sections;
}

const FocusRegion* regionOf(const Element& element)
{
    const auto* section = dynamic_cast<const FocusSectionNode*>(element.node.get());
    return section != nullptr && section->isRegion() ? &section->region() : nullptr;
}

// The regions under `element` in tree order. What a region holds is read with it: a region inside
// another is none of its own.
void gatherRegions(Element& element, std::vector<Element*>& regions)
{
    if (!element.mayHold(NodeRoles::readingRegion))
        return;
    if (regionOf(element) != nullptr) {
        regions.push_back(&element);
        return;
    }
    for (const auto& child : element.children)
        gatherRegions(*child, regions);
}

// By order, and those of one order in reading order; `null` stands for a region that left, at
// `leftFrame` with `leftOrder`.
void sortInVisitingOrder(std::vector<Element*>& regions, const Element& root, Rect leftFrame = {}, int leftOrder = 0)
{
    sortInReadingOrder(
        regions, [&](const Element* region) { return region != nullptr ? region->frame : leftFrame; }, directionOf(root));
    std::stable_sort(regions.begin(), regions.end(), [&](const Element* left, const Element* right) {
        return (left != nullptr ? regionOf(*left)->order : leftOrder) < (right != nullptr ? regionOf(*right)->order : leftOrder);
    });
}

Element* regionAround(Element* element)
{
    while (element != nullptr && regionOf(*element) == nullptr)
        element = element->parent;
    return element;
}

// Writes whether the reading focus is on the region to its binding, when it reads otherwise.
void writeRead(Element& region, bool isRead)
{
    const Binding<bool>& binding = regionOf(region)->isRead;
    if (binding.set && (binding.get && binding.get()) != isRead)
        binding.set(isRead);
    // Read back: a binding that ignores the write must not look like a change.
    region.state<FocusSectionMemory>().lastRead = binding.get && binding.get();
}

} // namespace

FocusManager::FocusManager() = default;
FocusManager::~FocusManager() = default;

const std::vector<FocusCandidate>& FocusManager::ordered(Element& root)
{
    if (!areViewsCurrent_) {
        // Back into tree order, the order the gathering takes unchanged subtrees over in.
        std::sort(ordered_.begin(), ordered_.end(),
                  [](const Candidate& left, const Candidate& right) { return left.treeIndex < right.treeIndex; });
        ordered_ = gatherFocusCandidates(root, std::move(ordered_));
        areViewsCurrent_ = true;
        isOrderCurrent_ = false;
    }
    if (!isOrderCurrent_) {
        sortCandidates(ordered_, root);
        // Few, and found without entering the subtrees that hold none.
        regions_.clear();
        gatherRegions(root, regions_);
        sortInVisitingOrder(regions_, root);
        isOrderCurrent_ = true;
    }
    return ordered_;
}

Element* FocusManager::focused() const
{
    return focused_ ? focused_->element : nullptr;
}

void FocusManager::update(Element& root)
{
    followKeyboard(root);
    followRegions();
}

void FocusManager::followKeyboard(Element& root)
{
    // Frames moved: the same views may read in another order.
    isOrderCurrent_ = false;
    const std::vector<Candidate>& candidates = ordered(root);
    Element* current = focused();
    const Candidate* boundCandidate = nullptr;
    bool unbound = false;
    for (const Candidate& candidate : candidates) {
        for (Element* element : candidate.bindings) {
            const Binding<bool>& binding = static_cast<const FocusBindingNode&>(*element->node).binding();
            const bool now = binding.get && binding.get();
            const std::optional<bool> before = std::exchange(element->state<FocusBindingMemory>().lastRead, now);
            if (now && before != true && boundCandidate == nullptr && candidate.isEnabled())
                boundCandidate = &candidate;
            if (!now && before == true && candidate.element == current)
                unbound = true;
        }
    }
    Element* bound = boundCandidate != nullptr ? boundCandidate->element : nullptr;
    // A binding inside a modal section that comes with it names where the section is entered; the
    // focus it had before is what the section gives back.
    const bool entersComingSection = boundCandidate != nullptr && modalSectionOf(*boundCandidate) != nullptr
        && std::none_of(presented_.begin(), presented_.end(),
                        [&](const Presentation& presentation) { return presentation.section->element == modalSectionOf(*boundCandidate); });
    const PresentationChange presentation = followPresentations(candidates, bound != nullptr && !entersComingSection ? bound : current);
    // A modal section keeps the focus from a view outside it that a binding asks for; the binding
    // reads that it has none, and the view gets the focus back as the section goes.
    if (boundCandidate != nullptr && !isInside(*boundCandidate, presentedSection())) {
        writeFocused(*boundCandidate, false);
        bound = nullptr;
    }
    if (presentation.entered != nullptr) {
        focus(candidates, bound != nullptr && entersComingSection ? bound : presentation.entered);
        return;
    }
    if (bound != nullptr) {
        focus(candidates, bound);
        return;
    }
    if (presentation.restores) {
        focus(candidates, presentation.restored);
        return;
    }
    if (unbound) {
        focus(candidates, nullptr);
        return;
    }
    const Candidate* shown = candidateFor(candidates, current);
    if (shown != nullptr && shown->isEnabled()) {
        lastFrame_ = current->frame;
        return;
    }
    if (!focused_)
        return;
    // The nearest view after the one that left, in reading order; before it when none follows.
    // A null element stands for the place of the one that left. Only a view a click would focus
    // takes it: a button, which Tab alone reaches, would take keys typed for a field that was
    // made again. While a modal section is shown, only one of its views does.
    std::vector<Element*> order{nullptr};
    const Element* modal = presentedSection();
    for (const Candidate& candidate : candidates) {
        if (candidate.isEnabled() && allows(candidate.node().interactions(), FocusInteractions::click) && isInside(candidate, modal))
            order.push_back(candidate.element);
    }
    const Rect left = lastFrame_;
    sortInReadingOrder(
        order, [&](const Element* element) { return element != nullptr ? element->frame : left; }, directionOf(root));
    auto gap = std::find(order.begin(), order.end(), nullptr);
    Element* nearest = gap + 1 != order.end() ? *(gap + 1) : gap != order.begin() ? *(gap - 1) : nullptr;
    focus(candidates, nearest);
}

FocusManager::PresentationChange FocusManager::followPresentations(const std::vector<FocusCandidate>& candidates, Element* before)
{
    PresentationChange change;
    std::vector<Element*> shown;
    for (const Candidate& candidate : candidates) {
        Element* modal = modalSectionOf(candidate);
        if (modal != nullptr && std::find(shown.begin(), shown.end(), modal) == shown.end())
            shown.push_back(modal);
    }
    if (shown.empty() && presented_.empty())
        return change;
    // A section that went, or stays only as it leaves (no longer gathered), gives the focus back
    // when it held it: the focused view is inside it or went with it. The latest to go decides;
    // when the view it gives the focus back to went too (inside a section that went with it), the
    // one before does.
    std::vector<Presentation> gone;
    std::erase_if(presented_, [&](const Presentation& presentation) {
        Element* section = presentation.section->element;
        if (section != nullptr && std::find(shown.begin(), shown.end(), section) != shown.end())
            return false;
        gone.push_back(presentation);
        return true;
    });
    const Candidate* focusedCandidate = candidateFor(candidates, focused());
    bool passesOn = false;
    for (auto presentation = gone.rbegin(); presentation != gone.rend(); ++presentation) {
        Element* section = presentation->section->element;
        const bool heldFocus =
            passesOn || (focused_ && (focusedCandidate == nullptr || (section != nullptr && modalSectionOf(*focusedCandidate) == section)));
        if (!heldFocus)
            continue;
        Element* back = presentation->before ? presentation->before->element : nullptr;
        const Candidate* backCandidate = candidateFor(candidates, back);
        if (presentation->before == nullptr || (backCandidate != nullptr && backCandidate->isEnabled())) {
            change.restores = true;
            change.restored = back;
            break;
        }
        // Gone meanwhile: without a section below to give it back, the nearest view takes it.
        passesOn = true;
    }
    for (Element* section : shown) {
        const bool known = std::any_of(presented_.begin(), presented_.end(),
                                       [&](const Presentation& presentation) { return presentation.section->element == section; });
        if (known)
            continue;
        const std::shared_ptr<ElementReference>& remembered = section->state<FocusSectionMemory>().lastFocused;
        Element* entered = nullptr;
        for (const Candidate& candidate : candidates) {
            if (!candidate.isEnabled() || !candidate.isPlaced() || modalSectionOf(candidate) != section)
                continue;
            if (remembered && remembered->element == candidate.element) {
                entered = candidate.element;
                break;
            }
            if (entered == nullptr)
                entered = candidate.element;
        }
        // Of two that came at once, the later one stands over the first and gives the focus back to it.
        Element* back = change.entered != nullptr ? change.entered : before;
        presented_.push_back({section->reference(), back != nullptr ? back->reference() : nullptr});
        change.entered = entered != nullptr ? entered : change.entered;
    }
    return change;
}

Element* FocusManager::presentedSection() const
{
    return presented_.empty() ? nullptr : presented_.back().section->element;
}

void FocusManager::followRegions()
{
    Element* read = reading_ ? reading_->element : nullptr;
    // A region made another kind of section in its place is no longer read.
    if (read != nullptr && regionOf(*read) == nullptr) {
        reading_ = nullptr;
        read = nullptr;
    }
    Element* turnedOn = nullptr;
    bool turnedOff = false;
    for (Element* region : regions_) {
        const Binding<bool>& binding = regionOf(*region)->isRead;
        const bool now = binding.get && binding.get();
        const std::optional<bool> before = std::exchange(region->state<FocusSectionMemory>().lastRead, now);
        if (now && before != true && turnedOn == nullptr)
            turnedOn = region;
        if (!now && before == true && region == read)
            turnedOff = true;
    }
    if (read != nullptr) {
        readingFrame_ = read->frame;
        readingOrder_ = regionOf(*read)->order;
    }
    // A region read as focused that left leaves a screen reader on nothing.
    const bool markedLeft = marked_ && marked_->element == nullptr;
    if (turnedOn != nullptr || turnedOff)
        moveReading(turnedOn, false);
    else
        markReading(markedLeft);
}

Element* FocusManager::readingRegion() const
{
    Element* region = reading_ ? reading_->element : nullptr;
    if (region == nullptr || presentedSection() != nullptr)
        return nullptr;
    for (Element* element = focused(); element != nullptr; element = element->parent) {
        if (element == region)
            return nullptr;
    }
    return region;
}

bool FocusManager::stepRegions(Element& root, bool forward)
{
    if (regions_.empty())
        return false;
    // From the region read, from the place of one that left, or from the keyboard focus's.
    std::vector<Element*> order = regions_;
    Element* from = reading_ ? reading_->element : regionAround(focused());
    if (reading_ && from == nullptr) {
        order.push_back(nullptr);
        sortInVisitingOrder(order, root, readingFrame_, readingOrder_);
    }
    const auto at = std::find(order.begin(), order.end(), from);
    const auto count = static_cast<std::ptrdiff_t>(order.size());
    Element* target = nullptr;
    if (at == order.end())
        target = forward ? order.front() : order.back();
    else
        target = order[static_cast<std::size_t>(((at - order.begin()) + (forward ? 1 : count - 1)) % count)];
    moveReading(target, true);
    return true;
}

void FocusManager::moveReading(Element* region, bool writes)
{
    reading_ = region != nullptr ? region->reference() : nullptr;
    if (region != nullptr) {
        readingFrame_ = region->frame;
        readingOrder_ = regionOf(*region)->order;
    }
    if (writes) {
        // The region reached hears it first: a model holding one value for all the regions then
        // reads false for the one left already, which hears nothing.
        if (region != nullptr)
            writeRead(*region, true);
        for (Element* other : regions_) {
            if (other != region)
                writeRead(*other, false);
        }
    }
    markReading(true);
}

void FocusManager::markReading(bool tells)
{
    Element* now = readingRegion();
    const bool unchanged = marked_ ? marked_->element != nullptr && marked_->element == now : now == nullptr;
    if (unchanged)
        return;
    if (marked_ && marked_->element != nullptr)
        marked_->element->state<FocusSectionMemory>().isRead = false;
    if (now != nullptr)
        now->state<FocusSectionMemory>().isRead = true;
    marked_ = now != nullptr ? now->reference() : nullptr;
    if (tells && readingHandler_) {
        auto handler = readingHandler_;
        handler(now);
    }
}

bool FocusManager::step(Element& root, FocusStep step)
{
    const std::vector<Candidate>& candidates = ordered(root);
    const bool stepsSections = step == FocusStep::nextSection || step == FocusStep::previousSection;
    if (stepsSections && presentedSection() == nullptr && stepRegions(root, step == FocusStep::nextSection))
        return true;
    const std::vector<FocusSectionGroup> sections = sectionsOf(candidates, root, presentedSection());
    if (sections.empty())
        return false;
    const bool forward = step == FocusStep::next || step == FocusStep::nextSection;
    const Candidate* current = candidateFor(candidates, focused());
    const auto currentSection =
        current == nullptr ? sections.end() : std::find_if(sections.begin(), sections.end(), [&](const FocusSectionGroup& section) {
            return section.element == current->section;
        });
    const auto count = static_cast<std::ptrdiff_t>(sections.size());

    if (step == FocusStep::next || step == FocusStep::previous) {
        if (currentSection == sections.end()) {
            const FocusSectionGroup& section = forward ? sections.front() : sections.back();
            focus(candidates, (forward ? section.members.front() : section.members.back())->element);
            return true;
        }
        // The focused view may be one Tab does not reach (focused by a click): step from its place.
        std::vector<const Candidate*> order;
        for (const Candidate& candidate : candidates) {
            if (candidate.section == current->section && (candidate.takesTab() || &candidate == current))
                order.push_back(&candidate);
        }
        const auto size = static_cast<std::ptrdiff_t>(order.size());
        const auto at = std::find(order.begin(), order.end(), current) - order.begin();
        for (std::ptrdiff_t offset = 1; offset < size; ++offset) {
            const Candidate* next = order[static_cast<std::size_t>(((at + (forward ? offset : -offset)) % size + size) % size)];
            if (next->takesTab()) {
                focus(candidates, next->element);
                return true;
            }
        }
        return true;
    }

    const std::ptrdiff_t at = currentSection == sections.end() ? (forward ? -1 : count) : currentSection - sections.begin();
    const FocusSectionGroup& section = sections[static_cast<std::size_t>(((at + (forward ? 1 : -1)) % count + count) % count)];
    const std::shared_ptr<ElementReference>& remembered =
        section.element != nullptr ? section.element->state<FocusSectionMemory>().lastFocused : outsideSections_;
    Element* target = section.members.front()->element;
    if (remembered && std::any_of(section.members.begin(), section.members.end(), [&](const Candidate* member) {
            return member->element == remembered->element;
        }))
        target = remembered->element;
    focus(candidates, target);
    return true;
}

void FocusManager::pointerPressed(Element& root, const std::vector<Element*>& underPointer)
{
    for (Element* element : underPointer) {
        const auto* target = dynamic_cast<const FocusTargetNode*>(element->node.get());
        if (target == nullptr || !target->isFocusable())
            continue;
        // The innermost focusable view decides: one that Tab alone focuses leaves the focus be.
        if (allows(target->interactions(), FocusInteractions::click) && element->environment[env::isEnabled])
            focusAt(root, *element);
        return;
    }
}

void FocusManager::focusAt(Element& root, Element& element)
{
    for (Element* above = &element; above != nullptr; above = above->parent) {
        const auto* target = dynamic_cast<const FocusTargetNode*>(above->node.get());
        if (target == nullptr || !target->isFocusable() || !above->environment[env::isEnabled])
            continue;
        if (above != focused())
            focus(ordered(root), above);
        return;
    }
}

void FocusManager::clear(Element& root)
{
    focus(ordered(root), nullptr);
}

void FocusManager::writeFocused(const FocusCandidate& candidate, bool focused)
{
    for (Element* element : candidate.bindings) {
        const Binding<bool>& binding = static_cast<const FocusBindingNode&>(*element->node).binding();
        if (binding.set)
            binding.set(focused);
        // Read back: a binding that ignores the write must not look like a change.
        element->state<FocusBindingMemory>().lastRead = binding.get && binding.get();
    }
}

void FocusManager::focus(const std::vector<FocusCandidate>& candidates, Element* target)
{
    Element* current = focused();
    if (target == current)
        return;
    auto write = [this](const Candidate* candidate, bool focused) {
        if (candidate == nullptr)
            return;
        candidate->node().setFocused(focused);
        writeFocused(*candidate, focused);
    };
    if (current != nullptr) {
        if (const Candidate* left = candidateFor(candidates, current))
            write(left, false);
        else if (const auto* node = dynamic_cast<const FocusTargetNode*>(current->node.get()))
            node->setFocused(false);
    }
    focused_ = target != nullptr ? target->reference() : nullptr;
    if (const Candidate* taken = candidateFor(candidates, target)) {
        lastFrame_ = target->frame;
        write(taken, true);
        (taken->section != nullptr ? taken->section->state<FocusSectionMemory>().lastFocused : outsideSections_) = focused_;
    }
    // The reading focus goes with the keyboard focus.
    if (reading_) {
        if (Element* read = reading_->element)
            writeRead(*read, false);
        reading_ = nullptr;
    }
    markReading(false);
    if (changeHandler_) {
        auto handler = changeHandler_;
        handler(target);
    }
}

} // namespace tavlo::ui
