// Export Selected: the clips are fixed when the command runs, the folder chooser is asked for a
// folder, and the panel model writes the archive package there; the package is then shown in the
// file manager. Cancelling, a gone controller, a lock or a failed export show no package (the
// panel model shows whatever status applies).
#include "TavloPanelUI/Controller/PanelController.h"

#include "Platform/Text/FileURL.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/AppShell.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/Organization/FolderChooser.h"
#include "TavloPanelUI/Strings/PanelUIStrings.h"

namespace tavlo {
namespace {

Task<void> exportInto(std::weak_ptr<PanelController> weak, std::vector<ClipID> clips, std::filesystem::path folder)
{
    std::shared_ptr<AppModel> app;
    if (const std::shared_ptr<PanelController> self = weak.lock())
        app = self->app;
    if (!app)
        co_return;
    const std::optional<std::filesystem::path> package =
        co_await app->panel->exportClips(std::move(clips), std::move(folder), app->dataTransfer);
    if (!package)
        co_return;
    if (const std::shared_ptr<AppShell> shell = app->shell())
        shell->revealInFileManager({FileURL::fromPath(*package, true)});
}

} // namespace

void PanelController::exportSelected()
{
    std::vector<ClipID> clips = app->panel->orderedSelection();
    if (clips.empty() || !platform_.folderChooser)
        return;
    const std::weak_ptr<PanelController> weak = weak_from_this();
    MainExecutor& main = platform_.main;
    platform_.folderChooser->begin(PanelUIStrings::exportChoose(locale()),
                                   [weak, &main, clips = std::move(clips)](std::optional<std::filesystem::path> folder) {
                                       if (folder)
                                           spawnDetached(main, exportInto(weak, clips, std::move(*folder)));
                                   });
}

} // namespace tavlo
