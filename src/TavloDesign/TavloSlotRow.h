// The paste queue at a glance: one 10 × 8 tile per queued item, 3 points apart, at most 12, then
// "+N" for the rest (N in the environment's locale, in "counter" type). While delivering, items
// already pasted are hollow outlines, the one being pasted carries a dot, the rest are filled in
// "signal" with a one-device-pixel "signalEdge"; a suspended queue fills its tiles in
// "textTertiary" without the edge, keeping the dot. Hidden from accessibility: the host says the
// progress beside it.
//
// The counts are clamped when the row is made, so 0 ≤ delivered ≤ total always holds.
#pragma once

#include "Platform/UI/View.h"

#include <cstdint>

namespace tavlo {

class TavloSlotRow {
public:
    enum class SlotState { delivered, current, pending };

    TavloSlotRow(std::int64_t total, std::int64_t delivered, bool isDelivering, bool isSuspended);

    std::int64_t total() const { return total_; }
    std::int64_t delivered() const { return delivered_; }
    SlotState state(std::int64_t index) const;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloSlotRow&) const = default;

private:
    std::int64_t total_;
    std::int64_t delivered_;
    bool isDelivering_;
    bool isSuspended_;
};

} // namespace tavlo
