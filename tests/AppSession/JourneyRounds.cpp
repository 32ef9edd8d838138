/*
 * Reads the round count from the environment, with 20 when it is unset or empty, and throws on
 * anything but a whole number from 1 up.
 */
#include "AppSession/JourneyRounds.h"

#include <charconv>
#include <cstdlib>
#include <cstring>
#include <stdexcept>
#include <string>

namespace tavlo::testing {

int journeyRounds()
{
    constexpr int fullRounds = 20;
    const char* setting = std::getenv("TAVLO_JOURNEY_ROUNDS");
    if (setting == nullptr || *setting == '\0')
        return fullRounds;
    int rounds = 0;
    const char* end = setting + std::strlen(setting);
    const auto [stop, error] = std::from_chars(setting, end, rounds);
    // from_chars stops at the first character it cannot use: "12x" parses as 12, and just the
    // check on `stop` refuses it.
    if (error != std::errc{} || stop != end || rounds < 1)
        throw std::invalid_argument("TAVLO_JOURNEY_ROUNDS must be a whole number of rounds above 0, not \"" + std::string(setting) + "\"");
    return rounds;
}

} // namespace tavlo::testing
