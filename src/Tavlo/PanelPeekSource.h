// What the panel's window reads of peek mode (the strip of recent clips shown while the peek
// hotkey is held): whether it is active, how many tiles it shows, and cancelling it. A stand-in
// the application fills from its peek model.
#pragma once

#include "Platform/Concurrency/Observable.h"

#include <functional>

namespace tavlo {

struct PanelPeekSource {
    Observable<bool> isActive{false};
    Observable<int> tileCount{0};
    // Ends peek mode, closing the panel through the panel model.
    std::function<void()> cancel = [] {};
};

} // namespace tavlo
