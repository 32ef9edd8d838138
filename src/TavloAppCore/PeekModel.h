// Peek mode: while the panel hotkey is held, a strip of tiles with the newest ordinary clips; the
// user moves a highlight, may switch the paste shape or ask for plain text, and releasing the key
// pastes the highlighted clip through the panel's dispatcher. Sensitive, concealed and one-time
// code clips never become tiles, and a locked application shows none.
//
// Confined to the main executor. The panel model is held weakly: without it, pasting and handing
// over only end peek mode. The tiles of the last peek stay after it ends.
#pragma once

#include "Platform/Concurrency/Observable.h"
#include "Platform/Concurrency/Task.h"
#include "TavloAppCore/PreviewScenario.h"
#include "TavloAppCore/ShapeResolution.h"
#include "TavloDomain/ClipSummary.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

namespace tavlo {

class PanelModel;
class Preferences;

class PeekModel final {
public:
    static constexpr std::int64_t defaultTileCount = 9;

    // The panel whose clips the strip shows and pastes, and the settings it reads; either may be
    // empty, as in a strip tested alone, which leaves the strip without clips or settings.
    struct Links {
        std::weak_ptr<PanelModel> panel;
        std::shared_ptr<Preferences> preferences;
    };

    explicit PeekModel(Links links = {}, std::vector<ClipSummary> tiles = {}, bool isActive = false, std::int64_t highlighted = 0);
    // The design-time strip of a scenario: its first ordinary clips as tiles, the second one
    // highlighted when there are two.
    static std::shared_ptr<PeekModel> preview(PreviewScenario scenario, Links links = {});

    Observable<bool> isActive{false};
    Observable<std::vector<ClipSummary>> tiles;
    Observable<std::int64_t> highlighted{0};
    Observable<bool> pastesPlainText{false};

    // The links of `Links`; tests replace them.
    std::weak_ptr<PanelModel> panel;
    std::shared_ptr<Preferences> preferences;

    void start();
    void highlightNext();
    void highlightPrevious();
    std::optional<ClipSummary> highlightedClip() const;
    // The shape the highlighted tile will paste in; plain text when asked for.
    std::optional<ShapeResolution> tileShape() const;
    // The step run when the hotkey is released.
    Task<void> pasteHighlighted();
    Task<void> cycleShape(bool forward);
    // Hands the highlighted clip over to the full panel.
    void selectInPanel();
    // Ends peek mode and closes the panel.
    void cancel();
    void reset();
    // Keeps the panel's focused clip, and with it its shape state, on the highlighted tile.
    void focusHighlightedInPanel();
};

} // namespace tavlo
