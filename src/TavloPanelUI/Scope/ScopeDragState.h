// The drag feedback the scope bar's tabs share: the tab a drag will drop on, the tab counting down
// to open under a hovering drag, and the tab that refuses the dragged clips. One per bar; each
// field notifies only when it changes. Main executor only.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "TavloAppCore/PanelScope.h"

#include <optional>

namespace tavlo {

struct ScopeDragState {
    Observable<std::optional<PanelScope>> dropTarget;
    Observable<std::optional<PanelScope>> springLoading;
    Observable<std::optional<PanelScope>> refusing;
};

} // namespace tavlo
