// How long entries of the activity ledger are kept before they are pruned. Stored by the case name.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/RawValueEnum.h"

#include <array>
#include <string_view>

namespace tavlo {

enum class LedgerRetention {
    sevenDays,
    thirtyDays,
    ninetyDays,
};

template <> struct RawValues<LedgerRetention> {
    static constexpr std::array<std::string_view, 3> texts{"sevenDays", "thirtyDays", "ninetyDays"};
};

// The age beyond which ledger entries are pruned.
constexpr Duration duration(LedgerRetention retention)
{
    switch (retention) {
    case LedgerRetention::sevenDays:
        return Duration::days(7);
    case LedgerRetention::thirtyDays:
        return Duration::days(30);
    case LedgerRetention::ninetyDays:
        return Duration::days(90);
    }
    return Duration::days(30);
}

} // namespace tavlo
