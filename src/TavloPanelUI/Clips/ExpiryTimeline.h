// Content drawn for a moment of wall time: while it shows a countdown (`expires`), anew each second
// on the view's timeline; otherwise once, for the moment it is evaluated. A change of `expires`
// swaps one for the other.
#pragma once

#include "Platform/UI/View.h"
#include "TavloSupport/Timestamp.h"

#include <functional>
#include <memory>

namespace tavlo {

class TimeSource;

ui::View ExpiryTimeline(bool expires, std::shared_ptr<const TimeSource> time, std::function<ui::View(Timestamp now)> content);

} // namespace tavlo
