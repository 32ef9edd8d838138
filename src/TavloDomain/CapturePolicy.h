// The decision whether one pasteboard change is captured. The privacy controller implements it.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/CaptureDecision.h"
#include "TavloSupport/Timestamp.h"

#include <functional>
#include <optional>

namespace tavlo {

class CapturePolicy {
public:
    virtual ~CapturePolicy() = default;

    // Decides for the change seen at `at` from `source`, the application the copy is credited to
    // (none: a copy of nobody's, never refused for the window in front). A pause
    // whose end has come is ended first; while paused or incognito, and for the one copy after the
    // skip-next-copy flag was set, the answer is skip(skippedPaused); for an application excluded
    // from capture skip(skippedExcludedApp); otherwise capture. Never throws.
    virtual Task<CaptureDecision> decide(std::optional<AppIdentity> source, Timestamp at) = 0;

    // Whether decide would capture a copy from the application `source` gives as things stand,
    // answered at once on any thread from what the policy holds, without a lookup and without
    // spending the skip-next flag: never while paused, in incognito or before a copy to be
    // skipped, nor for an application known to be excluded. `source` is called only while some
    // application is excluded: finding a copy's owner costs round trips to the X server, in the
    // moment its owner may be replaced. Capture reads a copy the moment it is announced, before
    // the copy reaches decide, only when this says yes; a policy that cannot tell says no.
    using CreditedSource = std::function<std::optional<AppIdentity>()>;
    virtual bool wouldCapture(const CreditedSource& source) const = 0;
};

} // namespace tavlo
