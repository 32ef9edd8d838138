// How long after the panel closed a reopening brings back the previous query. Stored by the case
// name.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class SearchMemory {
    off,
    thirtySeconds,
    fiveMinutes,
};

template <> struct RawValues<SearchMemory> {
    static constexpr std::array<std::string_view, 3> texts{"off", "thirtySeconds", "fiveMinutes"};
};

// The time within which the previous query is restored; zero for `off` (never restored).
constexpr Duration duration(SearchMemory memory)
{
    switch (memory) {
    case SearchMemory::off:
        return Duration::zero();
    case SearchMemory::thirtySeconds:
        return Duration::seconds(30);
    case SearchMemory::fiveMinutes:
        return Duration::seconds(300);
    }
    return Duration::zero();
}

} // namespace tavlo
