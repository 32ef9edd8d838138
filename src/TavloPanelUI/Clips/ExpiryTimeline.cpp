/*
 * Draws content for the current wall time, either once or again on each tick of a periodic
 * timeline.
 */
#include "TavloPanelUI/Clips/ExpiryTimeline.h"

#include "Platform/UI/Animation/TimelineView.h"
#include "TavloSupport/TimeSource.h"

namespace tavlo {

ui::View ExpiryTimeline(bool expires, std::shared_ptr<const TimeSource> time, std::function<ui::View(Timestamp now)> content)
{
    if (!expires)
        return content(time->now());
    constexpr double tickSeconds = 1.0;
    // The timeline's own value is ignored; the time source decides what `now` is.
    return ui::TimelineView(ui::TimelineSchedule::periodic(tickSeconds),
                            [time = std::move(time), content = std::move(content)](double) { return content(time->now()); });
}

} // namespace tavlo
