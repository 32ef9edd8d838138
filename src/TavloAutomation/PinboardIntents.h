// The Shortcuts-style actions on pinboards and transforms: add clips to a pinboard, clear one,
// apply a transform, find pinboards and transforms.
//
// Every action first has its access authorized (and recorded) for the client "shortcuts", then
// checks its own values, then works one step at a time. Each throws only AutomationError: any
// other failure becomes AutomationError::failed.
#pragma once

#include "Platform/Concurrency/Task.h"
#include "TavloAutomation/AutomationActions.h"
#include "TavloAutomation/PinboardEntity.h"
#include "TavloAutomation/TransformEntity.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace tavlo {

class PinboardIntents {
public:
    explicit PinboardIntents(std::shared_ptr<AutomationHost> host) : actions_(std::move(host)) { }

    // invalidArgument for no clips or a smart pinboard; notFound, adding none, when the pinboard or
    // any clip is gone.
    Task<void> addToPinboard(std::vector<ClipID> clips, PinboardID pinboard) const;
    // The text after the transform's steps; notFound for a gone transform or chain or a step the
    // catalogue lacks (nothing runs then), invalidArgument when a step fails on the text.
    Task<std::string> applyTransform(std::string text, std::string transform) const;
    // How many clips were taken off; they stay in the history.
    Task<std::int64_t> clearPinboard(PinboardID pinboard) const;
    // Every pinboard for no name or an empty one, else those whose name holds it ignoring case and
    // diacritics; in the store's order.
    Task<std::vector<PinboardEntity>> findPinboards(std::optional<std::string> name) const;
    Task<std::vector<TransformEntity>> findTransforms(std::optional<std::string> name) const;

private:
    AutomationActions actions_;
};

} // namespace tavlo
