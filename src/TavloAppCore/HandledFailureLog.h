// One log line for a failure the caller handles by going on without what failed (an empty preview,
// the old list kept, a clip left out), so it does not vanish. Call it inside the handler with what
// failed and what happens instead; the line adds the error's type alone, never its message, which
// may carry clip text or paths. A cancellation is the caller's own doing and goes unlogged.
#pragma once

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Log/ErrorTypeName.h"
#include "TavloSupport/Log.h"

#include <string_view>

namespace tavlo {

inline void logHandledFailure(Log::Category category, std::string_view fallback)
{
    try {
        throw;
    } catch (const CancellationError&) {
        return;
    } catch (...) {
        Log::logger(category).error("{} ({})", publicValue(std::string(fallback)), publicValue(currentErrorTypeName()));
    }
}

} // namespace tavlo
