// The sounds of the paste queue, played while its heads-up display exists: a rising tone when the
// number of entries left drops while the queue is ready or delivering (a skip counts like a
// paste; the tone's position is how many entries are done), and the done chime when the
// `finished` notice appears. Only changes count: nothing plays for the values found at creation,
// for a count that rises (Back One, new entries) or for changes while collecting. Whether a sound
// is heard is PanelSounds' rule (the setting, then suppression). Without sounds it plays nothing.
// Main executor only; follows the queue model's observables directly, so it hears every change
// whether or not the display is drawn.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "TavloAppCore/QueueNotice.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace tavlo {

class PanelSounds;
class QueueModel;

class QueueHUDMotion {
public:
    QueueHUDMotion(std::shared_ptr<QueueModel> queue, std::shared_ptr<PanelSounds> sounds);

private:
    void stateChanged();
    void noticeChanged(const std::optional<QueueNotice>& notice);

    std::shared_ptr<QueueModel> queue_;
    std::shared_ptr<PanelSounds> sounds_;
    std::int64_t remaining_;
    Subscription state_;
    Subscription notice_;
};

} // namespace tavlo
