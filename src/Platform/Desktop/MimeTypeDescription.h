// What a MIME type is called for people ("PDF document", "PDF belgesi"): the `comment` of the
// type's shared-mime-info file ("mime/application/pdf.xml" below the XDG data folders), as file
// managers show it.
//
// Each type's file is read once per process, with every translation it holds; later calls answer
// from memory. Safe to call from any thread.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

// The comment in the locale ("tr_TR"): the one for the whole identifier, else for its language
// ("tr"), else the untranslated one. None for a type without a file or without a comment, and for
// a text that is not of the form "media/subtype".
std::optional<std::string> mimeTypeDescription(std::string_view mimeType, std::string_view localeIdentifier);

} // namespace tavlo
