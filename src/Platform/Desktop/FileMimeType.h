// A file's MIME type as the desktop sees it: shared-mime-info's rules applied by GIO to the file's
// name and its first bytes, as file managers do.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

// The MIME type of the regular file ("image/png", "application/pdf", "video/mp4"); none when it
// cannot be read. Content that matches nothing better is "application/octet-stream".
std::optional<std::string> mimeTypeOfFile(const std::filesystem::path& file);

// Whether `type` is `parent` or one of its subclasses or aliases ("application/x-shellscript" is
// a "text/plain").
bool mimeTypeIsA(std::string_view type, std::string_view parent);

} // namespace tavlo
