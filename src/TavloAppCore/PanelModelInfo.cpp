// Facts of one clip that the info lift shows and that need more than the clip's own record: the
// pages of a PDF, and the clips a merged clip was made of. Reads only; every failure gives nothing.
#include "TavloAppCore/PanelModel.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/Text/FileURL.h"
#include "TavloAppCore/HandledFailureLog.h"
#include "TavloAppCore/PreviewData.h"
#include "TavloDomain/ClipStore.h"

#include <algorithm>
#include <filesystem>

namespace tavlo {

namespace {

constexpr std::string_view pdfType = "com.adobe.pdf";

bool isReachablePDF(const FileReference& file)
{
    if (!file.isReachable)
        return false;
    const std::optional<std::filesystem::path> path = FileURL::path(file.url);
    return path && lowercased(path->extension().string()) == ".pdf";
}

} // namespace

Task<std::optional<int>> PanelModel::pdfPageCount(ClipID clip)
{
    const auto self = shared_from_this();
    const PanelServices services = services_;
    if (!services.clips || !services.pdfPageCount)
        co_return std::nullopt;
    std::optional<ClipDetail> detail;
    try {
        detail = co_await services.clips->detail(clip);
    } catch (...) {
        logHandledFailure(Log::Category::app, "Reading a clip to count its pages failed; no page count shows");
        detail.reset();
    }
    if (!detail || (detail->summary.kind != ContentKind::file && detail->summary.kind != ContentKind::pdf)
        || detail->summary.sensitivity != Sensitivity::none)
        co_return std::nullopt;
    const auto stored = std::ranges::find(detail->representations, pdfType, &RepresentationRef::type);
    if (stored != detail->representations.end()) {
        std::optional<std::vector<std::uint8_t>> data;
        try {
            data = co_await services.clips->representationData(*stored);
        } catch (...) {
            logHandledFailure(Log::Category::app, "Reading a stored PDF failed; its file is counted instead when it is there");
            data.reset();
        }
        if (data) {
            std::optional<int> pages = co_await services.pdfPageCount(std::move(*data));
            co_return pages;
        }
    }
    const auto file = std::ranges::find_if(detail->fileReferences, isReachablePDF);
    if (file == detail->fileReferences.end())
        co_return std::nullopt;
    std::optional<int> pages = co_await services.pdfPageCount(file->url);
    co_return pages;
}

Task<std::vector<ClipSummary>> PanelModel::mergedParts(ClipDetail detail)
{
    const auto self = shared_from_this();
    if (detail.parts.empty() || (!services_.clips && !previewData))
        co_return std::vector<ClipSummary>{};
    std::vector<ClipSummary> found;
    if (previewData) {
        found = previewData->clips;
    } else {
        try {
            std::vector<ClipID> parts = detail.parts;
            found = co_await services_.clips->summaries(std::move(parts));
        } catch (...) {
            logHandledFailure(Log::Category::app, "Reading the parts of a merged clip failed; none is listed");
            found.clear();
        }
    }
    // In merge order, whatever order the store answers in; a part deleted since is left out.
    std::vector<ClipSummary> ordered;
    for (const ClipID& part : detail.parts) {
        if (const auto summary = std::ranges::find(found, part, &ClipSummary::id); summary != found.end())
            ordered.push_back(*summary);
    }
    co_return ordered;
}

} // namespace tavlo
