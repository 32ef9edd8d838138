// The closed list of clip presentation kinds, and the symbol that stands for each. The raw value is
// the case name ("plainText"), used wherever a kind is written as text, such as the cache key of a
// rendered badge image.
#pragma once

#include "TavloDomain/RawValueEnum.h"

#include "Platform/UI/Layout/LayoutDirection.h"

#include <array>
#include <cstddef>
#include <string_view>

namespace tavlo::TavloSymbol {

enum class Kind {
    plainText,
    markdown,
    mergedClip,
    richText,
    html,
    link,
    address,
    math,
    snippet,
    email,
    phone,
    date,
    time,
    image,
    screenshot,
    audio,
    video,
    emoji,
    file,
    files,
    filePath,
    folder,
    missingFile,
    pdf,
    code,
    shellCommand,
    identifier,
    jwt,
    json,
    yaml,
    xml,
    csv,
    tsv,
    color,
    sensitive,
    oneTimeCode,
};

} // namespace tavlo::TavloSymbol

namespace tavlo {

template <> struct RawValues<TavloSymbol::Kind> {
    static constexpr std::array<std::string_view, 36> texts{
        "plainText", "markdown", "mergedClip", "richText", "html",        "link",       "address", "math",         "snippet",
        "email",     "phone",    "date",       "time",     "image",       "screenshot", "audio",   "video",        "emoji",
        "file",      "files",    "filePath",   "folder",   "missingFile", "pdf",        "code",    "shellCommand", "identifier",
        "jwt",       "json",     "yaml",       "xml",      "csv",         "tsv",        "color",   "sensitive",    "oneTimeCode",
    };
};

namespace TavloSymbol {

// The kind's symbol, whatever the layout direction.
constexpr std::string_view symbolName(Kind kind)
{
    constexpr std::array<std::string_view, 36> names{
        "text.alignleft",
        "number",
        "square.stack",
        "textformat",
        "textformat",
        "link",
        "mappin.and.ellipse",
        "function",
        "text.insert",
        "envelope",
        "phone",
        "calendar",
        "clock",
        "photo",
        "photo",
        "waveform",
        "play.rectangle",
        "face.smiling",
        "doc",
        "doc.on.doc",
        "folder",
        "folder",
        "questionmark.folder",
        "doc.richtext",
        "chevron.left.forwardslash.chevron.right",
        "terminal",
        "number.square",
        "checkmark.seal",
        "curlybraces",
        "curlybraces",
        "curlybraces",
        "tablecells",
        "tablecells",
        "swatchpalette",
        "lock.fill",
        "key.horizontal.fill",
    };
    return names[static_cast<std::size_t>(kind)];
}

// The symbol a view draws for the kind: plain text aligns right in a right-to-left layout; every
// other kind draws as it does left to right.
constexpr std::string_view symbolName(Kind kind, ui::LayoutDirection direction)
{
    if (kind == Kind::plainText && direction == ui::LayoutDirection::rightToLeft)
        return "text.alignright";
    return symbolName(kind);
}

} // namespace TavloSymbol

} // namespace tavlo
