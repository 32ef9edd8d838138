// Escaping text for HTML and decoding the character references of text taken out of HTML: the
// bodies of "encode.html" and "decode.html", shared by the rich-text readers and writers.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

// "&", "<" and ">" always become "&amp;", "&lt;" and "&gt;"; with `escapingQuotes` the double
// quote and the apostrophe become "&quot;" and "&#39;" too (for attribute values).
std::string escapeHTML(std::string_view text, bool escapingQuotes);
// The same, appended to `output`.
void appendEscapedHTML(std::string& output, std::string_view text, bool escapingQuotes);

// Named, decimal and hexadecimal references replaced by their characters, with the HTML
// standard's handling of references to nothing (U+FFFD) and to C1 controls; a reference that
// cannot be decoded stays as written, "&" included. A text without "&" comes back unchanged.
std::string decodeHTMLEntities(std::string_view text);

struct CharacterReference {
    std::string replacement;
    std::size_t length; // scalars replaced, counted from the "&"
};

// The reference at `position` (which holds "&") of the text's scalars, or none.
std::optional<CharacterReference> decodeCharacterReference(std::u32string_view scalars, std::size_t position);

} // namespace tavlo
