// What the pasteboard reader thread does with one read job: walk the items and their types, read
// the types worth reading within the job's caps and time-out (a measuring job counts their bytes
// instead, without caps), and end with a snapshot (or measurement) or with changedDuringRead when
// the pasteboard moved meanwhile.
//
// Types on the policy's skip list are never read; an older text target whose modern twin the
// same item offers (STRING beside UTF8_STRING) is left out, as it holds the same content.
#pragma once

#include "TavloSystem/NoticeReadPlan.h"
#include "TavloSystem/PasteboardSource.h"

#include <set>
#include <string>
#include <vector>

namespace tavlo {

class PasteboardReadJob;
class PasteboardSource;

// Runs one read; its result is the job's outcome.
void performPasteboardRead(PasteboardReadJob& job, PasteboardSource& source);

// What the read of the change `owner` made asks of that owner, read as `reading` allows (never
// `nothing`) under `policy`: the text with the types unless the policy leaves it unread.
OwnerBoundRead announcedRead(const X11SelectionChange& owner, NoticeReading reading, const ReadPolicy& policy);

// Every type of every item, each once, in order of first appearance.
std::vector<std::string> uniqueTypes(const std::vector<std::vector<std::string>>& itemTypes);

// The types of one item that are read, in the item's order.
std::vector<std::string> keptTypes(const std::vector<std::string>& types, const std::set<std::string>& skipTypes);

} // namespace tavlo
