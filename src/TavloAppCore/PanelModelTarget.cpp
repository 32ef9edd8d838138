// The application a paste from the panel goes to, and where the paste will end: pasted, only
// copied for the target (copy-only mode, or no XTEST to post the keystroke), only copied because
// secure keyboard entry is on, or copied with no target at all.
#include "TavloAppCore/PanelModel.h"

#include "TavloAppCore/PermissionsModel.h"
#include "TavloSettings/Preferences.h"
#include "TavloSupport/TavloPaths.h"

namespace tavlo {

void PanelModel::frontmostChanged(std::optional<AppIdentity> app)
{
    // The panel never takes itself for the application in front.
    if (app && app->bundleID == TavloPaths::bundleIdentifier)
        return;
    currentFrontmost_ = app;
    // A window nobody can name coming forward while the panel shows is no reason to lose the
    // application the user opened the panel over.
    if (phase.get() != Phase::visible || !app || app == pasteTarget.get())
        return;
    pasteTarget.set(std::move(app));
    loadTargetProfile();
}

bool PanelModel::targetIsSelf() const
{
    const std::optional<AppIdentity> target = pasteTarget.get();
    return target && target->bundleID == TavloPaths::bundleIdentifier;
}

PanelDestination PanelModel::destination() const
{
    using Case = PanelDestination::Case;
    std::optional<AppIdentity> target = pasteTarget.get();
    if (!target)
        return PanelDestination{Case::copy, std::nullopt};
    const bool copyOnlyMode = preferences_ && preferences_->pasteMode.get() == PasteRequest::Mode::copyOnly;
    if (targetIsSelf())
        return PanelDestination{copyOnlyMode ? Case::copyOnly : Case::paste, std::move(target)};
    if (isSecureInputActive.get())
        return PanelDestination{Case::secureInput, std::move(target)};
    const std::shared_ptr<PermissionsModel> permissionModel = permissions.lock();
    if (copyOnlyMode || (permissionModel && !permissionModel->isAccessibilityGranted()))
        return PanelDestination{Case::copyOnly, std::move(target)};
    return PanelDestination{Case::paste, std::move(target)};
}

} // namespace tavlo
