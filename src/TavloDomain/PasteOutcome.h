// The result of one paste request: pasted, or only copied for a stated reason.
#pragma once

#include "TavloDomain/CopyOnlyReason.h"

#include <cstddef>
#include <functional>
#include <optional>

namespace tavlo {

class PasteOutcome {
public:
    // The content was placed on the pasteboard and the paste keystroke was sent.
    static PasteOutcome pasted() { return PasteOutcome(std::nullopt); }
    // The content was placed on the pasteboard, but no keystroke was sent.
    static PasteOutcome copiedOnly(CopyOnlyReason reason) { return PasteOutcome(reason); }

    // The reason of a copy-only outcome; none for `pasted`.
    std::optional<CopyOnlyReason> copyOnlyReason() const { return reason_; }

    bool operator==(const PasteOutcome&) const = default;

private:
    explicit PasteOutcome(std::optional<CopyOnlyReason> reason) : reason_(reason) { }

    std::optional<CopyOnlyReason> reason_;
};

} // namespace tavlo

template <> struct std::hash<tavlo::PasteOutcome> {
    std::size_t operator()(const tavlo::PasteOutcome& outcome) const noexcept
    {
        auto reason = outcome.copyOnlyReason();
        return reason ? static_cast<std::size_t>(*reason) + 1 : 0;
    }
};
