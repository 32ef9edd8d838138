// Which pasteboard types conform to the few content families that capture and thumbnails ask
// about, without a system type registry.
//
// The desktop has no registry of type identifiers, so this table answers instead: each family
// lists the identifiers that conform to it, itself included. X11 owners also offer MIME types
// that the pasteboard adapter passes through unchanged ("image/webp", "video/mp4"); a MIME type
// conforms by its top-level type (image/* to image, audio/* and video/* to audiovisual content).
// An identifier the table does not know conforms to nothing. Membership is exact and case-sensitive.
#pragma once

#include <string_view>

namespace tavlo {

enum class UniformType {
    image, // public.image
    pdf, // com.adobe.pdf
    rtf, // public.rtf
    rtfd, // com.apple.rtfd
    flatRTFD, // com.apple.flat-rtfd
    html, // public.html
    webArchive, // com.apple.webarchive
    audiovisualContent, // public.audiovisual-content
};

bool conformsTo(std::string_view type, UniformType family);

} // namespace tavlo
