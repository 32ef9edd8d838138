// An image as a view. At its natural size it is one point per pixel, whatever it is offered.
// Resizable, it fits the offer keeping its aspect ratio (the whole image shows, centred in any
// room left over), fills it keeping its aspect ratio (the image may reach beyond its frame), or
// stretches to the offer; asked for its ideal it takes its pixel size. Scaling is smooth.
#pragma once

#include "Platform/UI/Drawing/Image.h"
#include "Platform/UI/View.h"

namespace tavlo::ui {

enum class ImageSizing { natural, fit, fill, stretch };

View ImageView(Image image, ImageSizing sizing = ImageSizing::natural);

} // namespace tavlo::ui
