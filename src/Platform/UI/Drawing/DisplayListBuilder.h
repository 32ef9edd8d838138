// Records what a laid-out tree draws: each element adds its items through its node's `draw`, in
// painting order, and opens and closes the groups its modifiers need.
#pragma once

#include "Platform/UI/Drawing/DisplayList.h"

#include <utility>
#include <vector>

namespace tavlo::ui {

class Element;
class TextMeasurer;

// The items an element's children drew, as a node that keeps them drew them last.
struct KeptDrawing {
    std::vector<DisplayItem> items;
};

class DisplayListBuilder {
public:
    explicit DisplayListBuilder(const TextMeasurer& measurer) : measurer_(measurer) { }

    const TextMeasurer& measurer() const { return measurer_; }

    // Draws the element and what it holds.
    void draw(const Element& element);
    // Draws the element's children in order, as most nodes do.
    void drawChildren(const Element& element);
    // Draws the element's children as `drawChildren` does, or adds what they drew last while that
    // still holds, and keeps what they draw: for content that often stays as it was while much
    // around it changes (a scroll view's rows or tabs), walking all of it again would cost more
    // than the copy.
    void drawKeptChildren(const Element& element);

    void add(DisplayItem item) { list_.items.push_back(std::move(item)); }
    // Opens a group (ClipItem, TransformItem, LayerItem) that `end` closes.
    void begin(DisplayItem group);
    // Within a masked layer: what follows, up to the end, is the mask.
    void beginMask() { list_.items.emplace_back(MaskItem{}); }
    void end();

    DisplayList finish();

private:
    const TextMeasurer& measurer_;
    DisplayList list_;
    int openGroups_ = 0;
};

} // namespace tavlo::ui
