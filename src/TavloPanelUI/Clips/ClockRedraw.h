// A component that shows wall time (a clip's age, a timed pause's countdown) is evaluated anew when
// what it shows next changes, so it reads the same on screen and to a screen reader as the clock:
// `redrawnAfter` sets a timer on the panel's continuous clock that evaluates the component again
// `wait` after this evaluation (none: never), on the main executor. Nothing runs between those
// moments and no other view is evaluated; a component that leaves the tree takes its timer along.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "Platform/UI/View.h"
#include "TavloSupport/Timestamp.h"

#include <optional>

namespace tavlo {

class ContinuousClock;
class MainExecutor;

namespace ui {
class Context;
}

// The clock and the executor must outlive the component.
ui::View redrawnAfter(ui::Context& context, ui::View view, std::optional<Duration> wait, ContinuousClock& clock, MainExecutor& main);

// How long after `now` a clip's age as the panel writes it can next change: at the next whole
// second of the age while it is under a minute, at the next whole minute of it after; a clip
// stamped ahead of the clock waits until its time comes.
Duration untilAgeChanges(Timestamp created, Timestamp now);

// How long until a countdown written in whole seconds, `remaining` now, next changes; none without
// a countdown or once it ended.
std::optional<Duration> untilCountdownChanges(std::optional<Duration> remaining);

} // namespace tavlo
