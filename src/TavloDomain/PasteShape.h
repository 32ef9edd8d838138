// The forms in which a clip can be pasted, and the program's private pasteboard type that carries
// the file name proposed for content pasted as a file.
//
// A shape is kept in settings, application profiles and remembered shapes by its raw text, which
// is its case name; its JSON form is that text.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavlo {

enum class PasteShape {
    original, // as copied, with every representation
    plainText,
    markdown,
    html,
    codeBlock,
    quote,
    titledLink,
    file,
};

template <> struct RawValues<PasteShape> {
    static constexpr std::array<std::string_view, 8> texts{
        "original", "plainText", "markdown", "html", "codeBlock", "quote", "titledLink", "file",
    };
};

// A representation of this type exists only inside the program: the shape renderer adds it beside
// content rendered for the `file` shape, holding the UTF-8 file name, and the paste service writes
// the content to a file of that name and pastes a reference to the file instead.
inline constexpr std::string_view fileNamePasteboardType = "com.pemtar.Tavlo.file-name";

} // namespace tavlo
