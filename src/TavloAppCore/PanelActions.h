// The panel's actions as the hotkey coordinator and the snippets model reach them from outside the
// open panel: refreshing the paste target from the application in front, and running a paste, a
// plain-text paste or a transform chain on one clip (pasting through the paste service, recording
// the use and reporting status and issues in the panel). The panel's action executor implements
// it; the root model links it weakly, and callers do nothing while the link is empty.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/ActionResult.h"
#include "TavloDomain/ClipID.h"
#include "TavloDomain/PasteShape.h"
#include "TavloDomain/TransformChainID.h"
#include "TavloDomain/TransformID.h"

#include <optional>
#include <vector>

namespace tavlo {

class PanelActions {
public:
    virtual ~PanelActions() = default;

    // Does nothing while the panel is visible; otherwise takes the application in front as the
    // paste target and refreshes its profile.
    virtual void prepareTarget() = 0;
    virtual Task<ActionResult> paste(ClipID clip, std::optional<PasteShape> shape, std::vector<TransformID> transforms) = 0;
    virtual Task<ActionResult> pastePlain(ClipID clip) = 0;
    virtual Task<ActionResult> runChain(ClipID clip, TransformChainID chain) = 0;
};

} // namespace tavlo
