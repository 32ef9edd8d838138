#include "TavloDomain/QueueState.h"

#include <iterator>

namespace tavlo {

void QueueState::applyOrder(QueueOrder newOrder)
{
    if (order == newOrder)
        return;
    std::reverse(entries.begin() + position(), entries.end());
    order = newOrder;
}

bool QueueState::removeEntry(const UUID& id)
{
    const auto found = std::find_if(entries.begin(), entries.end(), [&](const QueueEntry& entry) { return entry.id == id; });
    if (found == entries.end())
        return false;
    const auto index = static_cast<std::int64_t>(std::distance(entries.begin(), found));
    entries.erase(found);
    if (index < cursor)
        --cursor;
    return true;
}

bool QueueState::movePending(const std::set<std::int64_t>& offsets, std::int64_t destination)
{
    const auto pendingCount = static_cast<std::int64_t>(pending().size());
    // A negative offset names no entry: the move is as invalid as one past the end.
    if (offsets.empty() || *offsets.begin() < 0 || *offsets.rbegin() >= pendingCount || destination < 0 || destination > pendingCount)
        return false;
    const std::int64_t start = position();
    std::vector<QueueEntry> moved;
    std::vector<QueueEntry> staying;
    std::int64_t movedBeforeDestination = 0;
    for (std::int64_t offset = 0; offset < pendingCount; ++offset) {
        QueueEntry& entry = entries[static_cast<std::size_t>(start + offset)];
        if (!offsets.contains(offset)) {
            staying.push_back(std::move(entry));
            continue;
        }
        moved.push_back(std::move(entry));
        if (offset < destination)
            ++movedBeforeDestination;
    }
    staying.insert(staying.begin() + (destination - movedBeforeDestination), std::make_move_iterator(moved.begin()),
                   std::make_move_iterator(moved.end()));
    std::move(staying.begin(), staying.end(), entries.begin() + start);
    return true;
}

} // namespace tavlo
