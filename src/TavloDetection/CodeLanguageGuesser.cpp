// No signal table yet: no text reads as code.
#include "TavloDetection/CodeLanguageGuesser.h"

namespace tavlo::CodeLanguageGuesser {

std::optional<Guess> guess(std::string_view)
{
    return std::nullopt;
}

} // namespace tavlo::CodeLanguageGuesser
