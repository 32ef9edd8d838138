/*
 * Wraps detail content in a scrolling card in three layers: padding and a width rule inside, a
 * scroll container around that, and the card surface outside. The surface stays put while the
 * content moves, because it is applied to the container and not to what scrolls. `surface` is
 * static and needs no well, so other views can take the same look.
 */
#include "TavloPreviews/DetailWell.h"

#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPreviews/PreviewEnvironment.h"

#include "Platform/UI/Context.h"
#include "Platform/UI/Layout/LazyVStack.h"
#include "Platform/UI/Drawing/Shape.h"

#include <limits>

namespace tavlo {

namespace {

constexpr double detailWellUnbounded = std::numeric_limits<double>::infinity();

} // namespace

ui::View DetailWell::surface(ui::Context& context, const ui::View& content)
{
    // The outline comes after the clip, so the clip does not cut into it.
    return content.background(ui::RoundedRectangle(cornerRadius).fill(TavloColor::surfaceCard().resolve(context)))
        .clipShape(ui::RoundedRectangle(cornerRadius))
        .modifier(tavloBorder(TavloColor::lineCard(), cornerRadius));
}

ui::View DetailWell::body(ui::Context& context, const ui::View& content) const
{
    const bool scrollsSideways = axes != ui::ScrollAxes::vertical;
    ui::View inner = content.padding(isPadded ? inset : 0);
    // With sideways scrolling no maximum width is set, so long lines keep their length; otherwise
    // the content fills the width offered.
    inner = scrollsSideways ? inner.frame(ui::FrameLimits{.alignment = ui::Alignment::topLeading})
                            : inner.frame(ui::FrameLimits{.maxWidth = detailWellUnbounded, .alignment = ui::Alignment::topLeading});
    // Static rendering is tested first and wins over `tracksVisibleRows`.
    const ui::View shown = context.environment(previews::env::clipPreviewRendersStatically) ? ui::UnscrolledView(axes, inner)
        : tracksVisibleRows                                                                 ? ui::TrackingScrollView(axes, inner)
                                                                                            : ui::ScrollView(axes, inner);
    return surface(context,
                   shown.frame(ui::FrameLimits{
                       .maxWidth = detailWellUnbounded, .maxHeight = detailWellUnbounded, .alignment = ui::Alignment::topLeading}));
}

} // namespace tavlo
