#include "TavloDesign/TavloSourceAppBadge.h"

#include "TavloDesign/TavloColor.h"

#include "Platform/UI/Accessibility/AccessibilityAttributes.h"
#include "Platform/UI/Drawing/ImageView.h"
#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Drawing/Symbol.h"
#include "Platform/UI/Layout/ZStack.h"

namespace tavlo {
namespace {

constexpr double symbolScale = 0.75;

ui::View symbolTile(const std::string& symbol, const TavloColorToken& color, double size)
{
    return ui::ZStack({ui::Circle().fill(TavloColor::surfaceWell()), ui::Symbol(symbol, size * symbolScale).foregroundStyle(color)});
}

ui::View content(const TavloSourceAppBadge::Source& source, double size)
{
    using Kind = TavloSourceAppBadge::Source::Kind;
    switch (source.kind) {
    case Kind::app:
        return source.icon ? ui::ImageView(*source.icon, ui::ImageSizing::fit) : ui::View();
    case Kind::device:
        return symbolTile(source.symbolName, TavloColor::glyphSecondary(), size);
    case Kind::dropped:
        return symbolTile("tray.and.arrow.down", TavloColor::glyphSecondary(), size);
    case Kind::unknown:
        break;
    }
    return symbolTile("questionmark.app.dashed", TavloColor::textTertiary(), size);
}

} // namespace

ui::View TavloSourceAppBadge::body(ui::Context&) const
{
    const ui::View badge = content(source, size).frame(ui::FixedFrame{size, size});
    if (!accessibilityName)
        return badge.accessibilityHidden();
    return badge.accessibilityElement(ui::AccessibilityChildBehavior::ignore).accessibilityLabel(*accessibilityName);
}

} // namespace tavlo
