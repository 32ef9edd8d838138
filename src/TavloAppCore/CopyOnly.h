// Whether Tavlo only copies a clip where it would paste it, worked out once for every model and
// view that decides, draws or words something by it: `chosen` while the paste-mode setting says
// copy only, `inEffect` while it is chosen or the paste keystroke cannot be posted on this desktop
// (PermissionsModel::canPostKeystrokes). Readers that tell the two apart read `chosen`: the status
// texts that name the choice, and a paste into Tavlo's own windows, which needs no keystroke.
//
// The root model makes it after the permissions model and hands it to the models that read it.
// Confined to the main executor like the setting and the permissions it is made from.
#pragma once

#include "Platform/Concurrency/Computed.h"

#include <memory>

namespace tavlo {

class PermissionsModel;
class Preferences;

class CopyOnly {
    // Declared first: the values below read it.
    const std::shared_ptr<PermissionsModel> permissions_;

public:
    // `preferences` may be null (no settings store): copy-only is then never chosen; otherwise it
    // must outlive this. The permissions model is kept.
    CopyOnly(Preferences* preferences, std::shared_ptr<PermissionsModel> permissions);

    Computed<bool> chosen;
    Computed<bool> inEffect;
};

} // namespace tavlo
