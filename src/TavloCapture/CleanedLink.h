// Storing a copied web link in its cleaned form, with the original kept beside it.
//
// When the copy is one web link that the cleaner changes, every representation whose whole text
// (trimmed) is the link is rewritten to hold the cleaned link in its own encoding, and the first
// item gains a representation of `originalLinkType` holding the original link in UTF-8. The
// copy's HTML is rewritten wherever it spells the link (a browser's copied link comes with an
// anchor of it), so a paste of the markup into a rich target sends the cleaned link as well; a
// copy of HTML without any plain text, whose text is derived from the markup, is cleaned that way
// alone. Rich text and other spellings ("public.url") stay as they were. Nothing is written to
// the system pasteboard.
#pragma once

#include "TavloDomain/PasteboardSnapshot.h"

#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo::CleanedLink {

using Cleaner = std::function<std::string(const std::string&)>;

inline constexpr std::string_view originalLinkType = "com.pemtar.tavlo.original-link";

// One web link cleaning may touch: "http://" or "https://" in any case, no white space anywhere,
// and a host.
bool isCleanable(std::string_view text);

// The snapshot to store instead of the one read, or none when it is to be stored as read (no
// text, not one cleanable link, the cleaner changed nothing or returned no cleanable link, or no
// representation held the link). Change count and declared types are kept.
std::optional<PasteboardSnapshot> cleanedSnapshot(const PasteboardSnapshot& snapshot, const std::optional<std::string>& plainText,
                                                  const Cleaner& clean);

} // namespace tavlo::CleanedLink
