// The pixels of a view-layer image as a QImage; for the layer's Qt code only.
#pragma once

#include "Platform/UI/Drawing/Image.h"

#include <QImage>

namespace tavlo::ui {

// A bitmap's own pixels, shared (the caller keeps the image, which keeps them alive), or an encoded
// file's, decoded; a null image when the bytes do not decode.
QImage decodedImage(const Image& image);

} // namespace tavlo::ui
