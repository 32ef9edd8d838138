// The detections the user can switch off; the settings hold the enabled ones. Stored by the case name.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class DetectableType {
    links,
    colors,
    emails,
    phones,
    addresses,
    dates,
    code,
    structuredData,
    paths,
    identifiers,
    emoji,
    markdown,
};

template <> struct RawValues<DetectableType> {
    static constexpr std::array<std::string_view, 12> texts{"links", "colors",         "emails", "phones",      "addresses", "dates",
                                                            "code",  "structuredData", "paths",  "identifiers", "emoji",     "markdown"};
};

} // namespace tavlo
