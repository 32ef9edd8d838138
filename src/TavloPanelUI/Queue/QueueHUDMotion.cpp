/*
 * Turns changes of the queue model into sounds. The count left is read at creation and kept in
 * `remaining_`, and each state change is compared with it; a finished notice plays the chime on
 * its own path.
 */
#include "TavloPanelUI/Queue/QueueHUDMotion.h"

#include "TavloAppCore/QueueModel.h"
#include "TavloPanelUI/Sounds/PanelSounds.h"

namespace tavlo {

QueueHUDMotion::QueueHUDMotion(std::shared_ptr<QueueModel> queue, std::shared_ptr<PanelSounds> sounds)
    : queue_(std::move(queue)), sounds_(std::move(sounds)), remaining_(queue_->remainingCount())
{
    state_ = queue_->state.observe([this](const QueueState&) { stateChanged(); });
    notice_ = queue_->notice.observe([this](const std::optional<QueueNotice>& notice) { noticeChanged(notice); });
}

void QueueHUDMotion::stateChanged()
{
    // The count is stored before the checks below, so a change that plays nothing still becomes
    // the base for the next.
    const std::int64_t old = std::exchange(remaining_, queue_->remainingCount());
    if (!sounds_ || remaining_ >= old)
        return;
    const QueuePhase phase = queue_->phase();
    if (!std::holds_alternative<QueuePhase::Ready>(phase.value) && !std::holds_alternative<QueuePhase::Delivering>(phase.value))
        return;
    // With 5 entries and 3 left, the tone is that of position 2.
    const auto done = static_cast<std::int64_t>(queue_->state.get().entries.size()) - remaining_;
    sounds_->play(PanelSound::queueAdvance(done));
}

void QueueHUDMotion::noticeChanged(const std::optional<QueueNotice>& notice)
{
    if (sounds_ && notice && std::holds_alternative<QueueNotice::Finished>(notice->value))
        sounds_->play(PanelSound::queueDone());
}

} // namespace tavlo
