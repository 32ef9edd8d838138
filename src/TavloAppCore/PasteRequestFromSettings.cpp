/*
 * Builds a paste request by combining the caller's payload, kind and target with the paste mode
 * and restore policy read from the preferences.
 */
#include "TavloAppCore/PasteRequestFromSettings.h"

#include "TavloSettings/ClipboardRestorePolicy.h"
#include "TavloSettings/Preferences.h"

#include <utility>

namespace tavlo {

PasteRequest pasteRequestFromSettings(const Preferences& preferences, PasteboardPayload payload, ContentKind kind,
                                      std::optional<AppIdentity> target, bool altered)
{
    // Both settings are read once, here, so a preference changed later does not alter a request
    // already built.
    return PasteRequest{
        .payload = std::move(payload),
        .clip = std::nullopt,
        .kind = kind,
        .shape = PasteShape::original,
        .target = std::move(target),
        .mode = preferences.pasteMode.get(),
        .restorePreviousClipboard = shouldRestore(preferences.clipboardRestore.get(), altered),
        .remembersShape = false,
        .pastesDuringSecureInput = false,
    };
}

} // namespace tavlo
