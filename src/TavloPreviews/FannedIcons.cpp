/*
 * Stacks one cached icon per file in a ZStack and turns it by what `angle` returns for its
 * position and the total.
 */
#include "TavloPreviews/FannedIcons.h"

#include "TavloPreviews/CachedIcon.h"
#include "TavloPreviews/DescriptorTextPieces.h"

#include "Platform/Text/URL.h"
#include "Platform/UI/Layout/ZStack.h"

#include <cstdint>
#include <numbers>

namespace tavlo {

double FannedIcons::angle(std::size_t position, std::size_t count)
{
    if (count <= 1)
        return 0;
    // Subtracting half of `count - 1` centres the fan on zero: position 0 of 4 gives (0 - 1.5) *
    // 12 = -18. The casts come first because unsigned subtraction would wrap.
    return (static_cast<double>(position) - static_cast<double>(count - 1) / 2) * 12;
}

ui::View FannedIcons::body(ui::Context&) const
{
    std::vector<ui::View> icons;
    for (std::size_t position = 0; position < files.size(); ++position) {
        const std::string extension = descriptorText::pathExtension(files[position].url.path());
        icons.push_back(ui::View(CachedIcon{ClipPreviewCache::IconKey::fileType(extension, static_cast<std::int64_t>(2 * size)), size})
                            .rotationEffect(angle(position, files.size()) * std::numbers::pi / 180, ui::UnitPoint::bottom())
                            .id(ui::ViewID(static_cast<std::int64_t>(position))));
    }
    return ui::ZStack(std::move(icons)).frame(ui::FixedFrame{.width = 1.6 * size, .height = size});
}

} // namespace tavlo
