// The design-time peek strip: the tiles a peek would show over a scenario's sample history.
#include "TavloAppCore/PeekModel.h"

#include "TavloAppCore/PreviewData.h"

namespace tavlo {

std::shared_ptr<PeekModel> PeekModel::preview(PreviewScenario scenario, Links links)
{
    const PreviewData data = PreviewData::of(scenario);
    std::vector<ClipSummary> tiles;
    for (const ClipSummary& clip : data.clips) {
        if (static_cast<std::int64_t>(tiles.size()) == defaultTileCount)
            break;
        if (clip.sensitivity == Sensitivity::none)
            tiles.push_back(clip);
    }
    const std::int64_t highlighted = tiles.size() >= 2 ? 1 : 0;
    return std::make_shared<PeekModel>(std::move(links), std::move(tiles), data.peekActive, highlighted);
}

} // namespace tavlo
