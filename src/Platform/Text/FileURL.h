// File URLs: "file://" URLs of local paths, percent-encoded, as the clip store keeps them and as
// the media services and the desktop's thumbnailers take them.
//
// The store compares the file URLs of a copy with those found on its items and with those a
// bookmark resolves to, so every comparison goes through one canonical (standardized) text:
// "file://" plus the lexically normalised, percent-encoded path, a trailing slash kept.
#pragma once

#include "Platform/Text/URL.h"

#include <filesystem>
#include <optional>
#include <string>

namespace tavlo::FileURL {

// Whether the URL's scheme is "file" (in any letter case).
bool isFileURL(const URL& url);

// The local path a "file:" URL names (percent escapes decoded); none for other URLs and for file
// URLs of another host than "localhost".
std::optional<std::filesystem::path> path(const URL& url);

// The file URL of an absolute path; a folder's URL ends in "/".
URL fromPath(const std::filesystem::path& path, bool isDirectory);

// A file URL in canonical form ("." and ".." resolved, escapes normalised); any other URL as it is.
URL standardized(const URL& url);

// The last component of the URL's path, escapes decoded, without a trailing slash ("/" for the
// root, empty for an empty path).
std::string lastPathComponent(const URL& url);

} // namespace tavlo::FileURL
