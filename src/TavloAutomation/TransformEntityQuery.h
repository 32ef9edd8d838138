// How the transform picker and stored shortcuts find transforms and chains. It reads titles and
// names only, so it asks no access of the host and answers while the application is locked too.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/TransformEntity.h"

#include <memory>
#include <string>
#include <vector>

namespace tavlo {

class TransformEntityQuery {
public:
    explicit TransformEntityQuery(std::shared_ptr<AutomationHost> host) : actions_(std::move(host)) { }

    // The items whose identifier is exactly one of the given, each once, catalogue first.
    Task<std::vector<TransformEntity>> entitiesFor(std::vector<std::string> ids) const;
    // AutomationActions::findTransforms of the text.
    Task<std::vector<TransformEntity>> entitiesMatching(std::string text) const;
    // Every catalogue transform, then every chain.
    Task<std::vector<TransformEntity>> suggestedEntities() const;

private:
    AutomationActions actions_;
};

} // namespace tavlo
