// The card of identifiers (UUIDs, digests, IP addresses, versions): the clip's first line in
// groups of characters that flow from the left and wrap, monospaced, over at most the preset's
// code lines (5 on compact cards, 9 on others); groups past them are not shown. A UUID shows its
// five parts, a digest runs of 8 characters, anything else one group.
#pragma once

#include "TavloDomain/FacetKind.h"
#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

struct IdentifierCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    static constexpr double groupSpacing = 3;

    // The first rule that applies: 36 characters with exactly 4 dashes give the pieces between
    // them; a hash facet gives runs of 8 characters; under 32 characters, the whole line; all
    // hexadecimal digits, runs of 8; else the whole line. Characters are grapheme clusters.
    static std::vector<std::string> groups(std::string_view line, std::optional<FacetKind> facetKind);

    ui::View body(ui::Context& context) const;

    bool operator==(const IdentifierCard&) const = default;
};

} // namespace tavlo
