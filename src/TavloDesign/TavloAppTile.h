// Tavlo as a tile the user can drag into a list of applications: the product glyph over the word
// "Tavlo" on an 88-point card. Its drag offers the application's location as a file URL (a
// "text/uri-list" of one line, as file managers drag files); without a location it starts no
// drag. It does nothing on click and takes no drops. Read as one image element named by `label`;
// `hint` is both its tooltip and its accessibility hint. The onboarding and the settings show it.
#pragma once

#include "Platform/UI/View.h"

#include <filesystem>
#include <memory>
#include <string>

namespace tavlo {

namespace ui {
class DragContent;
}

struct TavloAppTile {
    std::filesystem::path appURL;
    std::string label;
    std::string hint;

    // What the drag carries; none without a location.
    std::shared_ptr<ui::DragContent> dragContent() const;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloAppTile&) const = default;
};

} // namespace tavlo
