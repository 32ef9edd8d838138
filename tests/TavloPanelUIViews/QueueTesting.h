// Queue states for the views' tests, and the centre of a view's frame (where a click lands).
#pragma once

#include "DomainFakes/SampleSummaries.h"
#include "Platform/UI/Layout/Geometry.h"
#include "TavloDomain/QueueState.h"

#include <string>

namespace tavlo::testing {

// `entries` entries labelled "entry 1", "entry 2", … (clips 1, 2, …) with the cursor at `cursor`.
inline QueueState queueOf(bool collecting, std::uint32_t entries, std::int64_t cursor)
{
    QueueState state{collecting, {}, cursor, QueueOrder::fifo, QueueState::AfterPasteAction::none};
    for (std::uint32_t number = 1; number <= entries; ++number)
        state.entries.push_back(QueueEntry{numberedUUID(100 + number), clip(number), std::nullopt, "entry " + std::to_string(number)});
    return state;
}

inline ui::Point centre(const ui::Rect& frame)
{
    return {frame.minX() + frame.width() / 2, frame.minY() + frame.height() / 2};
}

} // namespace tavlo::testing
