// No recogniser yet: no text is a stack trace.
#include "TavloDetection/StackTrace.h"

namespace tavlo::StackTrace {

std::optional<std::string> language(std::string_view)
{
    return std::nullopt;
}

} // namespace tavlo::StackTrace
