// The one kind every clip has. The raw text is the stored and JSON form; the declaration order is
// the order in which every view, filter and count walks the kinds.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class ContentKind {
    text,
    richText,
    link,
    email,
    phone,
    address,
    date,
    color,
    code,
    json,
    filePath,
    image,
    file,
    pdf,
    other,
    emoji,
};

template <> struct RawValues<ContentKind> {
    static constexpr std::array<std::string_view, 16> texts{
        "text", "richText", "link",     "email", "phone", "address", "date",  "color",
        "code", "json",     "filePath", "image", "file",  "pdf",     "other", "emoji",
    };
};

} // namespace tavlo
