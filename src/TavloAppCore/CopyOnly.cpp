/*
 * Derives both copy-only values from the paste-mode setting and the permission status, so they
 * follow their sources.
 */
#include "TavloAppCore/CopyOnly.h"

#include "TavloAppCore/PermissionsModel.h"
#include "TavloSettings/Preferences.h"

#include <utility>

namespace tavlo {

namespace {

Computed<bool> copyOnlyChosenIn(Preferences* preferences)
{
    if (!preferences)
        return Computed<bool>([] { return false; });
    return Computed<bool>([](PasteRequest::Mode mode) { return mode == PasteRequest::Mode::copyOnly; }, preferences->pasteMode);
}

} // namespace

// The status argument goes unused but makes inEffect depend on it; the answer itself comes from
// canPostKeystrokes. Since inEffect reads chosen, chosen must stay declared before it.
CopyOnly::CopyOnly(Preferences* preferences, std::shared_ptr<PermissionsModel> permissions)
    : permissions_(std::move(permissions)), chosen(copyOnlyChosenIn(preferences)),
      inEffect([model = permissions_.get()](bool isChosen, const PermissionStatus&) { return isChosen || !model->canPostKeystrokes(); },
               chosen, permissions_->status)
{
}

} // namespace tavlo
