#include "TavloAppCore/PinboardActions.h"

#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/QueueModel.h"

namespace tavlo {

Task<std::vector<ClipSummary>> PinboardActions::firstPage(std::shared_ptr<OrganizationModel> organization, SearchScope scope)
{
    std::vector<ClipSummary> clips = co_await organization->fetchClips(std::move(scope));
    if (clips.size() > static_cast<std::size_t>(OrganizationModel::fetchPageSize))
        clips.erase(clips.begin() + OrganizationModel::fetchPageSize, clips.end());
    co_return clips;
}

Task<std::vector<ClipSummary>> PinboardActions::shareableClips(std::shared_ptr<OrganizationModel> organization, SearchScope scope)
{
    auto clips = co_await firstPage(std::move(organization), std::move(scope));
    std::erase_if(clips, [](const ClipSummary& clip) { return clip.sensitivity != Sensitivity::none; });
    co_return clips;
}

Task<void> PinboardActions::enqueueClips(std::shared_ptr<OrganizationModel> organization, std::shared_ptr<QueueModel> queue,
                                         SearchScope scope)
{
    const auto clips = co_await shareableClips(std::move(organization), std::move(scope));
    if (!clips.empty())
        queue->enqueue(clips);
}

Task<std::vector<ClipID>> PinboardActions::pastableClips(std::shared_ptr<OrganizationModel> organization, PinboardID pinboard)
{
    const auto clips = co_await shareableClips(std::move(organization), SearchScope::pinboard(pinboard));
    std::vector<ClipID> ids;
    for (const ClipSummary& clip : clips)
        ids.push_back(clip.id);
    co_return ids;
}

} // namespace tavlo
