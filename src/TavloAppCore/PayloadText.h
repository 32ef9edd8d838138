// Reading a list of pasteboard items the way the panel needs it: the text a person would call the
// clip's plain text, and a payload the application made itself in the form capture delivers copies
// in, so it can be classified, hashed and stored like a copy. Pure functions.
#pragma once

#include "TavloDomain/PasteboardItemSnapshot.h"
#include "TavloDomain/PasteboardSnapshot.h"

#include <optional>
#include <string>
#include <vector>

namespace tavlo {

// The first item's text of the most preferred text type ("public.utf8-plain-text",
// "public.plain-text", "NSStringPboardType", "public.text") whose first representation of that type
// is valid UTF-8; none when no item has one.
std::optional<std::string> plainTextPayload(const std::vector<PasteboardItemSnapshot>& items);

// The items unchanged, change count 0, and every representation type once, in order of first use.
PasteboardSnapshot snapshotOfPayload(const std::vector<PasteboardItemSnapshot>& items);

} // namespace tavlo
