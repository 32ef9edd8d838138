// One layout of a tree: measuring and placing elements, with every measurement and every list of
// layout children remembered for the rest of the pass (a stack asks each child several times).
#pragma once

#include "Platform/UI/Geometry.h"
#include "Platform/UI/Proposal.h"

#include <cstdint>
#include <vector>

namespace tavlo::ui {

class Element;
class TextMeasurer;

class LayoutPass {
public:
    // `number` differs from every earlier pass over the same elements.
    LayoutPass(const TextMeasurer& measurer, std::uint64_t number) : measurer_(measurer), number_(number) {}

    Size measure(Element& element, Proposal proposal);
    // Puts the element at `frame` (root coordinates) and places its children.
    void place(Element& element, Rect frame);
    const std::vector<Element*>& layoutChildren(Element& element);

    const TextMeasurer& measurer() const { return measurer_; }
    std::uint64_t number() const { return number_; }

private:
    void begin(Element& element) const;

    const TextMeasurer& measurer_;
    std::uint64_t number_;
};

} // namespace tavlo::ui
