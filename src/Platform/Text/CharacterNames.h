// The Unicode names of a text's characters as ICU's "Any-Name" transform writes them: every code
// point that is not plain ASCII text as "\N{NAME}" ("\N{GRINNING FACE}").
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

// None when ICU cannot make the transform.
std::optional<std::string> characterNamesWritten(std::string_view text);

} // namespace tavlo
