// A view that takes all the room it is offered and builds its content for that size: the content
// is laid out in the reader's frame from its top-leading corner. The size comes from the layout,
// so the first evaluation builds the content for a zero size and the one after the first layout
// for the real one; a later change of size evaluates the reader again, and an unchanged size
// evaluates nothing.
//
//     GeometryReader([](Size size) { return size.width >= 568 ? twoColumns() : oneColumn(); })
#pragma once

#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

#include <functional>

namespace tavlo::ui {

struct GeometryReader {
    std::function<View(Size offered)> content;

    View body(Context& context) const;
    // The content is a closure, which cannot be compared: a parent's new reader always builds anew.
    bool operator==(const GeometryReader&) const { return false; }
};

} // namespace tavlo::ui
