// What an image analysis found, as the zoomable image lays it over the picture: each word keeps
// the line whose box holds its middle (a word no line holds reads as a line of its own), each code
// its payload.
#pragma once

#include "Platform/UI/Drawing/ImageTextOverlay.h"

namespace tavlo {

struct ImageAnalysis;

ui::ImageText liveTextImageText(const ImageAnalysis& analysis);

} // namespace tavlo
