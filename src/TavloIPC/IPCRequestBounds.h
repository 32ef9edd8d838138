// The values the application accepts in a request of the command-line channel. The application's
// request handler refuses anything outside them; the tool checks them before sending, so a user
// hears which value is wrong and what range it must lie in, rather than a bare refusal.
#pragma once

#include <cstdint>

namespace tavlo::IPCRequestBounds {

// A pause is held in whole minutes, from 1 to 1440; the request carries it in seconds.
inline constexpr std::int64_t fewestPauseMinutes = 1;
inline constexpr std::int64_t mostPauseMinutes = 1'440;
inline constexpr std::int64_t longestPauseSeconds = mostPauseMinutes * 60;
// A paste by position reaches this deep among the newest clips.
inline constexpr std::int64_t deepestPasteIndex = 1'000;
// The largest history listing, and the deepest position "clip N" reaches.
inline constexpr std::int64_t mostListedClips = 10'000;

} // namespace tavlo::IPCRequestBounds
