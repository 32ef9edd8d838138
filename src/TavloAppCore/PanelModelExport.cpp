// Exporting the chosen clips from the panel: the data-transfer model writes the package, the
// panel's status line says how it went.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/DataTransferModel.h"

namespace tavlo {

Task<std::optional<std::filesystem::path>> PanelModel::exportClips(std::vector<ClipID> ids, std::filesystem::path folder,
                                                                   std::shared_ptr<DataTransferModel> dataTransfer)
{
    const auto self = shared_from_this();
    if (isLocked())
        co_return std::nullopt;
    // Clips waiting for their deletion to be committed are gone for the user.
    std::erase_if(ids, [&](const ClipID& clip) { return hiddenIDs_.contains(clip); });
    if (ids.empty())
        co_return std::nullopt;
    const auto count = static_cast<std::int64_t>(ids.size());
    DataTransferModel::ExportSelection selection{.history = true,
                                                 .pinboards = true,
                                                 .snippets = true,
                                                 .imagesAndFiles = true,
                                                 .sensitive = false,
                                                 .clips = std::move(ids),
                                                 .settings = false,
                                                 .createdRange = std::nullopt};
    const std::optional<std::filesystem::path> package = co_await dataTransfer->export_(std::move(folder), std::move(selection));
    if (package) {
        flashStatus(PanelStatus{PanelStatus::Exported{count}}, Duration::seconds(2));
        co_return package;
    }
    const UserFacingIssue failure = dataTransfer->issue.get().value_or(UserFacingIssue{UserFacingIssue::Code::unknown, std::nullopt});
    flashStatus(PanelStatus{PanelStatus::Failed{failure}}, Duration::seconds(2));
    co_return std::nullopt;
}

} // namespace tavlo
