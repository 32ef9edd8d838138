// The capture engine's state changes; a listener that falls behind keeps the newest four.
//
// It holds no current state: a new listener hears nothing until the next change, and the engine
// answers for its current state itself. The privacy module has a StateBroadcaster of its own,
// with different rules, in tavlo::privacy.
#pragma once

#include "TavloCapture/CaptureBroadcaster.h"
#include "TavloDomain/CaptureState.h"

namespace tavlo::capture {

using StateBroadcaster = CaptureBroadcaster<CaptureState, 4>;

} // namespace tavlo::capture
