#include "TavloPanelUI/ScopeFadeMask.h"

#include "Platform/UI/EnvironmentKeys.h"
#include "Platform/UI/Gradient.h"
#include "Platform/UI/Shape.h"
#include "Platform/UI/Stack.h"

namespace tavlo {
namespace {

ui::View fade(ui::Color from, ui::Color to)
{
    const ui::LinearGradient gradient{.stops = {{from, 0}, {to, 1}}, .startPoint = ui::UnitPoint::leading(), .endPoint = ui::UnitPoint::trailing()};
    return ui::Rectangle().fill(gradient).frame(ui::FixedFrame{.width = ScopeFadeMask::fadeWidth});
}

} // namespace

ui::View ScopeFadeMask::body(ui::Context&) const
{
    const ui::Color clear{0, 0, 0, 0};
    const ui::Color black{0, 0, 0, 1};
    // Both ends fade outwards whichever way the strip runs, so the mask is laid out left to right.
    return ui::HStack(ui::HStackLayout{.spacing = 0}, {fade(clear, black), ui::Rectangle().fill(black), fade(black, clear)})
        .environment(ui::env::layoutDirection, ui::LayoutDirection::leftToRight);
}

} // namespace tavlo
