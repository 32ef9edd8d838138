// A drag on a view, beside its taps and the gestures of the views inside it (EventRouter.h): the
// pointer went down on the view and, once it moved `minimumDistance` points (at once for 0),
// every move is a change, wherever the pointer goes, until the release ends the drag. A drag
// also ends when the view disappears while it lasts, so every change is followed by one end.
// Locations are in the view's coordinates. Used as a modifier:
//
//     content.modifier(DragGesture{.minimumDistance = 0, .changed = ..., .ended = ...})
#pragma once

#include "Platform/UI/Input/EventModifiers.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

#include <functional>

namespace tavlo::ui {

struct DragValue {
    Point start;
    Point location;
    // The modifier keys the window holds as the pointer moves.
    EventModifiers modifiers;

    bool operator==(const DragValue&) const = default;
};

struct DragGesture {
    double minimumDistance = 0;
    std::function<void(const DragValue&)> changed;
    std::function<void(const DragValue&)> ended;

    View body(Context& context, const View& content) const;
    // Callbacks cannot be compared: a parent that builds the gesture anew evaluates it anew.
    bool operator==(const DragGesture&) const { return false; }
};

} // namespace tavlo::ui
