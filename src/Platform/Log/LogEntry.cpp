// Names of signpost phases, as the log files store them.
#include "Platform/Log/LogEntry.h"

namespace tavlo {

std::string_view name(SignpostPhase phase)
{
    switch (phase) {
    case SignpostPhase::begin:
        return "begin";
    case SignpostPhase::end:
        return "end";
    case SignpostPhase::event:
        return "event";
    }
    return "event";
}

std::optional<SignpostPhase> signpostPhaseNamed(std::string_view text)
{
    for (auto phase : {SignpostPhase::begin, SignpostPhase::end, SignpostPhase::event}) {
        if (name(phase) == text)
            return phase;
    }
    return std::nullopt;
}

} // namespace tavlo
