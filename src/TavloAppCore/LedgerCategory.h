// The nine filter categories of the privacy-ledger viewer; every kind of ledger entry belongs to
// exactly one. One table maps the kinds, for the filter and the counts alike.
#pragma once

#include "TavloDomain/LedgerEntry.h"

#include <array>

namespace tavlo {

enum class LedgerCategory {
    saved,
    skipped,
    masked,
    deleted,
    pasted,
    network,
    permissions,
    automation,
    importExport,
};

inline constexpr std::array allLedgerCategories{
    LedgerCategory::saved,   LedgerCategory::skipped,     LedgerCategory::masked,     LedgerCategory::deleted,      LedgerCategory::pasted,
    LedgerCategory::network, LedgerCategory::permissions, LedgerCategory::automation, LedgerCategory::importExport,
};

LedgerCategory categoryOf(LedgerEntry::Kind kind);

} // namespace tavlo
