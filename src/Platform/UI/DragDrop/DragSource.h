// A view the user drags out of the window (DragStarter.h): once the pointer moved
// `minimumDistance` points from where it went down, the content of the drag is made - at that
// moment, not when the view was built - and the drag begins, once per gesture. The preview (the
// view itself at its laid-out size when none is given) is drawn as the drag image at the window's
// display scale and colour scheme. A tree
// shown in no window starts no drag. Used as a modifier:
//
//     tab.modifier(DragSource{.content = [board] { return contentOf(board); }})
#pragma once

#include "Platform/UI/DragDrop/DragStarter.h"
#include "Platform/UI/Layout/Geometry.h"
#include "Platform/UI/View.h"

#include <functional>
#include <memory>
#include <optional>

namespace tavlo::ui {

class DragContent;
class TextMeasurer;
enum class ColorScheme;

struct DragPreview {
    View view;
    Size size;
};

struct DragSource {
    double minimumDistance = 2;
    std::function<std::shared_ptr<DragContent>()> content;
    std::function<std::optional<DragPreview>()> preview;
    std::function<void(bool dropped)> ended;

    View body(Context& context, const View& content) const;
    // Callbacks cannot be compared: a parent that builds the source anew evaluates it anew.
    bool operator==(const DragSource&) const { return false; }
};

// The preview drawn as a drag image, at `scale` device pixels per point, in the colour scheme;
// none when the measurer cannot draw (a tree measured without Qt) or the image is empty.
std::optional<RasterImage> renderDragImage(const DragPreview& preview, double scale, ColorScheme scheme, const TextMeasurer* measurer);

} // namespace tavlo::ui
