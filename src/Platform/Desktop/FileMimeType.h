// A file's MIME type as the desktop sees it: shared-mime-info's rules applied by GIO to the file's
// name and its first bytes, as file managers do, or to a name alone where there is no file to read.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tavlo {

// The MIME type of the regular file ("image/png", "application/pdf", "video/mp4"); none when it
// cannot be read. Content that matches nothing better is "application/octet-stream".
std::optional<std::string> mimeTypeOfFile(const std::filesystem::path& file);

// The MIME type the desktop gives a file of that name by its name alone ("report.pdf" is
// "application/pdf"); none when the name says nothing sure (no known extension, or one several
// types claim) or only "application/octet-stream".
std::optional<std::string> mimeTypeOfFileName(std::string_view fileName);

// Whether `type` is `parent` or one of its subclasses or aliases ("application/x-shellscript" is
// a "text/plain").
bool mimeTypeIsA(std::string_view type, std::string_view parent);

// The names of the theme icons that stand for a MIME type, the most specific first
// ("application-pdf", then generic ones such as "x-office-document"); empty for an unknown text.
std::vector<std::string> mimeTypeIconNames(std::string_view mimeType);

} // namespace tavlo
