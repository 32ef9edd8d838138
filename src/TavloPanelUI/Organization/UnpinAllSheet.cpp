#include "TavloPanelUI/Organization/UnpinAllSheet.h"

#include "Platform/Concurrency/Cancellation.h"
#include "Platform/Concurrency/Spawn.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/EnvironmentKeys.h"
#include "TavloAppCore/AppModel.h"
#include "TavloAppCore/ClipAction.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloPanelUI/ConfirmationSheetLayout.h"
#include "TavloPanelUI/Strings/OrganizationStrings.h"
#include "TavloPanelUI/Organization/OrganizationUIState.h"
#include "TavloPanelUI/Controller/PanelController.h"

namespace tavlo {
namespace {

using PinnedList = std::optional<std::vector<ClipID>>;

Task<void> loadPinned(std::shared_ptr<OrganizationModel> organization, ui::State<PinnedList> pinned)
{
    const std::vector<ClipSummary> clips = co_await organization->fetchClips(SearchScope(SearchScope::Case::pinned));
    if (co_await isCancelled())
        co_return;
    std::vector<ClipID> ids;
    for (const ClipSummary& clip : clips)
        ids.push_back(clip.id);
    pinned.set(std::move(ids));
}

Task<void> unpin(std::shared_ptr<PanelModel> panel, std::shared_ptr<OrganizationUIState> state, std::vector<ClipID> clips,
                 ui::State<bool> isWorking)
{
    static_cast<void>(co_await panel->perform(ClipAction::simple(ClipAction::Simple::unpin), std::move(clips)));
    isWorking.set(false);
    state->closeSheet();
}

} // namespace

ui::View UnpinAllSheet::body(ui::Context& context) const
{
    const Locale& locale = context.environment(ui::env::locale);
    const ui::State<PinnedList> pinned = context.state(PinnedList());
    const ui::State<bool> isWorking = context.state(false);
    const std::int64_t count = *pinned ? static_cast<std::int64_t>((*pinned)->size()) : 0;

    std::shared_ptr<PanelModel> panel = controller->app->panel;
    std::shared_ptr<OrganizationUIState> state = controller->organization;
    MainExecutor* main = &controller->platform().main;
    ui::View sheet = ConfirmationSheetLayout::sheet(
        {ConfirmationSheetLayout::title(OrganizationStrings::unpinAllTitle(count, locale)),
         ConfirmationSheetLayout::message(OrganizationStrings::unpinAllMessage(locale))},
        OrganizationStrings::actionCancel(locale), [state] { state->closeSheet(); }, OrganizationStrings::unpinAllConfirm(locale),
        !*isWorking && count > 0,
        [panel, state, main, pinned, isWorking] {
            if (!*pinned || (*pinned)->empty()) {
                state->closeSheet();
                return;
            }
            if (*isWorking)
                return;
            isWorking.set(true);
            spawnDetached(*main, unpin(panel, state, **pinned, isWorking));
        });
    std::shared_ptr<OrganizationModel> organization = controller->app->organization;
    if (!organization)
        return sheet.testTag("sheet.unpinAll");
    return sheet.task(ui::ViewID("pinned"), [organization, pinned] { return loadPinned(organization, pinned); }).testTag("sheet.unpinAll");
}

} // namespace tavlo
