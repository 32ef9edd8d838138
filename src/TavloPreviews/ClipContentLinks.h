// Links inside a clip's own text (Markdown, converted rich text) come from whoever wrote the clip,
// so a click opens only web pages and mail addresses: http and https as written, mailto with its
// address percent-encoded to the characters an address may hold, so "?attach=" and headers never
// reach the mail client. Other links draw as links and open nothing (file, tel, javascript, ...).
//
//     ui::Text(markdown).modifier(ClipContentLinks{})
#pragma once

#include "Platform/UI/View.h"

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

// "mailto:" and the address with every byte outside RFC 6068's address characters (unreserved
// characters and !$'()*+,;:@) percent-encoded; an ordinary address stays as it is.
std::string mailtoURL(std::string_view address);

struct ClipContentLinks {
    // What a click on `link` opens; none for schemes clip content may not reach.
    static std::optional<std::string> openable(std::string_view link);

    ui::View body(ui::Context& context, const ui::View& content) const;

    bool operator==(const ClipContentLinks&) const = default;
};

} // namespace tavlo
