// A view that draws by code: the closure is called each time the view is drawn, with a graphics
// context in the view's own coordinates and the view's size, and what it draws is clipped to the
// view's frame. Like a shape, a canvas takes whatever it is offered (10 points on an axis asked
// for its ideal).
//
//     Canvas([](GraphicsContext& context, Size size) { context.fill(stripes(size), hatch); })
#pragma once

#include "Platform/UI/Drawing/GraphicsContext.h"
#include "Platform/UI/View.h"

#include <functional>

namespace tavlo::ui {

View Canvas(std::function<void(GraphicsContext& context, Size size)> draw);

} // namespace tavlo::ui
