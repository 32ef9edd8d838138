#include "Platform/UI/Layout/GeometryReader.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/State.h"

#include <limits>

namespace tavlo::ui {

View GeometryReader::body(Context& context) const
{
    const State<Size> offered = context.state(Size{});
    constexpr double unbounded = std::numeric_limits<double>::infinity();
    return content(offered.get())
        .frame(FrameLimits{.maxWidth = unbounded, .maxHeight = unbounded, .alignment = Alignment::topLeading})
        .onGeometry("", [offered](Rect frame) { offered.set(frame.size); });
}

} // namespace tavlo::ui
