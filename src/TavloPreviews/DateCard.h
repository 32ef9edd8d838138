// The card of a date or a time: the time over the date when the clip gave a time of day, else the
// calendar leaf (a date line on compact cards), then how far that day lies from today. A clip whose
// primary facet holds no year-month-day date shows the text card instead.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"
#include "TavloPreviews/DateFacts.h"

#include "Platform/UI/View.h"

#include <optional>

namespace tavlo {

struct DateCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    static constexpr ui::Size leafSize{96, 104};

    // The primary facet's value read as a date in the user's calendar; none without a facet or a
    // date of the accepted form.
    static std::optional<DateFacts> dateFacts(const ClipDescriptor& descriptor, const Locale& locale);

    ui::View body(ui::Context& context) const;

    bool operator==(const DateCard&) const = default;
};

} // namespace tavlo
