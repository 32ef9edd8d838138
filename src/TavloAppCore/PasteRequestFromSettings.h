// A paste request as the settings make it, for every paste Tavlo starts on the user's behalf.
#pragma once

#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ContentKind.h"
#include "TavloDomain/PasteRequest.h"
#include "TavloDomain/PasteboardPayload.h"

#include <optional>

namespace tavlo {

class Preferences;

// Pasted as the paste mode says, and the previous clipboard restored as the restore policy says;
// `altered` tells whether what is pasted differs from a clip as stored (a shape, a transform, clips
// merged, a rendered snippet, a queue step), as the policy may restore after altered pastes alone.
// No clip, the original shape, nothing remembered and no paste during secure input, which a caller
// that knows more sets afterwards. Plain arguments, not a braced object: g++ 12 leaves optional
// members of a braced object in a coroutine unset, and most callers are coroutines.
PasteRequest pasteRequestFromSettings(const Preferences& preferences, PasteboardPayload payload, ContentKind kind,
                                      std::optional<AppIdentity> target, bool altered = true);

} // namespace tavlo
