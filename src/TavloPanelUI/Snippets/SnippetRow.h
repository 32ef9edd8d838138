// One snippet in the palette list: its title, in standard density a one-line preview of its body,
// and its abbreviation as a keycap. A click focuses the snippet; a double click uses it (fills it
// in, or pastes it). As high as a clip row of the same density.
#pragma once

#include "Platform/UI/View.h"
#include "TavloDomain/Snippet.h"

#include <memory>
#include <string>

namespace tavlo {

class PanelController;

struct SnippetRow {
    std::shared_ptr<PanelController> controller;
    Snippet snippet;
    bool isCompact = false;

    // The body on one line: every line feed becomes a space.
    static std::string preview(const std::string& body);

    ui::View body(ui::Context& context) const;
    bool operator==(const SnippetRow&) const = default;
};

} // namespace tavlo
