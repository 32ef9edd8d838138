// No recogniser yet: no text is a shell command.
#include "TavloDetection/ShellHeuristics.h"

namespace tavlo::ShellHeuristics {

std::optional<std::string> shellCommand(std::string_view)
{
    return std::nullopt;
}

} // namespace tavlo::ShellHeuristics
