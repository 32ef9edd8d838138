// The one view the panel window shows. It chooses the body (the peek strip; the shelf floating with
// its sheets; or a glass surface around the locked screen, the shelf or the list layout), fills the
// environment every panel view reads (preview cache, thumbnail loader, card density, text scale,
// solid background, the panel's one icon cache), hands the environment's layout direction to the
// controller's key handling, hosts the key monitor and the model observers as invisible views,
// and names the whole panel for screen readers ("Tavlo, History, 240 clips, pasting into Notes").
//
// | body            | when                                                        | glass               |
// |-----------------|-------------------------------------------------------------|---------------------|
// | peek strip      | peek is active (before everything, the lock included)       | the strip's own     |
// | floating shelf  | Lifts float, sheets can float, shelf layout, not locked     | drawn, radius 26    |
// | glass + content | otherwise; content: locked screen, else shelf, else palette | the root's, 26 / 24 |
//
// Until the list and shelf layouts land, the palette is the query row over empty space and the
// shelf the shelf's query row; the floating shelf is the shelf on drawn glass. With `debugLogging`
// on, the last open time shows at the bottom trailing corner ("Open 12.3 ms").
#pragma once

#include "Platform/UI/View.h"
#include "TavloPanelUI/Clips/ClipShortcutField.h"
#include "TavloPanelUI/PanelGlass.h"
#include "TavloPreviews/ClipThumbnailLoader.h"

#include <memory>

namespace tavlo {

class AppIconCache;
class PanelController;
class PanelModel;

struct PanelRootView {
    std::shared_ptr<PanelController> controller;
    PanelGlass glass = PanelGlass::window;
    // Made with the root and kept for its life: the panel's one icon cache, and the loader every
    // preview below compares equal.
    std::shared_ptr<AppIconCache> icons;
    ClipThumbnailLoader loader = ClipThumbnailLoader::none();
    // The shortcut recorder a clip's shortcut field shows (ClipShortcutField.h).
    ClipShortcutRecorder recorder;

    // Made once per panel window. With the glass drawn in the view, sheets may float over the shelf.
    static PanelRootView make(std::shared_ptr<PanelController> controller, PanelGlass glass);
    // Thumbnails from the panel model while it lives.
    static ClipThumbnailLoader thumbnailLoader(std::weak_ptr<PanelModel> panel);

    ui::View body(ui::Context& context) const;
    bool operator==(const PanelRootView&) const = default;
};

} // namespace tavlo
