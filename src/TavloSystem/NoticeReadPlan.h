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

// What the read of one announced change may ask its owner for, decided before anything is asked.
enum class NoticeReading {
    nothing, // not even the types: capture lists them itself when it takes the change
    types, // the types first, the content only once the types let it be read
    typesWithText, // the types and the text in one round, the text dropped unread when the types refuse it
};

struct NoticeReadPlan {
    ReadPolicy policy;
    // The declared types to leave unread besides the policy's skip set (capture's content
    // switches), every one of them for a copy not to be read at all; empty: none. Called on the
    // reader thread, and on a Wayland seat's event thread before its text is asked ahead.
    std::function<std::set<std::string>(const std::set<std::string>& declared)> skipTypes;
    // How the change that moved the count to this one is read, asked before anything is requested
    // of its owner. The text comes with the types where it may (an X owner may be replaced right
    // after it answered), before the types can tell whether the copy is to be read at all: a copy
    // they refuse is let go of at once, nothing of it kept. A Wayland offer announces its types
    // first, so there the text is asked ahead of any change that is read. Empty: every change
    // with its text. Called once per change as it is announced, on the thread that announces it
    // (the X selection's watcher, a Wayland seat's event thread), which waits for it: it answers
    // from what it holds, or with a lookup of the owner's application.
    std::function<NoticeReading(std::int64_t changeCount)> readingOf;
};

} // namespace tavlo
