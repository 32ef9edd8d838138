// The whole state of the paste queue: the entries in paste order, the cursor that separates those
// handled from those still to paste, whether new copies are collected, the order and the key sent
// after each paste.
//
// `cursor` may hold any value; everything that reads the queue goes through the clamped members.
// The state has no JSON form: the queue's persistence stores it in its own form.
#pragma once

#include "TavloDomain/HashCombiner.h"
#include "TavloDomain/QueueEntry.h"
#include "TavloDomain/QueueOrder.h"
#include "TavloDomain/RawValueEnum.h"
#include "TavloSupport/UUID.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <set>
#include <span>
#include <string_view>
#include <vector>

namespace tavlo {

struct QueueState {
    // The key sent after each paste from the queue; the raw text is the case name.
    enum class AfterPasteAction {
        none,
        tab,
        returnKey,
    };

    bool isCollecting;
    std::vector<QueueEntry> entries;
    std::int64_t cursor; // index of the next entry to paste
    QueueOrder order;
    AfterPasteAction afterPaste;

    // The cursor clamped to 0 ... the number of entries.
    std::int64_t position() const { return std::clamp<std::int64_t>(cursor, 0, static_cast<std::int64_t>(entries.size())); }
    // The entries still to paste, from the position on: a view into `entries`.
    std::span<const QueueEntry> pending() const
    {
        return std::span<const QueueEntry>(entries).subspan(static_cast<std::size_t>(position()));
    }
    bool isActive() const { return isCollecting || position() < static_cast<std::int64_t>(entries.size()); }

    // The edits the queue controller makes, and a queue model without a controller makes alike.

    // Takes the order; when it changes, the entries still to paste are reversed (the delivered ones
    // and the cursor stay).
    void applyOrder(QueueOrder newOrder);
    // Removes the first entry with the identifier, the cursor moving back when the entry was before
    // it; false when no entry has it.
    bool removeEntry(const UUID& id);
    // Moves the pending entries at `offsets` (counted from the position) to the insertion offset
    // `destination` among the pending entries before the move, as a list reorder does; false, and
    // nothing changed, when no offset is given or an offset or the destination lies outside the
    // pending entries.
    bool movePending(const std::set<std::int64_t>& offsets, std::int64_t destination);

    bool operator==(const QueueState&) const = default;
};

template <> struct RawValues<QueueState::AfterPasteAction> {
    static constexpr std::array<std::string_view, 3> texts{"none", "tab", "returnKey"};
};

} // namespace tavlo

template <> struct std::hash<tavlo::QueueState> {
    std::size_t operator()(const tavlo::QueueState& state) const noexcept
    {
        return tavlo::HashCombiner()
            .add(state.isCollecting)
            .add(state.entries)
            .add(state.cursor)
            .add(state.order)
            .add(state.afterPaste)
            .value();
    }
};
