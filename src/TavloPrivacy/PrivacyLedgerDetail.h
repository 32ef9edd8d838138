// The detail text of every activity-ledger entry the privacy controller writes: what a pause, a
// resume, an incognito switch, a forget, a wipe, an erase or a retention sweep did.
//
// The texts are stored data: the ledger keeps them in the library, the ledger viewer, its CSV
// export and the diagnostics report show them unchanged, and later versions parse what earlier
// ones wrote. A text is a fixed word, then for the cases that carry numbers ":" and each number:
// "pause", "pause:600", "forget:3600:12", "retention:4", "wipe-all:1234", "erase-unprotected:7",
// "pause-until-quit", "incognito-on", "resume", "auto-resume", "quit-resume", "incognito-off".
// Numbers are plain decimal 64-bit integers; a duration is written as its whole seconds (the
// fraction dropped, a span beyond 64 bits of seconds clamped to the nearest end).
//
// Two details are equal exactly when their texts are, so a pause of 90.7 s equals one of 90 s.
#pragma once

#include "Platform/Concurrency/Duration.h"
#include "TavloDomain/LedgerEntry.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>

namespace tavlo {

class PrivacyLedgerDetail {
public:
    // Capture paused by the user: without end, or for the duration.
    struct Paused {
        std::optional<Duration> duration;
    };
    // The unprotected clips copied in the last `window` were forgotten.
    struct Forgot {
        Duration window;
        std::int64_t count;
    };
    // A retention sweep let clips go.
    struct Expired {
        std::int64_t count;
    };
    struct WipedAll {
        std::int64_t count;
    };
    struct ErasedUnprotected {
        std::int64_t count;
    };
    struct PausedUntilQuit { };
    struct IncognitoOn { };
    struct ResumedByUser { };
    struct ResumedAutomatically { }; // a timed pause reached its end
    struct ResumedAfterQuit { }; // the application a pause waited for quit
    struct IncognitoOff { }; // switched off, also by a resume

    using Value = std::variant<Paused, Forgot, Expired, WipedAll, ErasedUnprotected, PausedUntilQuit, IncognitoOn, ResumedByUser,
                               ResumedAutomatically, ResumedAfterQuit, IncognitoOff>;

    // Each case converts to a detail, so a case can be passed where a detail is expected.
    template <typename Case>
    requires std::is_constructible_v<Value, Case> PrivacyLedgerDetail(Case value) : value_(std::move(value)) { }

    // The detail a stored text names; none for a text outside the grammar above. Letter case and
    // spaces count, every argument must be a decimal integer within 64 bits (an optional sign, then
    // digits), and the word must take exactly that many arguments. Zero and negative numbers parse,
    // and "pause:+030" reads as a 30 s pause whose text is "pause:30".
    static std::optional<PrivacyLedgerDetail> fromRawValue(std::string_view text);

    const Value& value() const { return value_; }
    std::string rawValue() const;
    // The kind of the ledger entry that carries this detail.
    LedgerEntry::Kind kind() const;

    bool operator==(const PrivacyLedgerDetail& other) const { return rawValue() == other.rawValue(); }

private:
    Value value_;
};

} // namespace tavlo

template <> struct std::hash<tavlo::PrivacyLedgerDetail> {
    std::size_t operator()(const tavlo::PrivacyLedgerDetail& detail) const noexcept { return std::hash<std::string>{}(detail.rawValue()); }
};
