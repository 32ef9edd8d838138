// What scripts see of the library: recent clips and boards from what the models already hold, and
// the records earlier script requests returned, kept so a script can name them again later.
#include "TavloAppCore/AppModel.h"

#include "TavloAppCore/AppLockModel.h"
#include "TavloAppCore/OrganizationModel.h"
#include "TavloAppCore/PanelModel.h"
#include "TavloAutomation/AutomationError.h"
#include "TavloAutomation/TransformTitles.h"

namespace tavlo {

std::vector<ScriptingCatalog::Clip> AppModel::scriptingRecentClips()
{
    if (appLock->isLockedNow())
        throw AutomationError::locked();
    return ScriptingCatalog::clips(panel->warm());
}

std::optional<ScriptingCatalog::Clip> AppModel::scriptingClip(std::string_view identifier)
{
    if (appLock->isLockedNow())
        throw AutomationError::locked();
    return scriptingRemembered.clip(identifier, panel->warm());
}

void AppModel::rememberScriptingClips(const std::vector<ScriptingRequests::Clip>& records)
{
    scriptingRemembered.remember(records);
}

void AppModel::updateScriptingRemembered(const ClipChange& change)
{
    scriptingRemembered.follow(change);
}

std::vector<ScriptingRequests::Board> AppModel::scriptingBoards() const
{
    return ScriptingCatalog::boards(organization->pinboards.get());
}

std::string AppModel::transformTitle(const TransformID& transform)
{
    return TransformTitles::title(transform);
}

} // namespace tavlo
