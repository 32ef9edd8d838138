// Whether a copied text of one to eight lines is a shell command or a short script, named by the
// command word of its first command line.
//
// Until the recogniser is built no text is a shell command.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::ShellHeuristics {

std::optional<std::string> shellCommand(std::string_view text);

} // namespace tavlo::ShellHeuristics
