/*
 * Draws the small square picture of a clip and tells callers beforehand whether a clip has one.
 * The body picks the content by the descriptor's symbol, a swatch for colours and a ThumbnailImage
 * for the rest, and then gives every kind the same frame, rounding and border. The kinds accepted
 * by hasThumbnail and the cases of the body belong together: images, screenshots and videos are
 * accepted there and drawn by the default case here.
 */
#include "TavloPreviews/ClipRowThumbnail.h"

#include "TavloDesign/TavloBorderModifier.h"
#include "TavloDesign/TavloCheckerboard.h"
#include "TavloDesign/TavloColor.h"
#include "TavloPreviews/CachedIcon.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/ClipSymbol.h"
#include "TavloPreviews/DescriptorTextPieces.h"
#include "TavloPreviews/ThumbnailImage.h"

#include "Platform/UI/Drawing/Shape.h"
#include "Platform/UI/Layout/ZStack.h"

#include <algorithm>
#include <cmath>

namespace tavlo {
namespace {

constexpr double linkImageSide = 16;
constexpr double missingFileOpacity = 0.55;

// The checkerboard is added first so that it lies beneath the colour, and only when the colour
// lets it show through. It is given a quarter of the side, 8 for a side of 32. A colour that could
// not be parsed leaves a clear rectangle.
ui::View swatch(const ClipDescriptor& descriptor, double side)
{
    const std::optional<ColorValue> color = descriptor.parsedColor();
    std::vector<ui::View> layers;
    if (color && color->rgba.alpha < 1)
        layers.push_back(TavloCheckerboard{side * 0.25});
    layers.push_back(ui::Rectangle().fill(color ? color->rgba.color() : ui::Color{0, 0, 0, 0}));
    return ui::ZStack(std::move(layers));
}

} // namespace

bool ClipRowThumbnail::hasThumbnail(const ClipSummary& summary)
{
    if (summary.sensitivity != Sensitivity::none)
        return false;
    using Kind = TavloSymbol::Kind;
    switch (ClipSymbol::kind(summary)) {
    case Kind::image:
    case Kind::screenshot:
    case Kind::video:
    case Kind::file:
    case Kind::files:
    case Kind::missingFile:
    case Kind::pdf:
    case Kind::color:
        return true;
    // A link has a picture only if a thumbnail key is set for it; the kinds above qualify without
    // one.
    case Kind::link:
        return summary.thumbnailKey.has_value();
    default:
        return false;
    }
}

double ClipRowThumbnail::side(double size)
{
    // NaN is tested first because it fails every comparison and would pass through std::clamp, and
    // iconPixels could not convert it to an integer. Negative sizes become 0.
    return std::isnan(size) ? 0 : std::clamp(size, 0.0, largestSide);
}

std::int64_t ClipRowThumbnail::iconPixels(double size)
{
    // Two pixels per unit of the limited side, with the fraction cut off: 16.3 gives 32.
    return static_cast<std::int64_t>(2 * side(size));
}

ui::View ClipRowThumbnail::body(ui::Context&) const
{
    const ClipDescriptor descriptor(summary, detail, std::optional<ClipAnalysis>());
    const double edge = side(size);
    // A side of exactly 20 still gets the smaller radius.
    const double radius = edge > 20 ? 7 : 5;
    using Kind = TavloSymbol::Kind;
    ui::View content;
    switch (descriptor.symbol()) {
    case Kind::file:
    case Kind::files:
    case Kind::missingFile:
    case Kind::pdf: {
        // The key holds only the extension and the pixel size, so files of the same type shown at
        // the same size share one icon.
        const auto key = ClipPreviewCache::IconKey::fileType(descriptorText::pathExtension(descriptor.fileName()), iconPixels(size));
        content = ThumbnailImage{summary, ThumbnailSize::row, ui::ImageSizing::fill, CachedIcon{key, edge}};
        if (descriptor.isMissingFile())
            content = content.saturation(0).opacity(missingFileOpacity);
        break;
    }
    case Kind::link:
        // The padding centres an image of 16 units: a side of 32 leaves (32 - 16) / 2 = 8 on each
        // edge. For sides below 16 the difference is negative, and the maximum keeps the padding
        // at 0.
        content = ui::View(ThumbnailImage{summary, ThumbnailSize::row, ui::ImageSizing::fit, ui::Rectangle().fill(ui::Color{0, 0, 0, 0})})
                      .padding(std::max(0.0, (edge - linkImageSide) / 2))
                      .background(ui::Rectangle().fill(TavloColor::surfaceCard()));
        break;
    case Kind::color:
        content = swatch(descriptor, edge);
        break;
    default:
        content = ThumbnailImage{summary, ThumbnailSize::row, ui::ImageSizing::fill, ui::Rectangle().fill(TavloColor::surfaceWell())};
        break;
    }
    // The frame comes before the clipping so that filled images are cut to the square, and the
    // border uses the same radius to follow the cut corners.
    return content.frame(ui::FixedFrame{.width = edge, .height = edge})
        .clipShape(ui::RoundedRectangle(radius))
        .modifier(tavloBorder(TavloColor::lineCard(), radius))
        .accessibilityHidden();
}

} // namespace tavlo
