// Tavlo as a tile the user can drag into a list of applications: the product glyph over the word
// "Tavlo" on an 88-point card. Its drag offers the application's location as a file URL
// ("public.file-url"); without a location it offers nothing. It does nothing on click and takes
// no drops. Read as one image element with its own label and hint.
#pragma once

#include "Platform/UI/ItemProvider.h"
#include "Platform/UI/View.h"

#include <filesystem>

namespace tavlo {

struct TavloAppTile {
    std::filesystem::path appURL;

    ui::ItemProvider dragItem() const;

    ui::View body(ui::Context& context) const;
    bool operator==(const TavloAppTile&) const = default;
};

} // namespace tavlo
