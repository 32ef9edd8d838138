// The small text operations the descriptor's texts and spoken labels share: white space made
// single spaces, the non-blank lines of a text, a capital initial for a locale, and composite
// texts that leave absent pieces out together with their separators; and the type a file name's
// extension names.
#pragma once

#include "Platform/Text/Locale.h"
#include "Platform/Text/URL.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo::descriptorText {

// " · ": between the pieces of secondary lines, meta lines and secret descriptions.
inline constexpr std::string_view separator = " \u00B7 ";

// Split at every run of white space and line breaks, empty pieces dropped, joined by single spaces.
std::string collapsedWhiteSpace(std::string_view text);

// The lines of the text (cut at every line break character) trimmed of spaces and tabs, blank
// ones dropped.
std::vector<std::string_view> nonBlankLines(std::string_view text);

// The first character upper-cased by the locale's rules, the rest unchanged.
std::string capitalized(std::string_view text, const Locale& locale);

// The last component of a path, a trailing slash ignored ("/a/b/" gives "b"; "/" stays "/").
std::string_view lastPathComponent(std::string_view path);
// The name of the file a URL names, its percent escapes decoded.
std::string fileNameOf(const URL& url);

// The text after the last dot of the name's last component ("tar.gz" gives "gz"); empty without a
// dot, for a name that only starts with one (".bashrc") and for one that ends in one.
std::string pathExtension(std::string_view fileName);

// The MIME type the desktop gives files with this name's extension; none without an extension or
// a sure type.
std::optional<std::string> typeOfExtension(std::string_view fileName);

// The pieces that are present and not empty, joined by `joiner`.
std::string joinedPresent(const std::vector<std::optional<std::string>>& pieces, std::string_view joiner);

} // namespace tavlo::descriptorText
