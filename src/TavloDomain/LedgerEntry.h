// One event of the activity ledger: what happened, when, and to which clip and application.
//
// The ledger is stored and exported by the raw texts of the kinds (the case names), so those texts
// never change. An entry has no JSON form; the ledger repository maps it to its table.
#pragma once

#include "TavloDomain/ClipID.h"
#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloSupport/Timestamp.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

struct LedgerEntry {
    enum class Kind {
        captured,
        skippedTransient,
        skippedConcealed,
        skippedExcludedApp,
        skippedPaused,
        skippedTooLarge, // not stored in full
        readTimedOut,
        masked, // a clip's content hidden as sensitive
        expired,
        deleted,
        wiped,
        exported,
        imported,
        permissionChanged,
        paused,
        resumed,
        networkRequest, // checking for or downloading an update
        started,
        pasted,
        automation, // a request from outside was served
    };

    Kind kind;
    Timestamp at;
    std::optional<ClipID> clip;
    std::optional<std::string> appBundleID;
    std::optional<std::string> detail;

    bool operator==(const LedgerEntry&) const = default;
};

template <> struct RawValues<LedgerEntry::Kind> {
    static constexpr std::array<std::string_view, 20> texts{
        "captured",
        "skippedTransient",
        "skippedConcealed",
        "skippedExcludedApp",
        "skippedPaused",
        "skippedTooLarge",
        "readTimedOut",
        "masked",
        "expired",
        "deleted",
        "wiped",
        "exported",
        "imported",
        "permissionChanged",
        "paused",
        "resumed",
        "networkRequest",
        "started",
        "pasted",
        "automation",
    };
};

} // namespace tavlo

template <> struct std::hash<tavlo::LedgerEntry> {
    std::size_t operator()(const tavlo::LedgerEntry& entry) const noexcept
    {
        return tavlo::HashCombiner().add(entry.kind).add(entry.at).add(entry.clip).add(entry.appBundleID).add(entry.detail).value();
    }
};
