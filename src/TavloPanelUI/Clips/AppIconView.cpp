/*
 * Chooses a badge by testing for a remote device first, then for an application, and falls back to
 * the unknown source. For an application, `body` observes the cache's pictures and has the badge
 * ask for a load when it appears. The picture's arrival notifies the observers, and the next run
 * of `body` finds it in the map.
 */
#include "TavloPanelUI/Clips/AppIconView.h"

#include "Platform/Text/CaseMapping.h"
#include "Platform/UI/Context.h"
#include "Platform/UI/Drawing/Image.h"
#include "TavloDesign/TavloSourceAppBadge.h"
#include "TavloDesign/TavloSymbol.h"
#include "TavloPanelUI/Clips/AppIconCache.h"

#include <cstdint>

namespace tavlo {
namespace {

// Not 0: the placeholder keeps its place and stays in the tree while the icon loads.
constexpr double placeholderOpacity = 0.0001;

} // namespace

std::string_view AppIconView::deviceSymbol(std::string_view deviceName)
{
    // Substrings are matched after case folding, and the iPad test comes first: "Mac's iPad"
    // contains both words and gets the iPad glyph.
    const std::string folded = caseFolded(deviceName);
    if (folded.find("ipad") != std::string::npos)
        return TavloSymbol::remoteDeviceIPad;
    if (folded.find("mac") != std::string::npos)
        return TavloSymbol::remoteDeviceMac;
    return TavloSymbol::remoteDevice;
}

ui::View AppIconView::body(ui::Context& context) const
{
    using Source = TavloSourceAppBadge::Source;
    if (remoteDevice)
        return TavloSourceAppBadge{.source = Source::device(std::string(deviceSymbol(*remoteDevice))), .size = size};
    if (!app)
        return TavloSourceAppBadge{.source = Source::unknown(), .size = size};

    const std::shared_ptr<AppIconCache>& cache = context.environment(appIconCache);
    std::optional<SharedBitmap> icon;
    if (cache) {
        context.observe(cache->icons);
        icon = cache->icons.read([&](const auto& icons) -> std::optional<SharedBitmap> {
            const auto found = icons.find(app->bundleID);
            return found != icons.end() ? std::optional(found->second) : std::nullopt;
        });
    }
    ui::View badge = icon ? ui::View(TavloSourceAppBadge{.source = Source::app(ui::Image::fromBitmap(icon->image)), .size = size})
                          : ui::View(TavloSourceAppBadge{.source = Source::unknown(), .size = size}).opacity(placeholderOpacity);
    // Held weakly so that the handler does not keep the cache alive.
    std::weak_ptr<AppIconCache> weak = cache;
    // The cast drops a fraction: size 20 asks for 40 pixels, size 16.25 for 32.
    const auto pixels = static_cast<std::int64_t>(size * 2);
    return badge.frame(ui::FixedFrame{.width = size, .height = size}).onAppear([weak, bundleID = app->bundleID, pixels] {
        if (const std::shared_ptr<AppIconCache> alive = weak.lock())
            alive->load(bundleID, pixels);
    });
}

} // namespace tavlo
