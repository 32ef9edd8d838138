// The twenty motion tokens of the system, each made once on first use, and `all()`, the list of
// them in declaration order.
//
// Springs: snappy, lift, liftClose, settle, arrive, collapse, hudIn. Timing curves: panelClose,
// crossfade, fadeIn, fadeOut, hover, press, travel, depart, hudOut, digitRoll. "shake" is the only
// keyframe token (horizontal offsets in points) and "countdown" the only continuous one.
#pragma once

#include "TavloDesign/TavloMotionToken.h"

#include <vector>

namespace tavlo::TavloMotion {

// The longest duration of any token.
inline constexpr double maximumDuration = 0.2;

const TavloMotionToken& none();
const TavloMotionToken& panelClose();
const TavloMotionToken& crossfade();
const TavloMotionToken& fadeIn();
const TavloMotionToken& fadeOut();
const TavloMotionToken& hover();
const TavloMotionToken& press();
const TavloMotionToken& snappy();
const TavloMotionToken& lift();
const TavloMotionToken& liftClose();
const TavloMotionToken& settle();
const TavloMotionToken& arrive();
const TavloMotionToken& collapse();
const TavloMotionToken& travel();
const TavloMotionToken& depart();
const TavloMotionToken& hudIn();
const TavloMotionToken& hudOut();
const TavloMotionToken& digitRoll();
const TavloMotionToken& shake();
const TavloMotionToken& countdown();

const std::vector<TavloMotionToken>& all();

} // namespace tavlo::TavloMotion
