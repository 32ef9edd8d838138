// A link clip's large preview: the site's tile beside the title, the link itself (selectable, left
// to right in any interface, its host set in semibold), the secondary line, and the page's preview
// image when the clip has one.
#pragma once

#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/Text/AttributedText.h"
#include "Platform/UI/View.h"

#include <string_view>

namespace tavlo {

enum class TavloTextScale;

struct LinkDetail {
    static constexpr double spacing = 12;
    static constexpr double tileSize = 32;
    static constexpr double imageMaxHeight = 360;
    static constexpr double imageCornerRadius = 10;

    ClipDescriptor descriptor;

    // The first line with the first occurrence of `host` (exact, case-sensitive) in the semibold
    // monospaced font; the whole line plain when there is none.
    static ui::AttributedText linkLine(std::string_view firstLine, std::string_view host, TavloTextScale scale);

    ui::View body(ui::Context& context) const;

    bool operator==(const LinkDetail&) const = default;
};

} // namespace tavlo
