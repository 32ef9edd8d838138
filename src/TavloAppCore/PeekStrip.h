// The peek strip as the hotkey coordinator drives it while the panel hotkey is held: started from
// the panel's recent clips, moved on by further presses, and pasting the highlighted tile when the
// modifiers are let go. The peek model implements it; the root model links it weakly.
#pragma once

#include "Platform/Concurrency/Task.h"

namespace tavlo {

class PeekStrip {
public:
    virtual ~PeekStrip() = default;

    virtual bool isActive() const = 0;
    // Shows the strip; refuses while the application is locked.
    virtual void start() = 0;
    // Moves the highlight on, stopping at the last tile.
    virtual void highlightNext() = 0;
    // Pastes the highlighted tile (as plain text while Alt is held) and ends the strip.
    virtual Task<void> pasteHighlighted() = 0;
};

} // namespace tavlo
