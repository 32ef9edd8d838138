// How the pinboard picker and stored shortcuts find pinboards. It reads names only, so it asks
// no access of the host and answers while the application is locked too.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationHost.h"
#include "TavloAutomation/PinboardEntity.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class PinboardEntityQuery {
public:
    explicit PinboardEntityQuery(std::shared_ptr<AutomationHost> host) : host_(std::move(host)) { }

    // The live pinboards among the identifiers, each once, in the store's order.
    Task<std::vector<PinboardEntity>> entitiesFor(std::vector<UUID> ids) const;
    // Every pinboard for the empty text, else those whose name holds it ignoring case and
    // diacritics; in the store's order.
    Task<std::vector<PinboardEntity>> entitiesMatching(std::string text) const;
    Task<std::vector<PinboardEntity>> suggestedEntities() const;

private:
    std::shared_ptr<AutomationHost> host_;
};

} // namespace tavlo
