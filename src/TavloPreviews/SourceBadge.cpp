/*
 * Picks a badge by trying the clip's provenance, then its source application, and returns at the
 * first that is present, so the unknown badge is the last resort.
 */
#include "TavloPreviews/SourceBadge.h"

#include "TavloDesign/TavloSourceAppBadge.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPreviews/CachedIcon.h"

#include "Platform/Text/Folding.h"

#include <cstdint>
#include <string>

namespace tavlo {

std::string_view SourceBadge::deviceSymbol(std::string_view remoteDevice)
{
    const std::string name = folded(remoteDevice, {.caseInsensitive = true});
    // Tested before "mac", so a name that holds both, such as "Mac mini iPad", gives the iPad
    // symbol.
    if (name.find("ipad") != std::string::npos)
        return TavloSymbol::remoteDeviceIPad;
    if (name.find("mac") != std::string::npos)
        return TavloSymbol::remoteDeviceMac;
    return TavloSymbol::remoteDevice;
}

ui::View SourceBadge::body(ui::Context&) const
{
    // A descriptor without detail cannot name a device, so it goes on to the source application.
    if (descriptor.detail() && descriptor.detail()->provenance.remoteDevice) {
        return TavloSourceAppBadge{
            TavloSourceAppBadge::Source::device(std::string(deviceSymbol(*descriptor.detail()->provenance.remoteDevice))), size,
            std::nullopt};
    }
    if (const auto& app = descriptor.summary().sourceApp)
        return CachedIcon{ClipPreviewCache::IconKey::app(app->bundleID, static_cast<std::int64_t>(2 * size)), size};
    return TavloSourceAppBadge{TavloSourceAppBadge::Source::unknown(), size, std::nullopt};
}

} // namespace tavlo
