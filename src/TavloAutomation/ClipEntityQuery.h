// How pickers and stored shortcuts find clips: by identifier, by typed text and as suggestions.
// Every call is one access the host authorizes (and writes to the ledger) before anything is read,
// needing the application unlocked; a sensitive clip's text never leaves the query.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/ClipEntity.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class ClipEntityQuery {
public:
    static constexpr std::int64_t mostEntities = 20;

    explicit ClipEntityQuery(std::shared_ptr<AutomationHost> host) : actions_(std::move(host)) { }

    // The live clips among the identifiers, in their order; gone ones are left out.
    Task<std::vector<ClipEntity>> entitiesFor(std::vector<UUID> ids) const;
    // Up to 20 non-sensitive clips the search finds for the text.
    Task<std::vector<ClipEntity>> entitiesMatching(std::string text) const;
    // The 20 newest non-sensitive clips.
    Task<std::vector<ClipEntity>> suggestedEntities() const;

    // One entity per summary, in order, with the text of each clip that is not sensitive (of every
    // clip when `includeSensitive`), read one after another.
    static Task<std::vector<ClipEntity>> entitiesOf(AutomationActions actions, std::vector<ClipSummary> summaries, bool includeSensitive);

private:
    Task<void> authorize(std::string verb, std::optional<std::int64_t> count) const;

    AutomationActions actions_;
};

} // namespace tavlo
