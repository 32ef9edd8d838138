#include "TavloPreviews/PreviewCompleteness.h"

#include "Platform/Text/Characters.h"

namespace tavlo {

bool previewIsWholeText(const ClipSummary& summary)
{
    constexpr auto limit = static_cast<std::size_t>(ClipSummary::previewLimit);
    // A preview of fewer bytes than the limit has fewer characters too: no need to count them.
    return summary.previewText.size() < limit || characterCount(summary.previewText) < limit;
}

} // namespace tavlo
