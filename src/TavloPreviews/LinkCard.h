// The card of a link: the site's tile, the host and the path with its query (always left to
// right), and on regular cards the page title (the clip's own, else its window's) in the
// direction of its own text. Texts are shown as written, escapes and all.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace tavlo {

class URL;

struct LinkCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    static constexpr double tileSize = 40;

    // The path as written followed by "?" and the query when there is one; none without a URL.
    static std::optional<std::string> pathAndQuery(const std::optional<URL>& url);
    // The clip's own title, else its window's title; an own title that is empty is no title and
    // does not fall back.
    static std::optional<std::string> pageTitle(const ClipDescriptor& descriptor);

    ui::View body(ui::Context& context) const;

    bool operator==(const LinkCard&) const = default;
};

} // namespace tavlo
