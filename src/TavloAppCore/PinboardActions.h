// What the scope bar's tab menus do with a whole pinboard (or the pinned clips): put its clips
// into the paste queue, or name the clips a paste of the whole pinboard sends. Both act on one
// page of clips at most, as selecting them all does. Sensitive clips never leave a pinboard this
// way; the others keep the pinboard's recency order. A failing read yields the clips read before
// it, and with none left both do nothing.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/PinboardID.h"
#include "TavloDomain/SearchScope.h"

#include <memory>
#include <vector>

namespace tavlo {

class OrganizationModel;
class QueueModel;

class PinboardActions {
public:
    PinboardActions() = delete;

    // The scope's first page of clips, sensitive ones included.
    static Task<std::vector<ClipSummary>> firstPage(std::shared_ptr<OrganizationModel> organization, SearchScope scope);
    // Those of them that are not sensitive, in order.
    static Task<std::vector<ClipSummary>> shareableClips(std::shared_ptr<OrganizationModel> organization, SearchScope scope);
    // Queues those clips, starting to collect when needed; nothing when there are none.
    static Task<void> enqueueClips(std::shared_ptr<OrganizationModel> organization, std::shared_ptr<QueueModel> queue, SearchScope scope);
    // The identifiers a paste of the whole pinboard sends, in order.
    static Task<std::vector<ClipID>> pastableClips(std::shared_ptr<OrganizationModel> organization, PinboardID pinboard);
};

} // namespace tavlo
