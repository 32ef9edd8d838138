#include "TavloAppCore/PinboardActions.h"

#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/QueueModel.h"

namespace tavlo {

Task<std::vector<ClipSummary>> PinboardActions::shareableClips(std::shared_ptr<OrganizationModel> organization, PinboardID pinboard)
{
    auto clips = co_await organization->fetchClips(SearchScope::pinboard(pinboard));
    std::erase_if(clips, [](const ClipSummary& clip) { return clip.sensitivity != Sensitivity::none; });
    co_return clips;
}

Task<void> PinboardActions::enqueuePinboard(std::shared_ptr<OrganizationModel> organization, std::shared_ptr<QueueModel> queue,
                                            PinboardID pinboard)
{
    const auto clips = co_await shareableClips(std::move(organization), pinboard);
    if (!clips.empty())
        queue->enqueue(clips);
}

Task<std::vector<ClipID>> PinboardActions::pastableClips(std::shared_ptr<OrganizationModel> organization, PinboardID pinboard)
{
    const auto clips = co_await shareableClips(std::move(organization), pinboard);
    std::vector<ClipID> ids;
    for (const ClipSummary& clip : clips)
        ids.push_back(clip.id);
    co_return ids;
}

} // namespace tavlo
