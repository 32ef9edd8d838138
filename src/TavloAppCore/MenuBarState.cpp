#include "TavloAppCore/MenuBarState.h"

#include <optional>
#include <type_traits>

namespace tavlo {

namespace {

// What the icon counts of the queue: entries collected, left to paste, or not yet delivered.
std::optional<std::int64_t> queueCount(const QueuePhase& phase)
{
    return std::visit(
        [](const auto& value) -> std::optional<std::int64_t> {
            using Value = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<Value, QueuePhase::Collecting>)
                return value.count;
            else if constexpr (std::is_same_v<Value, QueuePhase::Ready>)
                return value.remaining;
            else if constexpr (std::is_same_v<Value, QueuePhase::Delivering>)
                return value.total - value.delivered;
            else
                return std::nullopt;
        },
        phase.value);
}

} // namespace

MenuBarState MenuBarState::of(const AppStatusSnapshot& status)
{
    if (std::holds_alternative<CaptureState::Blocked>(status.captureState.state) || status.isPasteboardPermissionRestricted()
        || status.isAccessibilityLost())
        return {Case::problem};
    if (!status.captureStarted)
        return {Case::notCapturing};
    if (std::holds_alternative<CaptureState::Paused>(status.captureState.state))
        return {Case::paused};
    if (const auto count = queueCount(status.queuePhase))
        return {Case::queue, *count};
    return {status.isCopyOnly() ? Case::copyOnly : Case::capturing};
}

} // namespace tavlo
