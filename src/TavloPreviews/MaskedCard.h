// The card of a sensitive clip while previews may not show it: over the diagonal hatch, a lock,
// the title that names the kind of secret (never the content), and on regular cards the masked
// ending of a card number or IBAN and the hint that holding Alt reveals the clip. Compact cards
// show the lock at 14 points (else 22) and the title alone.
#pragma once

#include "TavloPreviews/CardMetrics.h"
#include "TavloPreviews/ClipDescriptor.h"

#include "Platform/UI/View.h"

#include <optional>
#include <string>

namespace tavlo {

struct SecretDescription;

struct MaskedCard {
    ClipDescriptor descriptor;
    CardMetrics metrics;

    // "•••• " and the detail of a card number or IBAN with a detail that is not empty; none for
    // every other secret.
    static std::optional<std::string> maskedEnding(const std::optional<SecretDescription>& secret);

    ui::View body(ui::Context& context) const;

    bool operator==(const MaskedCard&) const = default;
};

} // namespace tavlo
