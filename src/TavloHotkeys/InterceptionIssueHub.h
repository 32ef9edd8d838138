// Fans interception issues out to any number of subscribers, each with a stream of its own that
// keeps the newest 16 unread issues. A subscriber whose stream ends is forgotten; the hub ends
// every stream when it goes. Used from any thread.
#pragma once

#include "Platform/Concurrency/Broadcaster.h"
#include "TavloDomain/InterceptionIssue.h"

#include <cstddef>

namespace tavlo {

class InterceptionIssueHub {
public:
    static constexpr std::size_t bufferedIssues = 16;

    AsyncStream<InterceptionIssue> stream() { return broadcaster_.subscribe(); }
    void publish(InterceptionIssue issue) const { broadcaster_.publish(issue); }
    std::size_t subscriberCount() const { return broadcaster_.subscriberCount(); }

private:
    Broadcaster<InterceptionIssue> broadcaster_{StreamBuffering::newest(bufferedIssues)};
};

} // namespace tavlo
