// An invisible view that keeps the keyboard focus in sight in a clip area: when the focus moves
// to a clip that is not on screen, it asks the area to scroll there; when a snippet becomes
// focused, or the snippet list is refreshed while one is, it asks to scroll to that snippet's item
// ("snippet-" and its upper-case UUID). Nothing fires for the values it first sees, and a focus
// moving among visible clips or to nothing scrolls nothing.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/ClipID.h"

#include <functional>
#include <memory>
#include <string>

namespace tavlo {

class PanelController;

struct FocusRevealer {
    std::shared_ptr<PanelController> controller;
    std::function<void(const ClipID&)> reveal;
    // Empty in clip areas that never show snippets.
    std::function<void(const std::string& itemID)> revealSnippet;

    ui::View body(ui::Context& context) const;
    // Callbacks cannot be compared.
    bool operator==(const FocusRevealer&) const { return false; }
};

} // namespace tavlo
