// What a written payload becomes on an X selection.
//
// X has one item per selection, so the payload's items are flattened into one: every item's
// file URLs become the lines of one text/uri-list, and every other type comes from the first
// item that carries it. The one item then carries the own-write marks (the private own type with
// empty data, and "org.nspasteboard.source" with the writer's identifier) unless the payload
// brings its own. Each type is served under every target the type table gives it.
#pragma once

#include "Platform/Desktop/X11SelectionOwner.h"
#include "TavloDomain/PasteboardPayload.h"
#include "TavloSystem/OwnWriteMarker.h"

namespace tavlo {

X11SelectionContent makeSelectionContent(const PasteboardPayload& payload, const OwnWriteMarker& marker);

} // namespace tavlo
