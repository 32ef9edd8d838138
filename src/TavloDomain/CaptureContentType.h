// The three groups of content that capture can be told to leave alone (an application profile's
// ignored content), and the grouping of every content kind into them.
#pragma once

#include "TavloDomain/ContentKind.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class CaptureContentType {
    text,
    images,
    files,
};

template <> struct RawValues<CaptureContentType> {
    static constexpr std::array<std::string_view, 3> texts{"text", "images", "files"};
};

// A file path copied as text counts as a file, and a PDF as an image; every other textual kind is
// text.
CaptureContentType captureContentType(ContentKind kind);

} // namespace tavlo
