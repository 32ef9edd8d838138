// The applications clips were copied from, most recently used first, which the search field
// completes "app:" with. Filled once from the newest clips at launch, where each bundle identifier
// counts once, in the position of its newest clip; then every new or lifted clip's application is
// appended unless one with the same identifier and display name is already listed, so a renamed
// application shows under both names.
//
// The query parser reads the list on the search session's executor while the main executor
// appends to it, so it is guarded by a lock; share it by shared pointer.
#pragma once

#include "Platform/Concurrency/Locked.h"
#include "TavloDomain/AppIdentity.h"
#include "TavloDomain/ClipSummary.h"

#include <vector>

namespace tavlo {

class KnownApps {
public:
    // From summaries newest first; clips without a source application are skipped.
    explicit KnownApps(const std::vector<ClipSummary>& recent);

    std::vector<AppIdentity> apps() const;
    void noteSource(const AppIdentity& app);

private:
    Locked<std::vector<AppIdentity>> apps_;
};

} // namespace tavlo
