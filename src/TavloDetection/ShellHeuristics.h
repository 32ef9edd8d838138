// Whether a copied text of one to eight lines is a shell command or a short script, named by the
// command word of its first command line.
//
// A line may carry a prompt ("$ ", "% ", "> "), upper-case environment assignments and "sudo"
// before its command; comment lines are passed over and a line after one ending in a backslash
// continues it. A command counts when it is a well-known program with arguments (a few, such as
// "ls", alone too), a word that is also ordinary English ("find", "make", "open") with an argument
// that looks like a command's (an option, a path, a pipe, a quote), or a script run by "./".
// Prose is refused by its capital first word and its sentence punctuation.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace tavlo::ShellHeuristics {

// The command of a text of at most 2048 bytes; none when any line that is neither a comment nor a
// continuation is no command.
std::optional<std::string> shellCommand(std::string_view text);

// The command of one trimmed line, as written.
std::optional<std::string> command(std::string_view line);

} // namespace tavlo::ShellHeuristics
