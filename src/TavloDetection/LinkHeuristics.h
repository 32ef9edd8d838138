// Web links and e-mail addresses in copied text: whether a whole one-line text is one link or one
// address, and which links and addresses stand inside a longer text.
//
// Links come back in one normal form: scheme and host lower-cased, the rest as written, and a bare
// host given "https://"; addresses come back lower-cased. All tests read the text's UTF-8 bytes
// with ASCII classes, and every test bounds its work before anything else (8192 bytes for a link,
// 254 for an address, 253 for a domain).
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::LinkHeuristics {

struct Extracted {
    std::vector<std::string> links;
    std::vector<std::string> emails;
};

// The normalised link a whole text of 4 to 8192 bytes without blanks is; file URLs are no links.
std::optional<std::string> link(std::string_view text);
// The lower-cased address a whole text of 6 to 254 bytes is.
std::optional<std::string> email(std::string_view text);
// The links and addresses inside the text, in text order, at most `limit` of each.
Extracted extract(std::string_view bytes, std::size_t limit);

// The steps of the tests above.

// A host name, optionally followed by a port and a path; a lone host needs "www." or a known
// top-level domain.
bool isBareHost(std::string_view bytes);
// A domain name of two or more labels ending in a top-level domain of letters. Strict refuses a
// file extension in the top-level domain's place ("readme.md") and a capitalised one after
// lower-case labels.
bool isDomain(std::string_view host, bool strict);
// The length of the URL scheme that starts the bytes (at least two bytes before a ":").
std::optional<std::size_t> scheme(std::string_view bytes);
// The URL with its scheme and host lower-cased in place; a text that is no URL comes back as it is.
std::string normalized(std::string_view url);
// Where a URL that starts at `start` ends: before a blank, a quote, an angle bracket or an
// unbalanced ")", without trailing punctuation.
std::size_t urlEnd(std::string_view bytes, std::size_t start);

} // namespace tavlo::LinkHeuristics
