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

CopyOnly::CopyOnly(Preferences* preferences, std::shared_ptr<PermissionsModel> permissionsModel)
    : permissions(std::move(permissionsModel)), chosen(copyOnlyChosenIn(preferences)),
      inEffect([model = permissions.get()](bool isChosen, const PermissionStatus&) { return isChosen || !model->canPostKeystrokes(); },
               chosen, permissions->status)
{
}

} // namespace tavlo
