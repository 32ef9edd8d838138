// The Shortcuts-style actions that read the history: one clip by its position, the newest clips,
// and a search. Sensitive clips are left out, and their text never read, unless the action's
// "Include Sensitive Clips" switch is on; even then their text is read only when the user allows
// the calling program (SensitiveTextAccess), and otherwise they come as the tool shows them:
// marked sensitive, without text. Each throws only AutomationError.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/ClipEntity.h"
#include "TavloAutomation/SensitiveTextAccess.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class HistoryIntents {
public:
    static constexpr std::int64_t highestIndex = 1'000;
    static constexpr std::int64_t mostClips = 200;

    explicit HistoryIntents(std::shared_ptr<AutomationHost> host, SensitiveTextAccess::CallerLookup caller = {})
        : actions_(host), sensitiveText_(host, std::move(caller))
    {
    }

    // The counted clip at the position, 1 the newest; invalidArgument outside 1 to 1,000, notFound
    // when fewer clips count.
    Task<ClipEntity> getClipByIndex(std::int64_t index, bool includeSensitive) const;
    // The newest counted clips; invalidArgument outside 1 to 200.
    Task<std::vector<ClipEntity>> getRecentClips(std::int64_t count, bool includeSensitive) const;
    // The search's bounds apply: invalidArgument for a text or count the search refuses.
    Task<std::vector<ClipEntity>> searchClips(std::string query, std::int64_t count, bool includeSensitive) const;

private:
    // The entities of the clips, with the text of sensitive ones only when asked for and allowed.
    Task<std::vector<ClipEntity>> entitiesOf(std::vector<ClipSummary> clips, bool includeSensitive) const;

    AutomationActions actions_;
    SensitiveTextAccess sensitiveText_;
};

} // namespace tavlo
