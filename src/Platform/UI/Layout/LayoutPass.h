// One layout of a tree: measuring and placing elements. Every size measured and every list of
// layout children is remembered in its element (a stack asks each child several times) and kept
// for later passes until evaluation changes the element or something inside it, so laying out
// an unchanged tree again measures nothing; and an unchanged subtree asked to take the frame it
// has is not placed again.
#pragma once

#include "Platform/UI/Layout/Alignment.h"
#include "Platform/UI/Animation/Animation.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/Layout/Proposal.h"

#include <functional>
#include <optional>
#include <vector>

namespace tavlo::ui {

class Animator;
class Element;
class TextMeasurer;

class LayoutPass {
public:
    explicit LayoutPass(const TextMeasurer& measurer) : measurer_(measurer) { }

    Size measure(Element& element, Proposal proposal);
    // Puts the element at `frame` (root coordinates) and places its children.
    void place(Element& element, Rect frame);
    const std::vector<Element*>& layoutChildren(Element& element);
    // The element's layout priority, remembered like its sizes.
    double layoutPriority(Element& element);
    // The distance from the element's top to its first or last text baseline (`which`) at the size
    // it answers for `proposal`; none when it shows no text.
    std::optional<double> baseline(Element& element, Proposal proposal, VerticalAlignment which);

    const TextMeasurer& measurer() const { return measurer_; }

    // Frames that move in this pass move along `animation` (the change this layout shows came
    // with it); frames already moving keep moving, towards their new places.
    void animateFrames(Animator& animator, std::optional<Animation> animation)
    {
        animator_ = &animator;
        animation_ = std::move(animation);
    }

    // Keeps a report a view makes of where it was placed (its geometry, a scroll view's visible
    // rectangle), to be delivered after the pass: no view's code runs in the middle of layout.
    void report(std::function<void()> report) { reports_.push_back(std::move(report)); }
    std::vector<std::function<void()>> takeReports() { return std::move(reports_); }

private:
    Rect animatedFrame(Element& element, Rect frame) const;

    const TextMeasurer& measurer_;
    Animator* animator_ = nullptr;
    std::optional<Animation> animation_;
    std::vector<std::function<void()>> reports_;
    // Whether a frame within the element being placed is still moving.
    bool moving_ = false;
};

} // namespace tavlo::ui
