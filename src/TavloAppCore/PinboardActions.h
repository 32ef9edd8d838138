// What the scope bar's pinboard menu does with a whole pinboard: put its clips into the paste
// queue, or name the clips a paste of the whole pinboard sends. Sensitive clips never leave a
// pinboard this way; the others keep the pinboard's recency order. A failing read yields the clips
// read before it, and with none left both do nothing.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/ClipSummary.h"
#include "TavloDomain/PinboardID.h"

#include <memory>
#include <vector>

namespace tavlo {

class OrganizationModel;
class QueueModel;

class PinboardActions {
public:
    PinboardActions() = delete;

    // The pinboard's clips that are not sensitive, in order.
    static Task<std::vector<ClipSummary>> shareableClips(std::shared_ptr<OrganizationModel> organization, PinboardID pinboard);
    // Queues those clips, starting to collect when needed; nothing when there are none.
    static Task<void> enqueuePinboard(std::shared_ptr<OrganizationModel> organization, std::shared_ptr<QueueModel> queue,
                                      PinboardID pinboard);
    // The identifiers a paste of the whole pinboard sends, in order.
    static Task<std::vector<ClipID>> pastableClips(std::shared_ptr<OrganizationModel> organization, PinboardID pinboard);
};

} // namespace tavlo
