// The Qt font that draws a font of the view layer (FontLibrary.h); for the layer's Qt code only.
#pragma once

#include "Platform/UI/Text/Font.h"

#include <QFont>

namespace tavlo::ui {

// Registers the faces first when needed. The size is in pixels of the 72-dpi reference device of
// text layout, which are points.
QFont qtFont(const Font& font);
// The symbol catalogue's icon font at `pixelSize`.
QFont qtSymbolFont(int pixelSize);

} // namespace tavlo::ui
