// The card of a one-time code: the code large, grouped by threes and read left to right, shrinking
// to 0.6 of its size before it is cut, and, when the clip expires, a ring and a minute-second text
// counting down to the expiry. There is no timer: both are as fresh as the last evaluation.
//
// The countdown is counted in seconds as doubles, so no stored times (an imported record's may be
// anywhere in 64 bits) overflow: the share is the time left over the lifetime (at least one
// second), the text the time left rounded up to whole seconds.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace tavlo {

class Locale;
struct ClipSummary;

struct OneTimeCodeCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    static constexpr double ringDiameter = 16;
    static constexpr double ringLineWidth = 2;
    static constexpr double shrinkFactor = 0.6;

    struct Countdown {
        // Nominally 0...1; the card clamps it for the ring.
        double share = 0;
        std::string text;

        bool operator==(const Countdown&) const = default;
    };

    // None for a clip that does not expire.
    static std::optional<Countdown> countdown(const ClipSummary& summary, Timestamp now, const Locale& locale);

    ui::View body(ui::Context& context) const;

    bool operator==(const OneTimeCodeCard&) const = default;
};

} // namespace tavlo
