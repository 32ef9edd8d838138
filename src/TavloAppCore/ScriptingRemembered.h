// The clip records that earlier script requests returned, kept so that a script can address such a
// clip later by its identifier even when it has left the recent clips. Newest first, at most 400,
// never with their text (a script fetches it on request). The list follows the library: an update
// refreshes a record in place or drops it once the clip turned sensitive, a deletion drops it, a
// reset forgets everything. Main executor only; nothing here is persisted.
#pragma once

#include "TavloAutomation/ScriptingCatalog.h"
#include "TavloDomain/ClipChange.h"

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

namespace tavlo {

class ScriptingRemembered {
public:
    static constexpr std::size_t capacity = 400;

    const std::vector<ScriptingCatalog::Clip>& entries() const { return entries_; }

    // Puts the records in front in their order; an older entry of the same clip goes.
    void remember(const std::vector<ScriptingRequests::Clip>& records);
    void follow(const ClipChange& change);

    // The element a script names by identifier, in any letter case: from the recent clips first,
    // else from the remembered ones.
    std::optional<ScriptingCatalog::Clip> clip(std::string_view identifier, const std::vector<ClipSummary>& recent) const;

private:
    std::vector<ScriptingCatalog::Clip> entries_;
};

} // namespace tavlo
