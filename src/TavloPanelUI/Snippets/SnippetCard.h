// A snippet in the shelf lane: its badge and abbreviation keycap, the body with its placeholders
// as pills, and the title, on a card of the density's size. A click focuses it, a double click
// uses it (fills in its inputs or pastes it); the screen reader's press uses it at once.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/Snippet.h"
#include "TavloPreviews/ClipCardDensity.h"

#include <memory>

namespace tavlo {

class PanelController;

struct SnippetCard {
    std::shared_ptr<PanelController> controller;
    Snippet snippet;
    ClipCardDensity density = ClipCardDensity::comfortable;

    ui::View body(ui::Context& context) const;
    bool operator==(const SnippetCard&) const = default;
};

} // namespace tavlo
