// Storing a payload the panel made or was handed as a new clip, the way a copy is stored: classified
// afresh, hashed like capture's, and lifted instead of stored twice when the library holds it.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/PanelServices.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/PasteboardPayload.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

// One item with one plain-text representation holding the text.
PasteboardPayload textOnlyPayload(const std::string& text);

// Throws the classifier's or the store's error, or std::logic_error when the services cannot make
// new clips. `app` is the clip's source application, also handed to the classifier.
Task<void> storePayloadAsClip(PanelServices services, PasteboardPayload payload, std::vector<ClipID> parts, std::optional<AppIdentity> app);

} // namespace tavlo
