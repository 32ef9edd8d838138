// The pause before the paste keystroke: chosen automatically, or fixed by the user.
//
// Stored as "automatic", or as the fixed delay in whole milliseconds (truncated). A stored delay
// is read only when it is longer than zero; assignments then clamp it into `fixedRange`
// (0.05 s to 0.5 s).
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloSettings/ClosedRange.h"
#include "TavloSettings/PreferenceStorable.h"

#include <optional>

namespace tavlo {

class PasteDelay {
public:
    static constexpr ClosedRange<Duration> fixedRange{Duration::milliseconds(50), Duration::milliseconds(500)};

    static constexpr PasteDelay automatic() { return PasteDelay(std::nullopt); }
    static constexpr PasteDelay fixed(Duration delay) { return PasteDelay(delay); }

    constexpr bool isAutomatic() const { return !fixedDelay_; }
    // The fixed delay; none when automatic.
    constexpr std::optional<Duration> fixedDelay() const { return fixedDelay_; }

    // A fixed delay limited to `fixedRange`; automatic stays automatic.
    constexpr PasteDelay clamped() const { return fixedDelay_ ? fixed(fixedRange.clamp(*fixedDelay_)) : automatic(); }

    constexpr bool operator==(const PasteDelay&) const = default;

private:
    constexpr explicit PasteDelay(std::optional<Duration> delay) : fixedDelay_(delay) { }
    std::optional<Duration> fixedDelay_;
};

template <> struct PreferenceStorable<PasteDelay> {
    static PropertyListValue preferenceValue(const PasteDelay& delay);
    static std::optional<PasteDelay> fromPreferenceValue(const PropertyListValue& stored);
};

} // namespace tavlo
