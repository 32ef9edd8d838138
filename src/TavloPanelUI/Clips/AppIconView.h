// The source badge of a clip or a paste target, drawn from the panel's icon cache: a device glyph
// when the clip came from another device (an iPad, a Mac, else a phone), else the source
// application's icon once fetched (an invisible placeholder of the same size until then, and for
// an application without an icon), else the unknown-source badge. Showing an application asks the
// cache for its icon at twice `size` in pixels each time the badge comes on screen.
#pragma once

#include "Platform/UI/EnvironmentKey.h"
#include "Platform/UI/View.h"
#include "TavloDomain/AppIdentity.h"

#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace tavlo {

class AppIconCache;

// The root's one cache; none outside a panel, where the badge shows no application icon.
inline const ui::EnvironmentKey<std::shared_ptr<AppIconCache>> appIconCache{"appIconCache", nullptr};

struct AppIconView {
    std::optional<AppIdentity> app;
    double size = 0;
    std::optional<std::string> remoteDevice;

    // "ipad" when the name contains iPad in any letter case, else "macbook" for Mac, else "iphone".
    static std::string_view deviceSymbol(std::string_view deviceName);

    ui::View body(ui::Context& context) const;
    bool operator==(const AppIconView&) const = default;
};

} // namespace tavlo
