// How a pasteboard that hears of every change reads each one at once, before the next copy can
// replace it: the caps and time-out of each read and the types to leave unread.
//
// An X selection is served by the application that made the copy, and only until the next copy
// takes it over; a burst of copies is therefore kept only when each is read as it is announced.
// Capture sets the plan from its own configuration and its capture policy, so what is read on
// notice is what it would read itself, and a copy it would not keep is not looked at: nothing is
// asked of an owner whose copy the policy refuses, and only the types of a copy whose types
// refuse it.
#pragma once

#include "TavloSystem/ReadPolicy.h"

#include <cstdint>
#include <functional>
#include <set>
#include <string>

namespace tavlo {

struct NoticeReadPlan {
    ReadPolicy policy;
    // The declared types to leave unread besides the policy's skip set (capture's content
    // switches), every one of them for a copy not to be read at all; empty: none. Called on the
    // reader thread, and on a Wayland seat's event thread before its text is asked ahead.
    std::function<std::set<std::string>(const std::set<std::string>& declared)> skipTypes;
    // Whether the change that moved the count to this one may be read at all, asked before
    // anything is requested of its owner; no: nothing is read on notice, and capture lists the
    // types itself when it takes the change. Empty: every change. Called where skipTypes is.
    std::function<bool(std::int64_t changeCount)> readsChange;
    // Whether the text may be asked for in the round that lists the types (an X owner may be
    // replaced right after it answered), before the types can tell that the copy is not to be
    // read. A Wayland offer announces its types first and is asked ahead whatever this says.
    bool asksTextWithTypes = true;
};

} // namespace tavlo
