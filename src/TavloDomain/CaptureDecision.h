// The capture policy's answer for one pasteboard change: capture it, or skip it for the reason the
// activity ledger records.
#pragma once

#include "TavloDomain/LedgerEntry.h"

#include <optional>

namespace tavlo {

class CaptureDecision {
public:
    static CaptureDecision skip(LedgerEntry::Kind kind) { return CaptureDecision(kind); }
    static CaptureDecision capture() { return CaptureDecision(std::nullopt); }

    // Why a skipped change was not captured; none for `capture`.
    std::optional<LedgerEntry::Kind> skipKind() const { return skipKind_; }

    bool operator==(const CaptureDecision&) const = default;

private:
    explicit CaptureDecision(std::optional<LedgerEntry::Kind> skipKind) : skipKind_(skipKind) { }

    std::optional<LedgerEntry::Kind> skipKind_;
};

} // namespace tavlo
