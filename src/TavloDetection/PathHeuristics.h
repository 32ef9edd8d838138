// Whether a whole copied text is one file-system path: a "file://" URL, a POSIX path (absolute,
// home-relative or explicitly relative) or a Windows drive path.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::PathHeuristics {

// The path a whole text of 2 to 1024 bytes without line breaks or tabs is: a file URL's decoded
// path (none when it decodes to something that is not UTF-8), else the text as it stands.
std::optional<std::string> filePath(std::string_view text);

// The body test every form shares: none of < > | " ^ ` ;, a text with a space holds the
// separator at least twice, and two bytes are a path only as "~" and the separator.
bool isPlausiblePath(std::string_view bytes, char separator);

// The decoded path of a file URL, or none for another URL, an empty path or a path that does not
// decode to UTF-8. The classifier reads the file URLs of a file copy with it too.
std::optional<std::string> fileURLPath(std::string_view url);

} // namespace tavlo::PathHeuristics
