// How a pasteboard that hears of every change reads each one at once, before the next copy can
// replace it: the caps and time-out of each read and the types to leave unread.
//
// An X selection is served by the application that made the copy, and only until the next copy
// takes it over; a burst of copies is therefore kept only when each is read as it is announced.
// Capture sets the plan from its own configuration, so what is read on notice is what it would
// read itself.
#pragma once

#include "TavloSystem/ReadPolicy.h"

#include <functional>
#include <set>
#include <string>

namespace tavlo {

struct NoticeReadPlan {
    ReadPolicy policy;
    // The declared types to leave unread besides the policy's skip set (capture's content
    // switches); empty: none. Called on the reader thread.
    std::function<std::set<std::string>(const std::set<std::string>& declared)> skipTypes;
};

} // namespace tavlo
